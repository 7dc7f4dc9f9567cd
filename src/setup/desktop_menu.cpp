#include "setup/desktop_menu.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "setup/install_steps.h"

namespace vrx::setup {

namespace fs = std::filesystem;

namespace {

// A string value of a desktop entry: backslashes and control characters escaped.
std::string escape_value(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    if (out.starts_with(' ')) out.replace(0, 1, "\\s");
    return out;
}

// One argument of an Exec line: always quoted, with the characters the quoting reserves escaped
// and '%' doubled, since Exec expands field codes.
std::string exec_argument(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        if (c == '%') out += '%';
        out += c;
    }
    return out + '"';
}

std::string xml_text(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

bool is_image(const fs::path& path) {
    std::string ext = path.extension().string();
    std::ranges::transform(ext, ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".png" || ext == ".svg" || ext == ".xpm";
}

std::optional<fs::path> absolute_env(const char* name) {
    const char* value = std::getenv(name);
    if (value && *value && fs::path(value).is_absolute()) return fs::path(value);
    return std::nullopt;
}

}  // namespace

std::optional<XdgDirs> XdgDirs::from_environment() {
    auto data = absolute_env("XDG_DATA_HOME");
    auto config = absolute_env("XDG_CONFIG_HOME");
    auto home = absolute_env("HOME");
    if ((!data || !config) && !home) return std::nullopt;
    return XdgDirs{data ? *data : *home / ".local/share", config ? *config : *home / ".config"};
}

std::string desktop_id(std::string_view text) {
    std::string id;
    for (unsigned char c : text) {
        if (std::isalnum(c) && c < 0x80) id += static_cast<char>(std::tolower(c));
        else if (!id.empty() && id.back() != '-') id += '-';
    }
    while (!id.empty() && id.back() == '-') id.pop_back();
    return id.empty() ? "program" : id;
}

namespace {

std::string entry_text(const std::string& exec, std::string_view title, const fs::path& icon, std::string_view category) {
    std::string text = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
    text += "Name=" + escape_value(title) + "\n";
    text += "Exec=" + escape_value(exec) + "\n";
    if (is_image(icon)) text += "Icon=" + escape_value(icon.string()) + "\n";
    text += "Terminal=false\n";
    text += "Categories=" + std::string(category) + ";\n";
    return text;
}

}  // namespace

std::string desktop_entry_text(const fs::path& program, std::string_view title, const fs::path& icon,
                               std::string_view category) {
    return entry_text(exec_argument(program.string()) + " %f", title, icon, category);
}

std::string desktop_command_entry_text(const std::vector<std::string>& command, std::string_view title,
                                       const fs::path& icon, std::string_view category) {
    std::string exec;
    for (const std::string& part : command) exec += (exec.empty() ? "" : " ") + exec_argument(part);
    return entry_text(exec, title, icon, category);
}

std::vector<fs::path> DesktopMenu::menu_folders(const XdgDirs& dirs) {
    return {dirs.dataHome / "applications", dirs.dataHome / "desktop-directories",
            dirs.configHome / "menus" / "applications-merged"};
}

bool DesktopMenu::write(const fs::path& path, const std::string& text) {
    if (!write_text_file(path, text)) return false;
    if (std::find(written_.begin(), written_.end(), path) == written_.end()) written_.push_back(path);
    return true;
}

bool DesktopMenu::connect() {
    if (!dirs_) return false;
    std::error_code error;
    for (const fs::path& dir : menu_folders(*dirs_)) {
        fs::create_directories(dir, error);
        if (!fs::is_directory(dir, error)) return false;
    }
    return true;
}

std::string DesktopMenu::category() const { return "X-Setup-" + groupId_; }

fs::path DesktopMenu::entry_path(std::string_view title) const {
    return applications() / (groupId_ + "-" + desktop_id(title) + ".desktop");
}
fs::path DesktopMenu::menu_path() const {
    return dirs_->configHome / "menus" / "applications-merged" / (groupId_ + ".menu");
}
fs::path DesktopMenu::directory_path() const {
    return dirs_->dataHome / "desktop-directories" / (groupId_ + ".directory");
}

bool DesktopMenu::create_group(const std::string& name) {
    group_ = name;
    groupId_ = desktop_id(name);
    const std::string menu =
        // A menu that merges into the desktop's Applications menu; readers need no document type line.
        "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n"
        "    <Name>" + xml_text(name) + "</Name>\n"
        "    <Directory>" + groupId_ + ".directory</Directory>\n"
        "    <Include>\n      <Category>" + category() + "</Category>\n    </Include>\n"
        "  </Menu>\n</Menu>\n";
    return write(directory_path(), "[Desktop Entry]\nType=Directory\nName=" + escape_value(name) + "\n") &&
           write(menu_path(), menu);
}

bool DesktopMenu::replace_item(const std::string& title) {
    std::error_code error;
    fs::remove(entry_path(title), error);
    return !error;
}

bool DesktopMenu::add_item(const fs::path& program, const std::string& title, const fs::path& icon, int) {
    // A freedesktop icon is an image file; the index picks an icon inside a program file elsewhere.
    return write(entry_path(title), desktop_entry_text(program, title, icon, category()));
}

bool DesktopMenu::add_command_item(const std::vector<std::string>& command, const std::string& title,
                                   const fs::path& icon) {
    if (!dirs_ || groupId_.empty() || command.empty()) return false;
    return replace_item(title) && write(entry_path(title), desktop_command_entry_text(command, title, icon, category()));
}

}  // namespace vrx::setup
