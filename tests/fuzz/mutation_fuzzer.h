#pragma once
// The mutation fuzzers' common part, run under the sanitizers:
//   FUZZER SECONDS SEED_FOLDER REGRESSION_FOLDER WORK_FILE
// Replays every file of REGRESSION_FOLDER, then mutates the seeds (bit flips, byte writes,
// cuts, splices, inserted bytes, and the reader's own mutation) for SECONDS. Each input is
// written to WORK_FILE before the reader reads it from there, so the input of a crash
// survives it. A reader reports a broken promise by aborting.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace vardel::fuzz {

// A number in 0..n-1 (0 when n is 0).
inline size_t Pick(std::mt19937& random, size_t n) {
    return n == 0 ? size_t{0} : std::uniform_int_distribution<size_t>(0, n - 1)(random);
}

struct FuzzedReader {
    const char* name;  // for the closing line
    std::function<void(const std::string& workFile)> read;
    // Changes the input in a way that matters to this reader's format.
    std::function<void(std::string& bytes, std::mt19937& random)> formatMutation;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string Mutate(std::string bytes, const std::vector<std::string>& seeds, const FuzzedReader& reader,
                          std::mt19937& random) {
    const int rounds = 1 + static_cast<int>(Pick(random, 4));
    for (int round = 0; round < rounds; ++round) {
        switch (Pick(random, 6)) {
            case 0:
                if (!bytes.empty()) bytes[Pick(random, bytes.size())] ^= static_cast<char>(1 << Pick(random, 8));
                break;
            case 1:
                if (!bytes.empty()) bytes[Pick(random, bytes.size())] = static_cast<char>(Pick(random, 256));
                break;
            case 2: bytes.resize(Pick(random, bytes.size() + 1)); break;
            case 3: {
                const std::string& other = seeds[Pick(random, seeds.size())];
                bytes += other.substr(Pick(random, other.size() + 1));
                break;
            }
            case 4: reader.formatMutation(bytes, random); break;
            default:
                bytes.insert(Pick(random, bytes.size() + 1), Pick(random, 16), static_cast<char>(Pick(random, 256)));
                break;
        }
    }
    return bytes;
}

inline int RunMutationFuzzer(int argc, char** argv, const FuzzedReader& reader) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s SECONDS SEED_FOLDER REGRESSION_FOLDER WORK_FILE\n", argv[0]);
        return 2;
    }
    const double seconds = std::stod(argv[1]);
    const std::string workFile = argv[4];
    const auto tryInput = [&](const std::string& bytes) {
        std::ofstream(workFile, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        reader.read(workFile);
    };
    std::vector<std::string> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(argv[2])) seeds.push_back(ReadBytes(entry.path()));
    size_t replayed = 0;
    if (std::filesystem::exists(argv[3])) {
        for (const auto& entry : std::filesystem::directory_iterator(argv[3])) {
            tryInput(ReadBytes(entry.path()));
            ++replayed;
        }
    }
    if (seeds.empty()) return 2;

    std::mt19937 random(20261212);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    size_t runs = 0;
    while (std::chrono::steady_clock::now() < end) {
        tryInput(Mutate(seeds[runs % seeds.size()], seeds, reader, random));
        ++runs;
    }
    std::printf("%s fuzz: %zu regression inputs, %zu mutated inputs, no crash\n", reader.name, replayed, runs);
    return 0;
}

}  // namespace vardel::fuzz
