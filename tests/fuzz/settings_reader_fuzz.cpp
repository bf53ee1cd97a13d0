// A mutation fuzzer for the settings file reader and writer on disk (mutation_fuzzer.h):
//   settings_reader_fuzz SECONDS SEED_FOLDER REGRESSION_FOLDER WORK_FILE
// Each input is loaded as Quorin.ini, then one value is written into it; the written
// value must read back and every other value must read as before.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string_view>

#include "mutation_fuzzer.h"
#include "platform/files/file_settings_file.h"
#include "settings/settings.h"

namespace {

using namespace vardel;
using namespace vardel::settings_keys;

struct Key {
    const char* section;
    const char* name;
};
constexpr Key kKeys[] = {{kSpeedSection, kPlaySpeed},         {kGeneralSection, kAlwaysHint},
                         {kGeneralSection, kMinimizeToTray},  {kGeneralSection, kAlwaysOnTop},
                         {kAutoPlaySection, kAlwaysPlayAgain}, {kAutoPlaySection, kPlayTime},
                         {kSoundSection, kPlaySoundOnStart2}, {kSoundSection, kSoundFile},
                         {kGameSection, kAdventure}};

void Broken(const char* promise, const Key& key) {
    std::fprintf(stderr, "broken promise: %s ([%s] %s)\n", promise, key.section, key.name);
    std::abort();
}

void ReadAndWrite(const std::string& workFile) {
    files::FileSettingsFile file;
    CConfig config(file, workFile);
    LoadSettings(config);
    std::array<std::optional<std::string>, std::size(kKeys)> before;
    for (size_t i = 0; i < std::size(kKeys); ++i) before[i] = file.ReadString(workFile, kKeys[i].section, kKeys[i].name);
    // Which key is written follows from the input, so every input is replayed the same way.
    const size_t written = std::hash<std::string>{}(fuzz::ReadBytes(workFile)) % std::size(kKeys);
    if (!config.SetString(kKeys[written].section, kKeys[written].name, "7")) Broken("the write succeeds", kKeys[written]);
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        const std::optional<std::string> after = file.ReadString(workFile, kKeys[i].section, kKeys[i].name);
        if (i == written && after != "7") Broken("the written value reads back", kKeys[i]);
        if (i != written && after != before[i]) Broken("the other values stay", kKeys[i]);
    }
}

// The format's own pieces, put in at a random place, or a byte-order mark at the start.
void InsertIniPiece(std::string& bytes, std::mt19937& random) {
    using namespace std::string_view_literals;
    static constexpr std::string_view kPieces[] = {
        "["sv, "]"sv, "="sv, "\r\n"sv, "\n"sv, "\r"sv, ";"sv, "\""sv, "'"sv, " "sv, "\t"sv, "\0"sv, "[]"sv,
        "[SPEED]"sv, "[speed ]"sv, "PlaySpeed:="sv, "adventure="sv, "[GAME]\r\n"sv, "SoundFile:=\""sv, "=\r\n"sv};
    // A byte-order mark counts only at the start.
    static constexpr std::string_view kMarks[] = {"\xEF\xBB\xBF"sv, "\xFF\xFE"sv, "\xFE\xFF"sv};
    if (fuzz::Pick(random, 8) == 0) {
        bytes.insert(0, kMarks[fuzz::Pick(random, std::size(kMarks))]);
        return;
    }
    bytes.insert(fuzz::Pick(random, bytes.size() + 1), kPieces[fuzz::Pick(random, std::size(kPieces))]);
}

}  // namespace

int main(int argc, char** argv) {
    return fuzz::RunMutationFuzzer(argc, argv, fuzz::FuzzedReader{"settings reader", &ReadAndWrite, &InsertIniPiece});
}
