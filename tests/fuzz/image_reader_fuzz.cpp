// A mutation fuzzer for the picture reader of vardel-inspect (mutation_fuzzer.h):
//   image_reader_fuzz SECONDS SEED_FOLDER REGRESSION_FOLDER WORK_FILE
#include <cstdint>
#include <iterator>

#include "mutation_fuzzer.h"
#include "platform/files/image_file.h"

int main(int argc, char** argv) {
    using namespace vardel::fuzz;
    return RunMutationFuzzer(
        argc, argv,
        FuzzedReader{"image reader",
                     [](const std::string& workFile) {
                         std::string error;
                         (void)vardel::files::ReadImageFile(workFile, error);
                     },
                     [](std::string& bytes, std::mt19937& random) {
                         // A little-endian field in the headers set to an extreme value.
                         if (bytes.size() < 40) return;
                         const size_t at = 2 + 2 * Pick(random, 19);
                         // 0xFFFFFFF5: a height of -11, rows stored top-down.
                         const uint32_t extremes[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 65535, 16385, 0xFFFFFFF5};
                         const uint32_t value = extremes[Pick(random, std::size(extremes))];
                         for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
                     }});
}
