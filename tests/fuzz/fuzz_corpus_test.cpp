// Every input the fuzzers once found a fault with (tests/data/fuzz/<target>/) runs through its
// target again: no finding, and under the sanitizer build no crash, leak or undefined
// behaviour.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz_targets.h"

namespace vrx::fuzz {

void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(VRX_TEST_DATA) / "fuzz";

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(FuzzCorpus, EveryFolderNamesATarget) {
    for (const fs::directory_entry& folder : fs::directory_iterator(kCorpus))
        EXPECT_NE(find_target(folder.path().filename().string()), nullptr) << folder.path();
}

class FuzzCorpus : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzCorpus, FindsNothingInItsCorpus) {
    const fs::path folder = kCorpus / std::string(GetParam().name);
    if (!fs::is_directory(folder)) GTEST_SKIP() << "no corpus for " << GetParam().name;
    for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
        const Finding finding = GetParam().run(read_bytes(file.path()));
        EXPECT_EQ(finding, std::nullopt) << file.path();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTarget, FuzzCorpus, ::testing::ValuesIn(targets().begin(), targets().end()),
                         [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vrx::fuzz
