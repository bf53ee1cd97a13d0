/*
 * Reads and writes real files in a temporary folder, and device files, to pin down when whole-file
 * access must fail. A refused read gives a false result and puts its reason in the caller's
 * string.
 */
#include "platform/files/file_problem.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "support/temp_folder.h"

namespace vardel {
namespace {

TEST(ReadWholeFile, OnlyRegularFilesUpToTheLimitAreRead) {
    const test::TempFolder folder("whole-file");
    const std::string eleven = (folder.Path() / "eleven").string();
    std::ofstream(eleven) << "eleven byte";
    const std::string pipe = (folder.Path() / "pipe").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string error;
    EXPECT_EQ(files::ReadWholeFile(eleven, 11, error), "eleven byte");

    // The limit is inclusive: 11 bytes passed under a limit of 11 above, and the same file is
    // refused under the 10 used below.
    const std::pair<std::string, std::string> refused[] = {
        {eleven, "the file is larger than 10 bytes"},
        {pipe, "it is not a regular file"},          // would wait for a writer
        {"/dev/zero", "it is not a regular file"},  // would never end
        {folder.Path().string(), "it is a folder, not a file"},
    };
    for (const auto& [path, reason] : refused) {
        EXPECT_FALSE(files::ReadWholeFile(path, 10, error)) << path;
        EXPECT_EQ(error, reason) << path;
    }
}

TEST(WriteWholeFile, AFullDiskIsAFailure) {
    const test::TempFolder folder("whole-file");
    EXPECT_TRUE(files::WriteWholeFile((folder.Path() / "a").string(), "bytes"));
    // /dev/full opens normally and fails only when bytes reach it, so a result taken before
    // buffered output is flushed would wrongly be true.
    EXPECT_FALSE(files::WriteWholeFile("/dev/full", "bytes"));
    EXPECT_FALSE(files::WriteWholeFile((folder.Path() / "no-such-folder" / "a").string(), "bytes"));
}

}  // namespace
}  // namespace vardel
