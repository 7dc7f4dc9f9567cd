#include "app/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace vrx {

namespace {

constexpr std::string_view kPartialSuffix = ".partial";

// The temporary file of the save in progress, where a signal handler can reach it: a fixed
// buffer and a lock-free flag are all such a handler may touch.
char unfinished_path[4096];
std::atomic<bool> unfinished{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void track_unfinished(const std::string& path) {
    if (path.size() >= sizeof unfinished_path) return;
    std::memcpy(unfinished_path, path.c_str(), path.size() + 1);
    unfinished.store(true);
}

void untrack_unfinished() { unfinished.store(false); }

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

std::optional<std::string> not_a_regular_file(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return std::nullopt;
    if (S_ISDIR(info.st_mode)) return "a folder";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device";
    if (S_ISFIFO(info.st_mode)) return "a FIFO";
    if (S_ISSOCK(info.st_mode)) return "a socket";
    return "not a file";
}

bool is_unfinished_save_name(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    // "." + NAME + "." + six characters of mkstemps + ".partial"
    constexpr std::size_t kMarks = 1 + 1 + 6;
    return name.size() > kMarks + kPartialSuffix.size() && name.front() == '.' && name.ends_with(kPartialSuffix) &&
           name[name.size() - kPartialSuffix.size() - 7] == '.';
}

void remove_unfinished_save() noexcept {
    if (unfinished.load()) ::unlink(unfinished_path);
}

bool save_in_progress() noexcept { return unfinished.load(); }

namespace {

extern "C" void remove_and_end(int number) {
    remove_unfinished_save();
    ::signal(number, SIG_DFL);
    ::raise(number);
}

}  // namespace

void remove_unfinished_save_on_end_signals() {
    for (int number : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current {};
        if (::sigaction(number, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = remove_and_end;
        sigemptyset(&action.sa_mask);
        ::sigaction(number, &action, nullptr);
    }
}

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
    if (auto kind = not_a_regular_file(path)) return {false, failed + "it is " + *kind + ", not a regular file."};
    const std::string target = through_links(path);
    std::string temp_name = (std::filesystem::path(folder_of(target)) /
                             ("." + std::filesystem::path(target).filename().string() + ".XXXXXX" +
                              std::string(kPartialSuffix)))
                                .string();
    std::vector<char> temp(temp_name.begin(), temp_name.end());
    temp.push_back('\0');
    int fd = ::mkstemps(temp.data(), static_cast<int>(kPartialSuffix.size()));
    if (fd < 0) return {false, failed + reason(errno) + "."};
    const std::string temp_path(temp.data());
    track_unfinished(temp_path);

    auto abandon = [&](const std::string& why) {
        ::close(fd);
        ::unlink(temp_path.c_str());
        untrack_unfinished();
        return SaveResult{false, failed + why + "."};
    };
    errno = 0;
    if (!write(fd)) return abandon(errno ? reason(errno) : std::string("the document could not be written"));
    if (::fchmod(fd, target_mode(target)) != 0) return abandon(reason(errno));
    if (::fsync(fd) != 0) return abandon(reason(errno));
    if (::close(fd) != 0) {
        int error = errno;
        ::unlink(temp_path.c_str());
        untrack_unfinished();
        return {false, failed + reason(error) + "."};
    }
    if (::rename(temp_path.c_str(), target.c_str()) != 0) {
        int error = errno;
        ::unlink(temp_path.c_str());
        untrack_unfinished();
        return {false, failed + reason(error) + "."};
    }
    untrack_unfinished();
    sync_folder(folder_of(target));
    return {true, {}};
}

SaveResult save_file_atomically(const std::string& path, std::string_view bytes) {
    return save_file_atomically(path, [bytes](int fd) { return write_all(fd, bytes); });
}

}  // namespace vrx
