#pragma once
// The texts that name the player (user name, home folder, machine name) replaced by
// placeholders wherever they stand as a word. Letters compare without regard to case
// (ASCII, Latin, Greek and Cyrillic), "\" and "/" are one separator and a folder's
// trailing separator does not count. A word ends where a character that is no letter or
// digit of a spaced script touches it: punctuation (an apostrophe ’), any space (a
// no-break one), or a character of a script written without spaces ("al的文档").
// Portable.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace vardel {

// Each private text with the placeholder that stands in its place.
using PrivateTexts = std::vector<std::pair<std::string, std::string>>;

// `text` with every private text replaced in one pass, the longest first where two start
// at one place: a placeholder is never searched again.
std::string RedactPrivateTexts(std::string_view text, const PrivateTexts& privateTexts);

// Every string value of `json` redacted; keys, numbers, true, false and null stay as they are.
void RedactJsonStrings(nlohmann::ordered_json& json, const PrivateTexts& privateTexts);

// Lines of a log: a line that is a JSON object has its string values redacted, any other
// line is redacted as text.
std::string RedactLogLines(std::string_view lines, const PrivateTexts& privateTexts);

}  // namespace vardel
