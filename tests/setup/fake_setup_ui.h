#pragma once
// Stand-ins for the setup program's windows, the free-space figure and the desktop shell.

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "setup/free_space.h"
#include "setup/program_group.h"
#include "setup/setup_run.h"

namespace vrx::setup::test {

namespace fs = std::filesystem;

// Answers the Welcome window from a queue (empty: Cancel) and records every message.
class FakeSetupUi final : public SetupFrontEnd {
public:
    std::optional<std::string> ask_destination(const std::string& caption, const std::string& proposed) override {
        captions.push_back(caption);
        proposals.push_back(proposed);
        if (destinations.empty()) return std::nullopt;
        std::string next = destinations.front();
        destinations.pop_front();
        return next;
    }
    void show_message(const std::string& text) override { messages.push_back(text); }
    void open_status(const std::string&) override { statusOpen = true; }
    void close_status() override { statusOpen = false; }
    void set_busy(bool) override {}
    void set_operation(const std::string& text) override { operations.push_back(text); }
    void set_item(const std::string& text) override { items.push_back(text); }
    void set_range(int range) override { ranges.push_back(range); }
    void set_position(int position) override {
        positions.push_back(position);
        if (onPosition) onPosition(position);
    }
    void handle_pending() override {}
    bool cancelled() const override { return cancel; }

    std::deque<std::string> destinations;
    std::vector<std::string> captions, proposals, messages, operations, items;
    std::vector<int> ranges, positions;
    std::function<void(int)> onPosition;
    bool cancel = false;
    bool statusOpen = false;
};

// A drive of a fixed free figure for every destination below `lowFolder`, plenty elsewhere.
class FakeSpace final : public FreeSpaceProbe {
public:
    std::optional<DriveSpace> space_for(const fs::path& destination) override {
        asked.push_back(destination);
        if (!lowFolder.empty() && destination.string().starts_with(lowFolder.string())) return DriveSpace{"/low", lowKb};
        return DriveSpace{"/", 1u << 30};
    }
    fs::path lowFolder;
    std::uint64_t lowKb = 0;
    std::vector<fs::path> asked;
};

// Records the requests, in the program manager's own command forms.
class RecordingGroups final : public ProgramGroupService {
public:
    bool connect() override { return answers; }
    bool create_group(const std::string& name) override { return sent("[CreateGroup(" + name + ")]"); }
    bool replace_item(const std::string& title) override { return sent("[ReplaceItem(" + title + ")]"); }
    bool add_item(const fs::path& program, const std::string& title, const fs::path& icon, int index) override {
        return sent("[AddItem(" + program.string() + "," + title + "," + icon.string() + "," + std::to_string(index) +
                    ")]");
    }
    void disconnect() override { disconnected = true; }

    bool answers = true;
    bool disconnected = false;
    std::vector<std::string> requests;

private:
    bool sent(std::string request) {
        requests.push_back(std::move(request));
        return true;
    }
};

inline void write_file(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh folder below the system's temporary folder, removed at the end.
class TempDir {
public:
    TempDir() {
        path_ = fs::temp_directory_path() / ("vrx-setup-" + std::to_string(::getpid()) + "-" + std::to_string(next()++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code error;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(path_, error);
    }
    const fs::path& path() const { return path_; }

private:
    static int& next() {
        static int counter = 0;
        return counter;
    }
    fs::path path_;
};

}  // namespace vrx::setup::test
