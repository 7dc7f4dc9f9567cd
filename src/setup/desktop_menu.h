#pragma once
// The program-group service of a freedesktop desktop: a group is a menu folder (a .directory
// entry and a merged .menu file), an item a .desktop entry of the user's applications.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "setup/program_group.h"

namespace vrx::setup {

struct XdgDirs {
    std::filesystem::path dataHome;    // $XDG_DATA_HOME, or ~/.local/share
    std::filesystem::path configHome;  // $XDG_CONFIG_HOME, or ~/.config
    // Nothing when neither the variables nor HOME name a folder.
    static std::optional<XdgDirs> from_environment();
};

class DesktopMenu final : public ProgramGroupService {
public:
    explicit DesktopMenu(std::optional<XdgDirs> dirs) : dirs_(std::move(dirs)) {}

    bool connect() override;
    bool create_group(const std::string& name) override;
    bool replace_item(const std::string& title) override;
    bool add_item(const std::filesystem::path& program, const std::string& title, const std::filesystem::path& icon,
                  int iconIndex) override;
    void disconnect() override {}
    bool add_command_item(const std::vector<std::string>& command, const std::string& title,
                          const std::filesystem::path& icon) override;
    std::vector<std::filesystem::path> written_files() const override { return written_; }

    // The folders its menu entries and menu folders are written to.
    static std::vector<std::filesystem::path> menu_folders(const XdgDirs& dirs);

    // Where the entry of an item of the current group is written.
    std::filesystem::path entry_path(std::string_view title) const;
    std::filesystem::path menu_path() const;
    std::filesystem::path directory_path() const;

private:
    std::filesystem::path applications() const { return dirs_->dataHome / "applications"; }
    std::string category() const;
    bool write(const std::filesystem::path& path, const std::string& text);

    std::optional<XdgDirs> dirs_;
    std::string group_;
    std::string groupId_;
    std::vector<std::filesystem::path> written_;
};

// The text of a .desktop entry that starts `program` with an optional file argument.
std::string desktop_entry_text(const std::filesystem::path& program, std::string_view title,
                               const std::filesystem::path& icon, std::string_view category);
// The same for a command line: the program and its arguments, each quoted.
std::string desktop_command_entry_text(const std::vector<std::string>& command, std::string_view title,
                                       const std::filesystem::path& icon, std::string_view category);

// A name made of lower-case letters, digits and '-', usable as part of a file name.
std::string desktop_id(std::string_view text);

}  // namespace vrx::setup
