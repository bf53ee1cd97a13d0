#pragma once
// The command-line convention of our tools (vardel-inspect, vardel-sim, practice.exe):
// - `-h` / `--help` prints the help on standard output and the program exits 0;
// - a usage error (an unknown option, a missing or malformed value, a check the tool
//   makes after parsing) prints one plain line on standard error,
//       <tool>: <what is wrong>; see --help
//   and the program exits 2 (kUsageError);
// - the help ends with the meaning of every exit status (DescribeExitStatus).
//
// In a tool's main:
//   CLI::App app{"vardel-sim: what it does", "vardel-sim"};   // the name starts every message
//   app.add_option("--seed", seed, "Seed of the random choices");
//   vardel::cli::DescribeExitStatus(app, {{0, "done"}, {1, "..."}, {vardel::cli::kUsageError, "usage error"}});
//   if (const std::optional<int> status = vardel::cli::ParseCommandLine(app, argc, argv)) return *status;
//   if (folderMissing) return vardel::cli::UsageError(app, "--templates: no folder " + folder);
#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

namespace vardel::cli {

// The exit status of a usage error.
constexpr int kUsageError = 2;

struct ExitStatus {
    int status;
    std::string meaning;
};

// Ends the help with "Exit status:" and one line a status, in the order given.
void DescribeExitStatus(CLI::App& app, const std::vector<ExitStatus>& statuses);

// Parses the command line into `app`. Nothing when the program goes on; otherwise the
// status main returns at once: 0 after the help was printed, kUsageError after the one
// line of a usage error. Options never take the Windows form (/x), in a subcommand
// neither, so a path such as /home/me/shot.bmp stays a path. An app without a name takes the file name of
// argv[0] without its folder and extension.
std::optional<int> ParseCommandLine(CLI::App& app, int argc, const char* const* argv);

// Prints "<tool>: <message>; see --help" on standard error; returns kUsageError.
int UsageError(const CLI::App& app, const std::string& message);

}  // namespace vardel::cli
