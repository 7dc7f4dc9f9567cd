#include "setup/free_space.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

namespace vrx::setup {

namespace fs = std::filesystem;

namespace {

// The nearest folder of `path` that exists: a destination is made only after the check.
fs::path existing_ancestor(fs::path path) {
    std::error_code error;
    while (!fs::exists(path, error) && path.has_relative_path()) path = path.parent_path();
    return path;
}

// The folder where the file system of `path` is mounted: the last ancestor on the same device.
std::string mount_point(const fs::path& path) {
    struct stat self {};
    if (::stat(path.c_str(), &self) != 0) return path.string();
    fs::path mount = path;
    for (fs::path parent = path.parent_path(); parent != mount; parent = parent.parent_path()) {
        struct stat above {};
        if (::stat(parent.c_str(), &above) != 0 || above.st_dev != self.st_dev) break;
        mount = parent;
    }
    return mount.string();
}

}  // namespace

std::uint64_t kilobytes(std::uint64_t blocks, std::uint64_t blockSize) {
    return blocks / 1024 * blockSize + blocks % 1024 * blockSize / 1024;
}

std::optional<DriveSpace> FileSystemSpace::space_for(const fs::path& destination) {
    fs::path existing = existing_ancestor(destination.lexically_normal());
    struct statvfs info {};
    if (::statvfs(existing.c_str(), &info) != 0) return std::nullopt;
    return DriveSpace{mount_point(existing), kilobytes(info.f_bavail, info.f_frsize)};
}

}  // namespace vrx::setup
