#include "tools/cli/cli_convention.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>

namespace vardel::cli {
namespace {

// CLI11's messages as one plain line: line breaks become spaces, and a leading
// capital of an ordinary word ("The following ...", "Could not ...") is lowered, as
// the message follows the tool's name.
std::string PlainLine(std::string message) {
    std::replace(message.begin(), message.end(), '\n', ' ');
    const auto isUpper = [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; };
    const auto isLower = [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; };
    if (message.size() > 1 && isUpper(message[0]) && isLower(message[1])) {
        message[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(message[0])));
    }
    return message;
}

}  // namespace

void DescribeExitStatus(CLI::App& app, const std::vector<ExitStatus>& statuses) {
    std::string footer = "Exit status:";
    for (const ExitStatus& line : statuses) footer += "\n  " + std::to_string(line.status) + "  " + line.meaning;
    app.footer(footer);
}

std::optional<int> ParseCommandLine(CLI::App& app, int argc, const char* const* argv) {
    // Subcommands took the setting when they were made, so each is told too.
    app.allow_windows_style_options(false);
    for (CLI::App* subcommand : app.get_subcommands([](CLI::App*) { return true; })) subcommand->allow_windows_style_options(false);
    if (app.get_name().empty() && argc > 0) app.name(std::filesystem::path(argv[0]).stem().string());
    try {
        app.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            app.exit(error, std::cout, std::cerr);
            return 0;
        }
        return UsageError(app, PlainLine(error.what()));
    }
}

int UsageError(const CLI::App& app, const std::string& message) {
    std::cerr << app.get_name() << ": " << message << "; see --help\n";
    return kUsageError;
}

}  // namespace vardel::cli
