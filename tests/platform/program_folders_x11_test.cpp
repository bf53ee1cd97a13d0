// Where the Linux program keeps its files: beside itself as built (its reference bitmaps
// beside it, its folder writable), in the XDG base directories when installed or
// read-only; its reference bitmaps from the build's folder or the installed share/vardel.
#include "platform/x11/program_folders_x11.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vardel::x11 {
namespace {

// Settings and state go beside the program only when its folder is writable and the bitmaps are
// there too. The bitmap folder depends on the second condition alone: the read-only copy keeps its
// settings under the home folder, yet still uses the bitmaps beside it.
TEST(ProgramFolders, BesideTheProgramOrInTheXdgFolders) {
    struct Case {
        const char* what;
        bool writable;
        bool bitmapsBeside;
        std::map<std::string, std::string> environment;
        // The values stand in the order settings, state, reference bitmaps. Its besideProgram is
        // not filled in by the cases or compared; the expected value is worked out from the two
        // flags at the end of the loop.
        ProgramFolders expected;
    };
    const std::map<std::string, std::string> home{{"HOME", "/home/u"}};
    const Case cases[] = {
        {"a build: everything beside it, whatever XDG says", true, true,
         {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/x/config"}, {"XDG_STATE_HOME", "/x/state"}},
         {"/b/app/x11/", "/b/app/x11/", "/b/app/x11/reference-bitmaps"}},
        {"installed in a folder its user may write (root and /usr/bin)", true, false, home,
         {"/home/u/.config/vardel/", "/home/u/.local/state/vardel/", "/b/app/x11/../share/vardel"}},
        {"a copy with its bitmaps in a folder it may not write", false, true, home,
         {"/home/u/.config/vardel/", "/home/u/.local/state/vardel/", "/b/app/x11/reference-bitmaps"}},
        {"installed, no XDG variables: ~/.config and ~/.local/state", false, false, home,
         {"/home/u/.config/vardel/", "/home/u/.local/state/vardel/", "/b/app/x11/../share/vardel"}},
        {"installed, XDG variables set", false, false,
         {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/x/config"}, {"XDG_STATE_HOME", "/x/state"}},
         {"/x/config/vardel/", "/x/state/vardel/", "/b/app/x11/../share/vardel"}},
        {"installed, empty and relative XDG variables are ignored", false, false,
         {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", ""}, {"XDG_STATE_HOME", "state"}},
         {"/home/u/.config/vardel/", "/home/u/.local/state/vardel/", "/b/app/x11/../share/vardel"}},
    };
    for (const Case& c : cases) {
        FolderFacts facts;
        facts.executableFolder = "/b/app/x11/";
        facts.executableFolderWritable = c.writable;
        facts.referenceBitmapsBeside = c.bitmapsBeside;
        // Answers as getenv does, with null for a name that is not set, so unset and empty stay
        // different inputs. The pointer leads into the map of the current case, which outlives the
        // call.
        facts.environment = [&c](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        // The results are compared as text, so the ".." in the installed bitmap path must stay
        // unresolved. Settings and state end in a slash, the bitmap folder does not. An XDG value
        // counts only when it is an absolute path: "state" gives way to /home/u/.local/state,
        // while /x/state becomes /x/state/vardel/.
        const ProgramFolders folders = ChooseProgramFolders(facts);
        EXPECT_EQ(folders.settings, c.expected.settings) << c.what;
        EXPECT_EQ(folders.state, c.expected.state) << c.what;
        EXPECT_EQ(folders.referenceBitmaps, c.expected.referenceBitmaps) << c.what;
        EXPECT_EQ(folders.besideProgram, c.writable && c.bitmapsBeside) << c.what;
    }
}

}  // namespace
}  // namespace vardel::x11
