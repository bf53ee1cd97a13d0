// A mutation fuzzer for vardel-report's reading of a log and its page (mutation_fuzzer.h):
//   report_reader_fuzz SECONDS SEED_FOLDER REGRESSION_FOLDER WORK_FILE
// Each input is read as Vardel.log and made into the page; any line the report cannot
// take must be named as broken, never end it.
#include <iterator>
#include <string_view>

#include "mutation_fuzzer.h"
#include "tools/report/log_records.h"
#include "tools/report/report_html.h"
#include "tools/report/report_model.h"

namespace {

using namespace vardel;

void ReadAndRender(const std::string& workFile) {
    const report::Report figures = report::BuildReport(report::ReadRecords({{"Vardel.log", fuzz::ReadBytes(workFile)}}));
    (void)report::RenderPage(figures);
}

// A field's value set to one of another type or out of its range, or a record that starts
// a run, put after a random ':' or at a line's start.
void InsertLogPiece(std::string& bytes, std::mt19937& random) {
    using namespace std::string_view_literals;
    static constexpr std::string_view kValues[] = {
        "null,"sv, "-1,"sv, "4294967296,"sv, "18446744073709551615,"sv, "1e308,"sv, "\"x\","sv, "true,"sv, "{},"sv, "[],"sv, "-9223372036854775808,"sv};
    static constexpr std::string_view kLines[] = {
        R"({"time":"2026-10-25 02:30:00","ms":0,"event":"start","version":1})"
        "\n"sv,
        R"({"time":"2026-10-25 01:30:00","ms":0,"event":"start","version":"1"})"
        "\n"sv,
        R"({"time":"2026-10-25 01:30:01","ms":4294967295,"event":"endPanel","finishedGame":true,"score":4294967296,"tokens":0})"
        "\n"sv};
    if (fuzz::Pick(random, 2) == 0) {
        const size_t colon = bytes.find(':', fuzz::Pick(random, bytes.size() + 1));
        if (colon != std::string::npos) bytes.insert(colon + 1, kValues[fuzz::Pick(random, std::size(kValues))]);
        return;
    }
    const size_t lineStart = bytes.rfind('\n', fuzz::Pick(random, bytes.size() + 1));
    bytes.insert(lineStart == std::string::npos ? 0 : lineStart + 1, kLines[fuzz::Pick(random, std::size(kLines))]);
}

}  // namespace

int main(int argc, char** argv) {
    return fuzz::RunMutationFuzzer(argc, argv, fuzz::FuzzedReader{"report reader", &ReadAndRender, &InsertLogPiece});
}
