#include "app/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace vrx {

namespace {

std::string reason(int error_number) { return std::strerror(error_number); }

std::string folder_of(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// The permissions the saved file gets: those of the file it replaces, else the usual ones
// of a new file.
mode_t target_mode(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void sync_folder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);  // best effort: the rename is already done
    ::close(fd);
}

// The file a path leads to through symbolic links (up to 40 of them, as the system follows):
// saving replaces that file and keeps the links, as editors do.
std::string through_links(const std::string& path) {
    std::filesystem::path target = path;
    std::error_code ec;
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(target, ec); ++hops) {
        std::filesystem::path next = std::filesystem::read_symlink(target, ec);
        if (ec) break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target.string();
}

}  // namespace

FileReadResult read_whole_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return {std::nullopt, "Cannot open the file " + path + ": " + reason(errno) + "."};
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad()) return {std::nullopt, "Cannot read the file " + path + "."};
    return {std::move(content).str(), {}};
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

SaveResult save_file_atomically(const std::string& path, const std::function<bool(int fd)>& write) {
    const std::string failed = "Cannot save the file " + path + ": ";
    const std::string target = through_links(path);
    std::string temp_name = (std::filesystem::path(folder_of(target)) /
                             ("." + std::filesystem::path(target).filename().string() + ".XXXXXX"))
                                .string();
    std::vector<char> temp(temp_name.begin(), temp_name.end());
    temp.push_back('\0');
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return {false, failed + reason(errno) + "."};
    const std::string temp_path(temp.data());

    auto abandon = [&](const std::string& why) {
        ::close(fd);
        ::unlink(temp_path.c_str());
        return SaveResult{false, failed + why + "."};
    };
    errno = 0;
    if (!write(fd)) return abandon(errno ? reason(errno) : std::string("the document could not be written"));
    if (::fchmod(fd, target_mode(target)) != 0) return abandon(reason(errno));
    if (::fsync(fd) != 0) return abandon(reason(errno));
    if (::close(fd) != 0) {
        int error = errno;
        ::unlink(temp_path.c_str());
        return {false, failed + reason(error) + "."};
    }
    if (::rename(temp_path.c_str(), target.c_str()) != 0) {
        int error = errno;
        ::unlink(temp_path.c_str());
        return {false, failed + reason(error) + "."};
    }
    sync_folder(folder_of(target));
    return {true, {}};
}

SaveResult save_file_atomically(const std::string& path, std::string_view bytes) {
    return save_file_atomically(path, [bytes](int fd) { return write_all(fd, bytes); });
}

}  // namespace vrx
