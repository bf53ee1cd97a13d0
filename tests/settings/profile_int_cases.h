#pragma once
// Value texts of one INI key ("k=<value>" under "[S]") and the integer the platform's
// GetPrivateProfileIntA returns for each. Shared by the native settings test, which reads
// them through the portable reader, and the Windows test, which asks the real function.
//
// Values longer than 29 characters are left out: the platform reads at most a fixed
// number of characters before converting, and that number is not the same everywhere.

#include <optional>

namespace vardel::test {

struct ProfileIntCase {
    const char* value;
    // Nothing: the caller's default comes back.
    std::optional<int> expected;
};

// Every case is read with each of these defaults.
inline constexpr int kProfileIntDefaults[] = {77, -5};

inline constexpr ProfileIntCase kProfileIntCases[] = {
    // Nothing there: the default.
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"\t", std::nullopt},
    {"\"\"", std::nullopt},
    {"''", std::nullopt},
    // Decimal digits, with blanks and quotes around them.
    {"12", 12},
    {"00012", 12},
    {" 12", 12},
    {"12 ", 12},
    {"\t5\t", 5},
    {"\"12\"", 12},
    {"'12'", 12},
    {"\" -7\"", -7},
    {"\"\x01 9\"", 9},  // control characters before the number are skipped like blanks
    // Signs: one, directly before the digits.
    {"+7", 7},
    {"-3", -3},
    {"-", 0},
    {"+", 0},
    {"- 3", 0},
    {"+-3", 0},
    {"--3", 0},
    // The leading digits count; anything else ends the number.
    {"12abc", 12},
    {"9 fast", 9},
    {"1 2", 1},
    {"12.7", 12},
    {"1e3", 1},
    {"\"12", 0},
    {"abc", 0},
    {"z", 0},
    {"\xa0" "5", 0},
    // 32-bit arithmetic: overflow wraps modulo 2^32, a sign negates the wrapped value.
    {"2147483647", 2147483647},
    {"2147483648", -2147483647 - 1},
    {"-2147483648", -2147483647 - 1},
    {"-2147483649", 2147483647},
    {"4294967295", -1},
    {"4294967296", 0},
    {"4294967297", 1},
    {"-4294967297", -1},
    {"99999999999", 1215752191},
    {"12345678901234567890123456789", 1849262357},
    // Base prefixes after the sign: lower-case 0x, 0o and 0b only.
    {"0x10", 16},
    {"0x1ff", 511},
    {"0xAbC", 2748},
    {"-0x10", -16},
    {"0xFFFFFFFF", -1},
    {"0x123456789", 591751049},
    {"0x", 0},
    {"0xg", 0},
    {"0X10", 0},
    {"0o17", 15},
    {"0o8", 0},
    {"0b101", 5},
    {"0b2", 0},
    {"0B101", 0},
    {"010", 10},
};

}  // namespace vardel::test
