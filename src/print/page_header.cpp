#include "print/page_header.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>

namespace vrx {

std::string format_time(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    std::array<char, 128> buffer{};
    const std::size_t length = std::strftime(buffer.data(), buffer.size(), "%c", &local);
    return std::string(buffer.data(), length);
}

PageHeader page_header(std::time_t modified, bool tutorial) {
    std::string left(kProductLine);
    if (tutorial) left += "  VUV";
    return {left, "Modified: " + format_time(modified)};
}

std::optional<std::time_t> file_modified_time(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return std::nullopt;
    return info.st_mtime;
}

PageHeader file_page_header(const std::string& path, bool tutorial) {
    return page_header(file_modified_time(path).value_or(std::time(nullptr)), tutorial);
}

std::string document_name(DocKind kind) {
    // The document names are the new-file names with underscores for blanks.
    std::string name(kind_name(kind));
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

std::string title_line(DocKind kind, std::string_view title) {
    return "*** " + document_name(kind) + ": " + std::string(title);
}

std::string page_number_text(int page) { return "Page " + std::to_string(page); }

std::string page_footer_text(int page, int total) {
    if (total < 2) return {};
    return "Page " + std::to_string(page) + " of " + std::to_string(total);
}

}  // namespace vrx
