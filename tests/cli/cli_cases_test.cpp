// Runs every case of tests/data/cli/*.case through vrx-cli and compares exit status, stdout
// and stderr byte for byte. A case file holds cases like:
//
//   === name
//   args: check --vars 3 -
//   status: 1
//   --- stdin
//   1 3 5
//   --- stdout
//   --- stderr
//   Missing period or
//   insufficient number of functions.
//
// Each block line stands for itself plus "\n"; blank lines at the end of a block only separate
// cases, unless the block is closed by a "--- end" line. Sections left out expect empty output.
// Commands run through the shell in tests/data/cli, so fixture files can be named directly.
// A "run:" line in place of "args:" is a whole shell line, with $VRX_CLI for the program and
// $CASE_DIR for a scratch folder of the case (for files a command writes).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct CliCase {
    std::string name;
    std::string args;
    std::string run;
    int status = 0;
    std::map<std::string, std::string> blocks;  // stdin, stdout, stderr
    std::set<std::string> closed;               // blocks ended by "--- end": kept as written
};

void PrintTo(const CliCase& c, std::ostream* os) { *os << c.name; }

std::vector<CliCase> load_cases() {
    std::vector<CliCase> cases;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(VRX_CLI_CASES))
        if (entry.path().extension() == ".case") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file);
        std::string block;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("=== ", 0) == 0) {
                cases.push_back({file.stem().string() + "_" + line.substr(4), "", "", 0, {}, {}});
                block.clear();
            } else if (cases.empty()) {
                continue;
            } else if (line == "--- end") {
                if (!block.empty()) cases.back().closed.insert(block);
                block.clear();
            } else if (line.rfind("--- ", 0) == 0) {
                block = line.substr(4);
                cases.back().blocks[block];
            } else if (!block.empty()) {
                cases.back().blocks[block] += line + "\n";
            } else if (line.rfind("args: ", 0) == 0) {
                cases.back().args = line.substr(6);
            } else if (line.rfind("run: ", 0) == 0) {
                cases.back().run = line.substr(5);
            } else if (line.rfind("status: ", 0) == 0) {
                cases.back().status = std::stoi(line.substr(8));
            }
        }
    }
    for (CliCase& c : cases) {
        for (auto& [name, text] : c.blocks) {
            if (c.closed.count(name)) continue;
            while (text.size() >= 2 && text.compare(text.size() - 2, 2, "\n\n") == 0) text.pop_back();
            if (text == "\n") text.clear();
        }
    }
    return cases;
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CliCaseTest : public ::testing::TestWithParam<CliCase> {};

TEST_P(CliCaseTest, MatchesGoldenOutput) {
    const CliCase& c = GetParam();
    fs::path dir = fs::temp_directory_path() / ("vrx_cli_" + std::to_string(::getpid()) + "_" + c.name);
    fs::create_directories(dir);
    {
        std::ofstream(dir / "stdin", std::ios::binary) << (c.blocks.count("stdin") ? c.blocks.at("stdin") : "");
    }
    const std::string line = c.run.empty() ? "\"$VRX_CLI\" " + c.args : c.run;
    std::string command = "cd '" VRX_CLI_CASES "' && export VRX_CLI='" VRX_CLI "' CASE_DIR='" + dir.string() +
                          "' && { " + line + "; } <'" + (dir / "stdin").string() + "' >'" + (dir / "stdout").string() +
                          "' 2>'" + (dir / "stderr").string() + "'";
    int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << command;
    EXPECT_EQ(WEXITSTATUS(raw), c.status) << line;
    for (const char* stream : {"stdout", "stderr"}) {
        std::string expected = c.blocks.count(stream) ? c.blocks.at(stream) : "";
        EXPECT_EQ(read_file(dir / stream), expected) << stream << " of: " << line;
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Golden, CliCaseTest, ::testing::ValuesIn(load_cases()),
                         [](const ::testing::TestParamInfo<CliCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
