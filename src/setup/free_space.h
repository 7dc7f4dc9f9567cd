#pragma once
// The free space of the drive a destination lies on. An interface, so tests can name any figure.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vrx::setup {

struct DriveSpace {
    std::string drive;          // how the drive is named to the user: its mount point
    std::uint64_t freeKb = 0;   // kilobytes available to the user
};

class FreeSpaceProbe {
public:
    virtual ~FreeSpaceProbe() = default;
    // The drive holding `destination`, which need not exist yet; nothing when it cannot be asked.
    virtual std::optional<DriveSpace> space_for(const std::filesystem::path& destination) = 0;
};

// Asks the file system.
class FileSystemSpace final : public FreeSpaceProbe {
public:
    std::optional<DriveSpace> space_for(const std::filesystem::path& destination) override;
};

// Kilobytes in `blocks` blocks of `blockSize` bytes, without overflow.
std::uint64_t kilobytes(std::uint64_t blocks, std::uint64_t blockSize);

}  // namespace vrx::setup
