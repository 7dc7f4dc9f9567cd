/*
 * Reads SETUP.INF into a SetupInf. read_inf_file fetches the text; parse_setup_inf walks its
 * lines, keeps the current section and hands each content line to a LineReader, which fills the
 * SetupInf it refers to. The first line that cannot be held ends the parsing with its number and
 * the reason. Unknown sections and unknown [Application] keys are ignored instead. SetupInf::dir
 * and file_named later look up the entries read here.
 */
#include "setup/setup_inf.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <new>
#include <sstream>

#include "setup/setup_strings.h"

namespace vrx::setup {

namespace {

enum class Section { None, Application, Disks, Dirs, Files, PmInfo };

std::string_view trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool same_text(std::string_view a, std::string_view b) {
    // Taken as unsigned char because tolower is undefined for negative values, which a plain char
    // above 0x7F can have.
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// Digit by digit up to the first non-digit; a number above 16 bits stays at the largest one
// rather than wrapping round to a small figure.
std::uint16_t read_number(std::string_view text) {
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        // Limiting at each digit also keeps the product from overflowing on long input. "70000"
        // gives 65535, "12ab" gives 12, and text without a leading digit gives 0.
        value = std::min(value * 10 + static_cast<unsigned>(c - '0'), 0xFFFFu);
    }
    return static_cast<std::uint16_t>(value);
}

std::vector<std::string_view> split_fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        std::size_t comma = line.find(',', start);
        // Empty fields are kept so that positions hold: "a,,b" gives three fields. There is no
        // quoting, so a comma cannot be part of a field. The views point into the line and last no
        // longer than its text.
        fields.push_back(trim(line.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

Section section_named(std::string_view name) {
    if (same_text(name, "Application")) return Section::Application;
    if (same_text(name, "Disks")) return Section::Disks;
    if (same_text(name, "Dirs")) return Section::Dirs;
    if (same_text(name, "Files")) return Section::Files;
    if (same_text(name, "PM Info")) return Section::PmInfo;
    // Also where lines of an unknown section end up: LineReader passes them over without a
    // problem.
    return Section::None;
}

std::string truncated(std::string_view text, std::size_t limit) { return std::string(text.substr(0, limit)); }

// Reads the lines of one section into `inf`; answers why a line cannot be held, or "".
class LineReader {
public:
    // Holds a reference, so the SetupInf must outlive the reader.
    explicit LineReader(SetupInf& inf) : inf_(inf) {}

    std::string read(Section section, std::string_view line) {
        switch (section) {
        case Section::Application: return application(line);
        // Each entry is appended even if its number was used before; SetupInf::dir then finds the
        // first.
        case Section::Disks: return numbered(line, [&](std::uint16_t n, std::string_view text) {
                inf_.disks.push_back({n, std::string(text)});
            });
        case Section::Dirs: return numbered(line, [&](std::uint16_t n, std::string_view text) {
                inf_.dirs.push_back({n, std::string(text)});
            });
        case Section::Files: return file(line);
        case Section::PmInfo: return program_item(line);
        case Section::None: break;
        }
        return {};
    }

private:
    std::string application(std::string_view line) {
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return {};
        std::string_view key = trim(line.substr(0, equals));
        std::string_view value = trim(line.substr(equals + 1));
        if (same_text(key, "AppName")) inf_.appName = value;
        else if (same_text(key, "DefDir")) inf_.defDir = value;
        else if (same_text(key, "SpaceNeeded")) inf_.spaceNeeded = read_number(value);
        else if (same_text(key, "DefPMGroup")) {
            // The group name follows the first comma: "X.GRP, My Tools" gives "My Tools". Without
            // a comma the whole value is the name.
            std::size_t comma = value.find(',');
            inf_.pmGroup = comma == std::string_view::npos ? value : trim(value.substr(comma + 1));
        }
        return {};
    }

    template <typename Add>
    std::string numbered(std::string_view line, Add add) {
        std::size_t equals = line.find('=');
        std::string_view key = trim(line.substr(0, equals));
        // Only the first character has to be a digit, as read_number stops at the first other one:
        // "3x=BIN" is taken as number 3.
        if (equals == std::string_view::npos || key.empty() || !std::isdigit(static_cast<unsigned char>(key.front())))
            return "the line must have the form number=text.";
        add(read_number(key), trim(line.substr(equals + 1)));
        return {};
    }

    std::string file(std::string_view line) {
        auto fields = split_fields(line);
        // The fields are title, file, directory, disk and skip mark, as in "Editor, EDIT.EXE, 2,
        // 1, Y". The last two may be left out.
        if (fields.size() < 3 || fields[1].empty() || fields[2].empty())
            return "a [Files] line needs a title, a file name and a directory number.";
        // Too long a title is merely cut below, but a cut file name would name a different file,
        // so it is refused.
        if (fields[1].size() > kFileNameMax) return "the file name is longer than 209 characters.";
        FileEntry entry;
        entry.title = truncated(fields[0], kFileTitleMax);
        entry.file = fields[1];
        entry.dir = read_number(fields[2]);
        if (fields.size() > 3 && !fields[3].empty()) entry.disk = read_number(fields[3]);
        entry.skip = fields.size() > 4 && (fields[4].starts_with('Y') || fields[4].starts_with('y'));
        inf_.files.push_back(std::move(entry));
        return {};
    }

    std::string program_item(std::string_view line) {
        auto fields = split_fields(line);
        // The fields are program file, title, icon file and icon number. The last two are
        // optional; an absent icon file stays empty, which add_program_item takes as a request for
        // the program's own.
        if (fields.size() < 2 || fields[0].empty() || fields[1].empty())
            return "a [PM Info] line needs a program file and a title.";
        if (fields[0].size() > kItemFileMax || (fields.size() > 2 && fields[2].size() > kItemFileMax))
            return "the file name is longer than 200 characters.";
        ProgramItem item;
        item.file = fields[0];
        item.title = truncated(fields[1], kItemTitleMax);
        if (fields.size() > 2) item.iconFile = fields[2];
        if (fields.size() > 3) item.iconIndex = read_number(fields[3]);
        inf_.pmItems.push_back(std::move(item));
        return {};
    }

    SetupInf& inf_;
};

}  // namespace

const DirEntry* SetupInf::dir(std::uint16_t number) const {
    // The pointer leads into the vector and is valid only until dirs changes; the same holds for
    // file_named and files.
    auto it = std::ranges::find(dirs, number, &DirEntry::number);
    return it == dirs.end() ? nullptr : &*it;
}

const FileEntry* SetupInf::file_named(std::string_view name) const {
    // Compares the whole name as written, folder parts included, but without regard to case.
    // Callers build paths from the entry found, so its spelling is used on a disk that does tell
    // case apart.
    auto it = std::ranges::find_if(files, [&](const FileEntry& entry) { return same_text(entry.file, name); });
    return it == files.end() ? nullptr : &*it;
}

std::variant<SetupInf, InfProblem> parse_setup_inf(std::string_view text) {
    SetupInf inf;
    LineReader reader(inf);
    Section section = Section::None;
    int lineNumber = 0;
    for (std::size_t start = 0; start < text.size();) {
        // A last line without a newline ends at the end of the text; start then lies past it and
        // the loop stops.
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = trim(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            // Without a ']' the length becomes huge and substr takes the rest of the line, so
            // "[Files" still opens the section.
            std::string_view name = line.substr(1, line.find(']') - 1);
            // Everything after [End] is ignored, damaged lines included.
            if (same_text(trim(name), "End")) break;
            section = section_named(trim(name));
            continue;
        }
        std::string problem = reader.read(section, line);
        if (!problem.empty()) return InfProblem{fill(kDamagedLine, {std::to_string(lineNumber), problem})};
    }
    return inf;
}

std::variant<InfText, InfReadError> read_inf_file(const std::filesystem::path& path) {
    std::error_code error;
    // On Linux a directory can be opened as a stream and fails only when read, so it is ruled out
    // first.
    if (std::filesystem::is_directory(path, error)) return InfReadError::NotFound;
    std::ifstream in(path, std::ios::binary);
    if (!in) return InfReadError::NotFound;
    try {
        InfText result;
        std::ostringstream text;
        text << in.rdbuf();
        result.text = std::move(text).str();
        if (in.bad()) result.errorCode = errno;
        return result;
    } catch (const std::bad_alloc&) {
        return InfReadError::NoMemory;
    }
}

}  // namespace vrx::setup
