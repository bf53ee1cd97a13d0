// vardel-report: Vardel.log as a page a person reads.
//   vardel-report LOG... [--out FILE]
// Reads the logs (Vardel.log.1 and Vardel.log, in any order) and writes one HTML page
// that stands alone. Exit status: 0 written (broken lines, if any, named on standard
// error), 1 the page cannot be written, 2 a usage error or a log that cannot be read.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/files/file_problem.h"
#include "tools/cli/cli_convention.h"
#include "tools/report/log_records.h"
#include "tools/report/report_html.h"
#include "tools/report/report_model.h"

namespace {

constexpr char kPageName[] = "Vardel-report.html";
constexpr int kCannotWrite = 1;
// Sixteen times the size at which the program starts a new log: a larger file is not one
// of its logs, and reading it whole would cost the memory of many.
constexpr std::uintmax_t kLargestLogBytes = std::uintmax_t{16} << 20;

// Beside the first log: where a user who dropped the log on the program looks.
std::string DefaultOut(const std::string& firstLog) {
    return (std::filesystem::path(firstLog).parent_path() / kPageName).string();
}

bool WritePage(const std::string& path, const std::string& page) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << page;
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vardel;
    CLI::App app{"vardel-report: Vardel.log as one HTML page: games, scores and tokens over time, auto-play sessions "
                 "and why each stopped, clicks, and the time spent monitoring, searching and not finding the game",
                 "vardel-report"};
    std::vector<std::string> logs;
    std::string out;
    app.add_option("LOG", logs,
                   "Vardel.log, and Vardel.log.1 for the time before it (any order); regular files of at most " +
                       std::to_string(kLargestLogBytes) + " bytes each")
        ->required();
    app.add_option("--out", out,
                   std::string("Where to write the page; - for standard output. Without it: ") + kPageName +
                       " in the first LOG's folder, its path printed");
    cli::DescribeExitStatus(app, {{0, "the page was written (lines of the log that could not be read are named on standard error)"},
                                  {kCannotWrite, "the page cannot be written"},
                                  {cli::kUsageError, "a log cannot be read, or a usage error"}});
    if (const std::optional<int> status = cli::ParseCommandLine(app, argc, argv)) return *status;

    std::vector<report::LogText> texts;
    for (const std::string& log : logs) {
        std::string error;
        std::optional<std::string> text = files::ReadWholeFile(log, kLargestLogBytes, error);
        if (!text) return cli::UsageError(app, "cannot read " + log + ": " + error);
        texts.push_back(report::LogText{log, std::move(*text)});
    }
    const report::Report figures = report::BuildReport(report::ReadRecords(texts));
    if (!figures.broken.empty()) std::cerr << "vardel-report: " << report::DescribeBrokenLines(figures.broken) << '\n';
    const std::string page = report::RenderPage(figures);

    if (out == "-") {
        std::cout << page;
        return std::cout.flush() ? 0 : kCannotWrite;
    }
    const std::string path = out.empty() ? DefaultOut(logs.front()) : out;
    if (!WritePage(path, page)) {
        std::cerr << "vardel-report: cannot write " << path << '\n';
        return kCannotWrite;
    }
    std::cout << "wrote " << path << '\n';
    return 0;
}
