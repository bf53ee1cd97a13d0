// A mutation fuzzer for the picture reader of vardel-inspect, run under the sanitizers:
//   image_reader_fuzz SECONDS SEED_FOLDER REGRESSION_FOLDER WORK_FILE
// Replays every file of REGRESSION_FOLDER, then mutates the seeds (bit flips, byte
// writes, cuts, splices, header fields set to extreme values) for SECONDS. Each input is
// written to WORK_FILE before it is read, so the input of a crash survives it.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/files/image_file.h"

namespace {

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Try(const std::string& bytes, const std::string& workFile) {
    std::ofstream(workFile, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::string error;
    (void)vardel::files::ReadImageFile(workFile, error);
}

std::string Mutate(std::string bytes, const std::vector<std::string>& seeds, std::mt19937& random) {
    const auto pick = [&](size_t n) { return n == 0 ? size_t{0} : std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    const int rounds = 1 + static_cast<int>(pick(4));
    for (int round = 0; round < rounds; ++round) {
        switch (pick(6)) {
            case 0:
                if (!bytes.empty()) bytes[pick(bytes.size())] ^= static_cast<char>(1 << pick(8));
                break;
            case 1:
                if (!bytes.empty()) bytes[pick(bytes.size())] = static_cast<char>(pick(256));
                break;
            case 2: bytes.resize(pick(bytes.size() + 1)); break;
            case 3: {
                const std::string& other = seeds[pick(seeds.size())];
                bytes += other.substr(pick(other.size() + 1));
                break;
            }
            case 4:
                // A little-endian field in the headers set to an extreme value.
                if (bytes.size() >= 40) {
                    const size_t at = 2 + 2 * pick(19);
                    const uint32_t extremes[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 65535, 16385};
                    const uint32_t value = extremes[pick(std::size(extremes))];
                    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
                }
                break;
            default: bytes.insert(pick(bytes.size() + 1), pick(16), static_cast<char>(pick(256))); break;
        }
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: image_reader_fuzz SECONDS SEED_FOLDER REGRESSION_FOLDER WORK_FILE\n");
        return 2;
    }
    const double seconds = std::stod(argv[1]);
    const std::string workFile = argv[4];
    std::vector<std::string> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(argv[2])) seeds.push_back(ReadBytes(entry.path()));
    size_t replayed = 0;
    if (std::filesystem::exists(argv[3])) {
        for (const auto& entry : std::filesystem::directory_iterator(argv[3])) {
            Try(ReadBytes(entry.path()), workFile);
            ++replayed;
        }
    }
    if (seeds.empty()) return 2;

    std::mt19937 random(20261212);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    size_t runs = 0;
    while (std::chrono::steady_clock::now() < end) {
        Try(Mutate(seeds[runs % seeds.size()], seeds, random), workFile);
        ++runs;
    }
    std::printf("image reader fuzz: %zu regression inputs, %zu mutated inputs, no crash\n", replayed, runs);
    return 0;
}
