#include "cli/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <sstream>

#include "app/file_io.h"
#include "cli/latin1_text.h"

namespace vrx::cli {

namespace {

std::string cannot_read(const std::string& path, int error) {
    return "cannot read " + path + ": " + std::strerror(error);
}

// Opens the path for reading; a directory is refused (reading one gives no bytes on some
// systems, which would pass for an empty file).
int open_for_reading(const std::string& path, std::string& error) {
    if (is_unfinished_save_name(path)) {
        error = "cannot read " + path + ": it is the temporary file of a save that did not finish, not a document";
        return -1;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = cannot_read(path, errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        error = cannot_read(path, S_ISDIR(info.st_mode) ? EISDIR : errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string with_line_ends(std::string_view text, std::string_view end) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += end;
        } else if (text[i] == '\n') {
            out += end;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

InputBytes read_input_file(const std::string& path) {
    if (path == "-") {
        std::ostringstream buffer;
        buffer << std::cin.rdbuf();
        return {std::move(buffer).str(), {}};
    }
    std::string error;
    const int fd = open_for_reading(path, error);
    if (fd < 0) return {std::nullopt, error};
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = cannot_read(path, errno);
            ::close(fd);
            return {std::nullopt, error};
        }
        if (got == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return {std::move(bytes), {}};
}

std::optional<std::string> latin1_from_utf8_file(std::string_view bytes, const std::string& path, std::string& error) {
    std::optional<std::string> text = utf8_to_latin1(bytes);
    if (text) return text;
    std::size_t line = 1;
    for (std::size_t start = 0; start < bytes.size(); ++line) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        if (!utf8_to_latin1(bytes.substr(start, end - start))) break;
        start = end + 1;
    }
    error = "cannot read " + path + ": line " + std::to_string(line) + " is not UTF-8 text of Latin-1 characters";
    return std::nullopt;
}

std::optional<std::string> unreadable_reason(const std::string& path) {
    std::string error;
    const int fd = open_for_reading(path, error);
    if (fd < 0) return error;
    ::close(fd);
    return std::nullopt;
}

std::string crlf_line_ends(std::string_view text) { return with_line_ends(text, "\r\n"); }

std::string lf_line_ends(std::string_view text) { return with_line_ends(text, "\n"); }

}  // namespace vrx::cli
