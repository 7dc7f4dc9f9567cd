/*
 * Fetches the bytes of a path or of stdin and prepares their text for a document. Named paths are
 * opened through open_for_reading alone, so unreadable_reason and read_input_file refuse the same
 * paths in the same words. The caller chains the steps: the bytes first, then the change to
 * Latin-1, then the line ends. Errors are returned as text and nothing is printed here.
 */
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
#include "interchange/utf8_text.h"

namespace vrx::cli {

namespace {

std::string cannot_read(const std::string& path, int error) {
    return "cannot read " + path + ": " + std::strerror(error);
}

// Opens the path for reading; a directory is refused (reading one gives no bytes on some
// systems, which would pass for an empty file).
int open_for_reading(const std::string& path, std::string& error) {
    // The name alone decides, before the open, so such a path is refused whether or not it exists.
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
        // For a directory fstat succeeds and leaves no error in errno, so EISDIR is given by hand.
        // The text is built before ::close, which may change errno.
        error = cannot_read(path, S_ISDIR(info.st_mode) ? EISDIR : errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

// One pass in which CR LF counts as a single end: with "\n" as end, "a\r\nb\rc\n\n" becomes
// "a\nb\nc\n\n", and the empty line is kept.
std::string with_line_ends(std::string_view text, std::string_view end) {
    std::string out;
    // Room for one more byte in 16: 1600 bytes holding 100 LF ends fit in 1700 as CR LF. Text with
    // shorter lines just makes the string grow.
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

std::string without_mark(std::string bytes) {
    // The difference in size is the length of the mark: 12 bytes with a mark leave 9, so 3 are
    // erased; without a mark it is 0.
    bytes.erase(0, bytes.size() - without_byte_order_mark(bytes).size());
    return bytes;
}

}  // namespace

// A UTF-8 byte order mark at the start of a file (spreadsheets write one) is dropped here, for
// every command that reads text; the same bytes anywhere else are text.
InputBytes read_input_file(const std::string& path) {
    if (path == "-") {
        std::ostringstream buffer;
        buffer << std::cin.rdbuf();
        // Empty stdin gives an empty text, not an error.
        return {without_mark(std::move(buffer).str()), {}};
    }
    std::string error;
    const int fd = open_for_reading(path, error);
    if (fd < 0) return {std::nullopt, error};
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        // A signal that interrupts the read is no failure; the same chunk is asked for again.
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
    return {without_mark(std::move(bytes)), {}};
}

std::optional<std::string> latin1_from_utf8_file(std::string_view bytes, const std::string& path, std::string& error) {
    FileText text = latin1_file_text(bytes);
    if (!text.text)
        error = "cannot read " + path + ": line " + std::to_string(text.bad_line) + " is not UTF-8 text of Latin-1 characters";
    return std::move(text.text);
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
