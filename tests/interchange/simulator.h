#pragma once
// Runs Icarus Verilog on generated files for the interchange tests.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace vrx::test {

inline bool have_program(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Output of a shell command (stdout and stderr) and its exit status.
struct RunResult {
    int status = -1;
    std::string output;
};

inline RunResult run_command(const std::string& command) {
    RunResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, got);
    result.status = pclose(pipe);
    return result;
}

// A fresh folder for one test's files, removed with everything in it at the end.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / ("vrx-interchange-" + std::to_string(getpid()) + "-" + name)) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void write_file(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Compiles the files with iverilog (Verilog-2005) and runs the simulation; the compiler's
// complaints or the simulation's output.
inline RunResult simulate(const std::filesystem::path& folder, const std::string& files) {
    const std::string sim = (folder / "sim.vvp").string();
    RunResult compiled = run_command("cd '" + folder.string() + "' && iverilog -g2005 -Wall -o '" + sim + "' " + files);
    if (compiled.status != 0) return compiled;
    return run_command("vvp -n '" + sim + "'");
}

}  // namespace vrx::test
