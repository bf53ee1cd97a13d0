/*
 * Checks the choice between the program's folder and the user's folder for the program's own
 * files. A fake supplies both paths and says which of them takes files, so no real folder is
 * touched. It also counts requests for the user's folder, because asking for it can have the side
 * effect of creating it.
 */
#include "platform/program_folders.h"

#include <gtest/gtest.h>

#include <set>

namespace vardel {
namespace {

constexpr char kProgram[] = "C:\\Program Files\\Vardel\\";
constexpr char kUser[] = "C:\\Users\\Łukasz\\AppData\\Local\\Vardel\\";

// Folders whose writability the case sets; the user's folder may be missing.
class FakeFolders final : public ProgramFolders {
public:
    FakeFolders(bool userFolderExists, std::set<std::string> writable)
        : userFolderExists_(userFolderExists), writable_(std::move(writable)) {}
    std::string ProgramFolder() const override { return kProgram; }
    std::optional<std::string> UserFolder() const override {
        ++userFolderAsked;
        return userFolderExists_ ? std::optional<std::string>(kUser) : std::nullopt;
    }
    // Matches the whole string, so a path without its trailing backslash would count as not
    // writable.
    bool CanWriteIn(const std::string& folder) const override { return writable_.contains(folder); }

    // Mutable because UserFolder is const in the interface and the test holds the fake as a const
    // object.
    mutable int userFolderAsked = 0;

private:
    bool userFolderExists_;
    std::set<std::string> writable_;
};

TEST(ChooseOwnFilesFolder, BesideTheProgramUnlessItTakesNoFileAndTheUsersFolderDoes) {
    struct Case {
        const char* what;
        bool userFolderExists;
        std::set<std::string> writable;
        OwnFilesFolder chosen;
        bool userFolderAsked;
    };
    // When neither folder takes files the choice falls back to the program's folder, although
    // nothing can be written there.
    const Case cases[] = {
        {"a program folder that takes files", true, {kProgram, kUser}, {kProgram, true}, false},
        {"a protected program folder", true, {kUser}, {kUser, false}, true},
        {"neither takes a file", true, {}, {kProgram, true}, true},
        {"no user's folder", false, {}, {kProgram, true}, true},
    };
    for (const Case& c : cases) {
        // A new fake for each case starts the count at zero again.
        const FakeFolders folders(c.userFolderExists, c.writable);
        EXPECT_EQ(ChooseOwnFilesFolder(folders), c.chosen) << c.what;
        // The user's folder is made only when it is needed.
        EXPECT_EQ(folders.userFolderAsked > 0, c.userFolderAsked) << c.what;
    }
}

}  // namespace
}  // namespace vardel
