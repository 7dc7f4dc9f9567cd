#pragma once
// The byte conventions of .vlx documents: little-endian integers, archive texts (length in
// 1, 1+2 or 1+2+4 bytes, then the bytes), archive counts (16 bits, or 0xFFFF and 32 bits),
// archive text lists (a count, then each text) and edit texts (a 32-bit length, then the
// bytes).
//
// ArchiveReader is bounded: every count and length is checked against the bytes that are
// left before anything is allocated. Its first failure is kept; after it every read answers
// zero or empty without moving, so a caller may read a whole record and check once.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vrx {

class ArchiveWriter {
public:
    void u8(std::uint8_t value);
    void u16(std::uint16_t value);
    void u32(std::uint32_t value);
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void byte_char(char value) { u8(static_cast<std::uint8_t>(value)); }
    void count(std::size_t value);
    void text(std::string_view value);
    void text_list(const std::vector<std::string>& values);
    void edit_text(std::string_view value);

    // False when a text or count was too long for its length field; the bytes are then
    // incomplete and must not be saved.
    bool ok() const { return ok_; }
    const std::string& bytes() const { return bytes_; }
    std::string take() { return std::move(bytes_); }

private:
    bool fits_u32(std::size_t value);

    std::string bytes_;
    bool ok_ = true;
};

class ArchiveReader {
public:
    explicit ArchiveReader(std::string_view bytes) : bytes_(bytes) {}

    // Each read names what it reads; the name goes into the message of a failure.
    std::uint8_t u8(std::string_view what);
    std::uint16_t u16(std::string_view what);
    std::uint32_t u32(std::string_view what);
    std::int32_t i32(std::string_view what) { return static_cast<std::int32_t>(u32(what)); }
    char byte_char(std::string_view what) { return static_cast<char>(u8(what)); }
    // An archive count of items that each take at least min_item_size bytes.
    std::uint32_t count(std::string_view what, std::size_t min_item_size);
    std::string text(std::string_view what);
    std::vector<std::string> text_list(std::string_view what);
    std::string edit_text(std::string_view what);

    // Records a failure found by the caller (an impossible value); the first one stays.
    void fail(std::string message);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t remaining() const { return ok() ? bytes_.size() - pos_ : 0; }
    std::size_t position() const { return pos_; }

private:
    bool take(std::size_t size, std::string_view what);
    std::uint64_t little_endian(std::size_t size);

    std::string_view bytes_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace vrx
