/*
 * Checks how settings travel between an INI file and the process-wide userSettings, and how a save
 * behaves when the storage fails. LoadSettings fills userSettings from a settings file, and
 * SaveSettings writes either those values or a given set through a CConfig. Most tests use a file
 * store in memory; others go to a temporary folder to exercise real files and encodings. Because
 * userSettings outlives a test, each test sets or loads the values it depends on. The last tests
 * cover the INI document and the sound path rules directly.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/files/file_settings_file.h"
#include "platform/sim/sim_settings.h"
#include "platform/ini_document.h"
#include "settings/profile_int_cases.h"
#include "support/temp_folder.h"

namespace vardel {
namespace {

// The path a CConfig picks for itself when built on a default SimSettings, so text put here is
// what LoadSettings reads.
const std::string kIniPath = "C:\\Vardel\\Quorin.ini";

// A snapshot of the loaded settings with its own comparison and printing, so one assertion covers
// all the values and a failure prints them by name.
struct Loaded {
    int playSpeed;
    bool alwaysHint, minimizeToTray, alwaysOnTop, alwaysPlayAgain;
    int playTime;
    bool playSound;
    std::string soundFile;
    bool adventureMode;
    friend bool operator==(const Loaded&, const Loaded&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Loaded& l) {
        return out << "speed " << l.playSpeed << " hint " << l.alwaysHint << " tray " << l.minimizeToTray << " top "
                   << l.alwaysOnTop << " again " << l.alwaysPlayAgain << " time " << l.playTime << " sound "
                   << l.playSound << " file '" << l.soundFile << "' adventure " << l.adventureMode;
    }
};

// Copies the global values by position, so the order here must match the members of Loaded.
Loaded Current() {
    return {userSettings.playSpeed, userSettings.alwaysHint, userSettings.minimizeToTray, userSettings.alwaysOnTop, userSettings.alwaysPlayAgain, userSettings.playTime, userSettings.playSoundOnStart2,
            userSettings.soundFile, userSettings.adventure};
}

// Written out as literals rather than taken from a default SettingsValues, so an accidental change
// to a default fails the tests.
const Loaded kDefaults{2, true, false, true, true, 6, false, "Quorin.wav", false};

// Gives the defaults with one change applied, so a fixture names just the values its INI text
// should affect.
Loaded With(const std::function<void(Loaded&)>& change) {
    Loaded l = kDefaults;
    change(l);
    return l;
}

struct FixtureCase {
    const char* name;
    std::optional<std::string> ini;  // nothing: no settings file at all
    Loaded expected;
};

// An unusable speed falls back to 2: "12abc" reads as 12, which is outside 1 to 10. A play time is
// kept even when out of range, and one other than 6 turns play again on despite a stored 0. An
// empty number counts as missing, but an empty sound file is a real value and replaces the default
// name. A flag is on for a number other than 0, as the 5 shows.
TEST(LoadSettings, IniFixtures) {
    const FixtureCase cases[] = {
        {"no file", std::nullopt, kDefaults},
        {"empty file", "", kDefaults},
        {"every value set",
         "[SPEED]\nPlaySpeed:=7\n[GENERAL]\nAlwaysHint:=0\nMinimizeToTray:=1\nAlwaysOnTop:=0\n"
         "[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=6\n[SOUND]\nPlaySoundOnStart2:=5\nSoundFile:=C:\\x.wav\n"
         "[GAME]\nadventure=1\n",
         Loaded{7, false, true, false, false, 6, true, "C:\\x.wav", true}},
        {"empty numbers keep their defaults",
         "[SPEED]\nPlaySpeed:=\n[GENERAL]\nAlwaysHint:=\nAlwaysOnTop:=  \n[AUTO-PLAY]\nPlayTime:=\n"
         "[SOUND]\nSoundFile:=\n",
         With([](Loaded& l) { l.soundFile = ""; })},
        {"leading digits", "[SPEED]\nPlaySpeed:=12abc\n[AUTO-PLAY]\nPlayTime:=3x\n",
         With([](Loaded& l) { l.playTime = 3; })},
        {"speed 9 with text after it", "[SPEED]\nPlaySpeed:=9 fast\n", With([](Loaded& l) { l.playSpeed = 9; })},
        {"speed -3", "[SPEED]\nPlaySpeed:=-3\n", kDefaults},
        {"speed 0", "[SPEED]\nPlaySpeed:=0\n", kDefaults},
        {"speed 11", "[SPEED]\nPlaySpeed:=11\n", kDefaults},
        {"speed 10", "[SPEED]\nPlaySpeed:=10\n", With([](Loaded& l) { l.playSpeed = 10; })},
        {"a time limit keeps playing again", "[AUTO-PLAY]\nPlayTime:=2\nAlwaysPlayAgain:=0\n",
         With([](Loaded& l) { l.playTime = 2; })},
        {"play time out of range is kept", "[AUTO-PLAY]\nPlayTime:=-1\nAlwaysPlayAgain:=0\n",
         With([](Loaded& l) { l.playTime = -1; })},
        {"mixed-case sections and keys", "[speed]\nplayspeed:=4\n[Game]\nADVENTURE=1\n",
         With([](Loaded& l) { l.playSpeed = 4, l.adventureMode = true; })},
        {"a key without its colon is another key", "[SPEED]\nPlaySpeed=5\n[GAME]\nadventure:=1\n", kDefaults},
        {"blanks and quotes around values", "[SPEED]\n  PlaySpeed: =  3  \n[SOUND]\nSoundFile:=\"my sound.wav\"\n",
         With([](Loaded& l) { l.playSpeed = 3, l.soundFile = "my sound.wav"; })},
        {"comments and foreign lines", "; Vardel\n[SPEED]\n;PlaySpeed:=9\nPlaySpeed:=8\ngarbage\n[OTHER]\nPlaySpeed:=1\n",
         With([](Loaded& l) { l.playSpeed = 8; })},
    };
    for (const FixtureCase& c : cases) {
        sim::SimSettings file;
        // Skipping the call keeps "no file" distinct from "empty file".
        if (c.ini) file.PutFile(kIniPath, *c.ini);
        // No case expects 99, so a load that left the speed alone would be noticed. The other
        // fields still hold what the previous case loaded.
        userSettings.playSpeed = 99;  // every value must be overwritten
        LoadSettings(file);
        EXPECT_EQ(Current(), c.expected) << c.name;
    }
}

TEST(LoadSettings, TheFileSitsBesideTheExecutable) {
    // The folder given here already ends in a separator, and the file name follows it directly.
    sim::SimSettings file("D:\\Games\\Vardel\\");
    EXPECT_EQ(CConfig(file).path, "D:\\Games\\Vardel\\Quorin.ini");
}

// Every value text of the shared table reads as the platform's GetPrivateProfileIntA
// reads it, in memory and on disk.
TEST(CConfigGetInt, ReadsValuesAsThePlatformFunction) {
    const test::TempFolder folder("profile-int");
    const std::string diskPath = (folder.Path() / "values.ini").string();
    sim::SimSettings memory;
    files::FileSettingsFile disk;
    for (const test::ProfileIntCase& c : test::kProfileIntCases) {
        const std::string text = std::string("[S]\r\nk=") + c.value + "\r\n";
        memory.PutFile(kIniPath, text);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the reader opens the file. Binary mode keeps the line ends and control characters
        // exactly as written.
        std::ofstream(diskPath, std::ios::binary) << text;
        // Two different defaults tell a value that was really read from a fallback: "abc" must
        // give 0 both times, while an empty value must give 77 and then -5.
        for (const int defaultValue : test::kProfileIntDefaults) {
            const int expected = c.expected.value_or(defaultValue);
            EXPECT_EQ(CConfig(memory, kIniPath).GetInt("S", "k", defaultValue), expected) << "'" << c.value << "'";
            EXPECT_EQ(CConfig(disk, diskPath).GetInt("S", "k", defaultValue), expected)
                << "'" << c.value << "' on disk";
        }
    }
}

TEST(SaveSettings, RoundTripsEveryValueAndKeepsForeignLines) {
    sim::SimSettings file;
    file.PutFile(kIniPath, "; kept comment\n[SPEED]\nPlaySpeed:=3\nOther=keep me\n\n[MINE]\nx=1\n");
    CConfig config(file);
    // Play again can be saved as off here because the play time below is 6. With a limit such as
    // 2, loading would switch it back on and the round trip would not match.
    userSettings.playSpeed = 9, userSettings.alwaysHint = false, userSettings.minimizeToTray = true, userSettings.alwaysOnTop = false, userSettings.alwaysPlayAgain = false;
    userSettings.playTime = 6, userSettings.playSoundOnStart2 = true, userSettings.soundFile = "sounds/ding.wav", userSettings.adventure = true;
    // Taken before the save, so the comparison after loading does not depend on what SaveSettings
    // leaves in the globals.
    const Loaded saved = Current();
    ASSERT_TRUE(SaveSettings(config));

    // Moves several values away from the saved ones; otherwise a load that did nothing would pass.
    userSettings.playSpeed = 1, userSettings.alwaysHint = true, userSettings.soundFile = "", userSettings.adventure = false;
    LoadSettings(file);
    EXPECT_EQ(Current(), saved);

    const std::string text = *file.FileText(kIniPath);
    for (const char* kept : {"; kept comment", "Other=keep me", "[MINE]", "x=1"}) {
        EXPECT_NE(text.find(kept), std::string::npos) << kept;
    }
    EXPECT_NE(text.find("PlaySpeed:=9"), std::string::npos);
    // The starting text has no [GAME] section, so the save must add it. The line end is CR LF
    // although that text used plain LF.
    EXPECT_NE(text.find("[GAME]\r\nadventure=1"), std::string::npos);
    // The old line must be replaced, not left beside the new one.
    EXPECT_EQ(text.find("PlaySpeed:=3"), std::string::npos);
}

TEST(SaveSettings, WritesTheGivenValuesInFileOrder) {
    sim::SimSettings file;
    CConfig config(file);
    // Differs from the 10 in the given values, so the last check can tell whether the save touched
    // the globals.
    userSettings.playSpeed = 4;
    const SettingsValues values{10, false, true, false, false, -1, true, "D:\\go.wav", true};
    ASSERT_TRUE(SaveSettings(config, values));
    // Compares the whole text, which pins the order of sections and keys, flags written as 0 or 1,
    // and -1 written unchanged. The key names end in a colon, except adventure.
    EXPECT_EQ(*file.FileText(kIniPath),
              "[SPEED]\r\nPlaySpeed:=10\r\n"
              "[GENERAL]\r\nAlwaysHint:=0\r\nMinimizeToTray:=1\r\nAlwaysOnTop:=0\r\n"
              "[AUTO-PLAY]\r\nAlwaysPlayAgain:=0\r\nPlayTime:=-1\r\n"
              "[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=D:\\go.wav\r\n"
              "[GAME]\r\nadventure=1\r\n");
    EXPECT_EQ(userSettings.playSpeed, 4) << "the process-wide values are not the writer's";
}

TEST(SaveSettings, AFailedWriteIsReported) {
    sim::SimSettings file;
    // The mark is set before any file exists at this path, and writes there must still be refused.
    file.MarkReadOnly(kIniPath);
    CConfig config(file);
    EXPECT_FALSE(config.SetInt("SPEED", "PlaySpeed:", 3));
    EXPECT_FALSE(SaveSettings(config));
}

// A settings file in memory whose write number `failingWrite` (1-based) fails, and
// whose copy or commit fails when asked to.
class FailingSettingsFile final : public SettingsFile {
public:
    // Public so that a test can place and inspect files without passing through the failure
    // switches or adding to the write count.
    sim::SimSettings memory;
    // Counting starts at 1, so 0 means that no write is made to fail.
    int failingWrite = 0;
    bool copyFails = false;
    bool commitFails = false;

    std::string ExecutableDirectory() const override { return memory.ExecutableDirectory(); }
    std::optional<std::string> ReadString(const std::string& path, const std::string& section,
                                          const std::string& key) const override {
        return memory.ReadString(path, section, key);
    }
    bool WriteString(const std::string& path, const std::string& section, const std::string& key,
                     const std::string& value) override {
        // The count goes up before the comparison, and the chosen write stops there without
        // reaching the memory file. With failingWrite 3, two writes go through, the third is
        // refused and later ones would work again.
        return ++writes_ != failingWrite && memory.WriteString(path, section, key, value);
    }
    // When told to fail, it returns before any copy has been made.
    bool CopyForWriting(const std::string& path, const std::string& copy) override {
        return !copyFails && memory.CopyForWriting(path, copy);
    }
    bool CommitCopy(const std::string& copy, const std::string& path) override {
        // A refused commit leaves the copy in place, so the caller has to discard it.
        return !commitFails && memory.CommitCopy(copy, path);
    }
    void DiscardCopy(const std::string& copy) override { memory.DiscardCopy(copy); }

private:
    // Runs for the life of the object and is not reset between saves, so each failing case needs a
    // fresh file.
    int writes_ = 0;
};

// A save that fails anywhere leaves the file byte for byte as it was and no copy behind;
// one that succeeds holds every new value and every foreign line.
TEST(SaveSettings, TheFileEndsWhollyOldOrWhollyNew) {
    // Holds two of the nine keys, so a save has to replace lines as well as add them, around lines
    // it does not own.
    const std::string before = "; mine\r\n[SPEED]\r\nPlaySpeed:=3\r\nOther=keep\r\n[GAME]\r\nadventure=0\r\n[X]\r\ny=1\r\n";
    // Without the no-limit play time, loading would turn play again back on and the final
    // comparison with these values would fail.
    const SettingsValues values{9, false, true, false, false, kNoPlayTimeLimit, true, "ding.wav", true};
    struct Case {
        std::string name;
        int failingWrite;
        bool copyFails, commitFails;
    };
    std::vector<Case> cases;
    // One case for each of the nine settings, in the order they are written: key 1 is the speed
    // and key 9 is adventure. If a setting is added, this bound has to grow with it, or a failure
    // of the last write goes untested.
    for (int key = 1; key <= 9; ++key) cases.push_back({"write of key " + std::to_string(key) + " fails", key, false, false});
    cases.push_back({"the copy fails", 0, true, false});
    cases.push_back({"the commit fails", 0, false, true});
    for (const Case& c : cases) {
        FailingSettingsFile file;
        file.memory.PutFile(kIniPath, before);
        file.failingWrite = c.failingWrite, file.copyFails = c.copyFails, file.commitFails = c.commitFails;
        CConfig config(file);
        EXPECT_FALSE(SaveSettings(config, values)) << c.name;
        // FileText gives an optional, so a file that had vanished would fail this check too.
        EXPECT_EQ(file.memory.FileText(kIniPath), before) << c.name;
        // The working copy carries the settings path with ".new" added. Finding nothing there
        // shows that the failed save cleaned up after itself.
        EXPECT_EQ(file.memory.FileText(kIniPath + ".new"), std::nullopt) << c.name;
    }

    FailingSettingsFile file;
    file.memory.PutFile(kIniPath, before);
    CConfig config(file);
    ASSERT_TRUE(SaveSettings(config, values));
    // Loading through the same object checks the committed file at its real path, not the working
    // copy.
    LoadSettings(file);
    EXPECT_EQ(userSettings, values);
    const std::string after = *file.memory.FileText(kIniPath);
    for (const char* kept : {"; mine\r\n[SPEED]\r\n", "Other=keep\r\n", "[X]\r\ny=1\r\n"}) {
        EXPECT_NE(after.find(kept), std::string::npos) << kept;
    }
    EXPECT_EQ(file.memory.FileText(kIniPath + ".new"), std::nullopt);
}

// A read-only Quorin.ini fails the save and leaves no copy; once the user makes it
// writable again, the next save goes through, even past a marked copy an older version
// left behind.
TEST(SaveSettings, AReadOnlyFileBlocksNoLaterSave) {
    const std::string before = "[SPEED]\r\nPlaySpeed:=3\r\n";
    const SettingsValues values{9, false, true, false, false, kNoPlayTimeLimit, true, "ding.wav", true};
    // Both marks are set, so the save meets a file that is hidden as well as read-only.
    const sim::SimSettings::Marks readOnlyHidden{true, true};
    sim::SimSettings file;
    file.PutFile(kIniPath, before);
    file.SetMarks(kIniPath, readOnlyHidden);
    // A leftover copy with the same marks stands where the save wants to put its own, so the save
    // must be able to remove or replace a read-only file there.
    file.PutFile(kIniPath + ".new", "left behind");
    file.SetMarks(kIniPath + ".new", readOnlyHidden);
    CConfig config(file);

    EXPECT_FALSE(SaveSettings(config, values));
    EXPECT_EQ(file.FileText(kIniPath), before);
    // The failed save also removes the copy that was there before it started.
    EXPECT_EQ(file.FileText(kIniPath + ".new"), std::nullopt);

    // Clears the marks on the settings file itself, as the user would; nothing is done about the
    // copy, which is already gone.
    file.SetMarks(kIniPath, {});
    ASSERT_TRUE(SaveSettings(config, values));
    LoadSettings(file);
    EXPECT_EQ(userSettings, values);
    // The committed file must not bring marks with it, or the following save would be blocked
    // again.
    EXPECT_EQ(file.MarksOf(kIniPath), sim::SimSettings::Marks{});
}

// The private-profile functions read past a UTF-8 byte-order mark and read a file with a
// UTF-16 one as UTF-16; a value written keeps the file's encoding.
TEST(FileSettingsFile, ReadsAndWritesFilesWithAByteOrderMark) {
    // Widens ASCII text to two bytes a character after the matching mark: "P" becomes 50 00 in
    // little-endian order and 00 50 in big-endian. It is enough for plain ASCII alone.
    const auto utf16 = [](const std::string& ascii, bool bigEndian) {
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        // The braces build a string of two characters, so the zero byte is kept; a C string would
        // end at it.
        for (const char c : ascii) bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
        return bytes;
    };
    const std::string ini = "[SPEED]\r\nPlaySpeed:=7\r\n[SOUND]\r\nSoundFile:=a.wav\r\n";
    const std::pair<const char*, std::string> cases[] = {
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + ini}, {"UTF-16 little-endian", utf16(ini, false)}, {"UTF-16 big-endian", utf16(ini, true)}};
    const test::TempFolder folder("settings");
    const std::string path = (folder.Path() / "Quorin.ini").string();
    files::FileSettingsFile file;
    for (const auto& [name, bytes] : cases) {
        // One path serves all three encodings, so the old content is cut off before the next case
        // is written.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        CConfig config(file, path);
        EXPECT_EQ(config.GetInt("SPEED", "PlaySpeed:", 2), 7) << name;
        ASSERT_TRUE(config.SetString("SOUND", "SoundFile:", "b.wav")) << name;
        EXPECT_EQ(config.GetString("SOUND", "SoundFile:", ""), "b.wav") << name;
        // Reads a key that was not changed, to show that the rewritten file still decodes as a
        // whole.
        EXPECT_EQ(config.GetInt("SPEED", "PlaySpeed:", 2), 7) << name;
        std::ifstream in(path, std::ios::binary);
        const std::string written(std::istreambuf_iterator<char>(in), {});
        // Two bytes are the whole UTF-16 mark and the first two of the three in the UTF-8 mark.
        EXPECT_EQ(written.substr(0, 2), bytes.substr(0, 2)) << name << ": the mark stays";
    }
}

TEST(FileSettingsFile, ReadsWritesAndReportsFailuresOnDisk) {
    const test::TempFolder folder("settings");
    const std::string path = (folder.Path() / "Quorin.ini").string();
    {
        // The inner block closes the stream, so the text has reached the file before it is read.
        std::ofstream out(path);
        out << "[GENERAL]\r\nAlwaysHint:=0\r\n; note\r\n";
    }
    files::FileSettingsFile file;
    CConfig config(file, path);
    // Section and key are found whatever their letter case.
    EXPECT_EQ(config.GetInt("general", "alwayshint:", 1), 0);
    EXPECT_EQ(config.GetInt("GENERAL", "Missing:", 5), 5);
    // The file has no [SOUND] section yet, so this write has to create it; the later read of
    // AlwaysHint shows the old content survived.
    EXPECT_TRUE(config.SetString("SOUND", "SoundFile:", "a.wav"));
    EXPECT_EQ(config.GetString("SOUND", "SoundFile:", ""), "a.wav");
    EXPECT_EQ(config.GetInt("GENERAL", "AlwaysHint:", 1), 0);
    EXPECT_FALSE(file.ExecutableDirectory().empty());

    // With the folder missing, a read quietly gives the default, but a write must report failure
    // rather than create the folder.
    CConfig missing(file, (folder.Path() / "no-such-folder" / "Quorin.ini").string());
    EXPECT_EQ(missing.GetInt("SPEED", "PlaySpeed:", 2), 2);
    EXPECT_FALSE(missing.SetInt("SPEED", "PlaySpeed:", 3));
}

// Section "a" matches [A], so z=3 goes after x=1 and ahead of the blank line that separates the
// sections. The unknown section C is appended at the end with no blank line before it. The text
// comes out with CR LF although it was parsed with plain LF.
TEST(IniDocument, NewKeysJoinTheirSectionBeforeTheBlankLine) {
    IniDocument document = IniDocument::Parse("[A]\nx=1\n\n[B]\ny=2\n");
    document.Set("a", "z", "3");
    document.Set("C", "w", "4");
    EXPECT_EQ(document.Text(), "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n[C]\r\nw=4\r\n");
    EXPECT_EQ(document.Get("b", "Y"), "2");
    EXPECT_EQ(document.Get("B", "missing"), std::nullopt);
}

// A name with a drive letter is left alone, even "d:start.wav", which has no slash after the
// colon. Other names are joined to the folder: a leading backslash does not double the separator,
// forward slashes in the name stay, no extension is added, and an empty name gives the folder
// itself.
TEST(ResolveSoundPath, Names) {
    const std::string exe = "C:\\Games\\Vardel\\";
    const std::pair<std::string, std::string> cases[] = {
        {"Quorin.wav", "C:\\Games\\Vardel\\Quorin.wav"},
        {"D:\\Sounds\\start.wav", "D:\\Sounds\\start.wav"},
        {"d:start.wav", "d:start.wav"},
        {"sounds\\start.wav", "C:\\Games\\Vardel\\sounds\\start.wav"},
        {"sounds/start.wav", "C:\\Games\\Vardel\\sounds/start.wav"},
        {"\\sounds\\start.wav", "C:\\Games\\Vardel\\sounds\\start.wav"},
        {"noextension", "C:\\Games\\Vardel\\noextension"},
        {"", "C:\\Games\\Vardel\\"},
    };
    for (const auto& [name, path] : cases) EXPECT_EQ(ResolveSoundPath(exe, name), path) << name;
    // The executable's folder in either slash kind, with or without its last separator.
    EXPECT_EQ(ResolveSoundPath("C:/Games//Vardel", "a.wav"), "C:\\Games\\Vardel\\a.wav");
}

}  // namespace
}  // namespace vardel
