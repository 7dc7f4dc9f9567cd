/*
 * Encodes numbers, counts and texts as bytes, low byte first, and decodes them again. Counts and
 * text lengths use a short field where they fit, with its top values reserved as marks that a
 * wider field follows. The writer records a size beyond 32 bits in ok_ and skips that item; the
 * reader keeps its first error, and later reads then return zero or empty without moving the
 * position.
 */
#include "storage/archive.h"

#include <limits>

namespace vrx {

namespace {

constexpr std::uint8_t kLongText = 0xFF;     // the length follows in a wider field
constexpr std::uint16_t kLongCount = 0xFFFF;  // the count or length follows in 32 bits
constexpr std::uint16_t kWideText = 0xFFFE;   // marks 16-bit characters; never written here

}  // namespace

// ---- writing ----

void ArchiveWriter::u8(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); }

// 0x1234 is written as 34 12; u32 builds on this with its low half first.
void ArchiveWriter::u16(std::uint16_t value) {
    u8(static_cast<std::uint8_t>(value & 0xFF));
    u8(static_cast<std::uint8_t>(value >> 8));
}

void ArchiveWriter::u32(std::uint32_t value) {
    u16(static_cast<std::uint16_t>(value & 0xFFFF));
    u16(static_cast<std::uint16_t>(value >> 16));
}

// On failure the callers write nothing, which leaves a gap in the layout, so bytes written with
// ok_ false are not a usable archive.
bool ArchiveWriter::fits_u32(std::size_t value) {
    if (value <= std::numeric_limits<std::uint32_t>::max()) return true;
    ok_ = false;
    return false;
}

void ArchiveWriter::count(std::size_t value) {
    if (!fits_u32(value)) return;
    // 65534 still fits in two bytes; 65535 is the mark itself and so takes FF FF and then four
    // bytes.
    if (value < kLongCount) {
        u16(static_cast<std::uint16_t>(value));
    } else {
        u16(kLongCount);
        u32(static_cast<std::uint32_t>(value));
    }
}

// A length of 254 takes one byte and 255 takes FF, FF 00. The 16-bit form ends at 65533, because
// 65534 there would read as the wide-character mark.
void ArchiveWriter::text(std::string_view value) {
    if (!fits_u32(value.size())) return;
    if (value.size() < kLongText) {
        u8(static_cast<std::uint8_t>(value.size()));
    } else if (value.size() < kWideText) {
        u8(kLongText);
        u16(static_cast<std::uint16_t>(value.size()));
    } else {
        u8(kLongText);
        u16(kLongCount);
        u32(static_cast<std::uint32_t>(value.size()));
    }
    bytes_.append(value);
}

void ArchiveWriter::text_list(const std::vector<std::string>& values) {
    count(values.size());
    for (const auto& value : values) text(value);
}

// The length is a plain 32-bit field without short forms, so this pairs with the reader's
// edit_text and not with text.
void ArchiveWriter::edit_text(std::string_view value) {
    if (!fits_u32(value.size())) return;
    u32(static_cast<std::uint32_t>(value.size()));
    bytes_.append(value);
}

// ---- reading ----

void ArchiveReader::fail(std::string message) {
    // Only the first message is kept; it names the place where the damage was met.
    if (ok()) error_ = std::move(message);
}

bool ArchiveReader::take(std::size_t size, std::string_view what) {
    if (!ok()) return false;
    // Compared with the bytes left, since pos_ + size could overflow for a huge stored length.
    if (size > bytes_.size() - pos_) {
        fail("The file ends inside the " + std::string(what) + ".");
        return false;
    }
    return true;
}

// Callers must have passed take for the same size. The cast to unsigned char keeps a byte such as
// 0x80 from being sign-extended over the higher bytes.
std::uint64_t ArchiveReader::little_endian(std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
    pos_ += size;
    return value;
}

std::uint8_t ArchiveReader::u8(std::string_view what) {
    return take(1, what) ? static_cast<std::uint8_t>(little_endian(1)) : 0;
}

std::uint16_t ArchiveReader::u16(std::string_view what) {
    return take(2, what) ? static_cast<std::uint16_t>(little_endian(2)) : 0;
}

std::uint32_t ArchiveReader::u32(std::string_view what) {
    return take(4, what) ? static_cast<std::uint32_t>(little_endian(4)) : 0;
}

// With 10 bytes left and 8 per item, 10 / 8 allows 1, so a count of 2 fails. A min_item_size of 0
// turns this bound off.
std::uint32_t ArchiveReader::count(std::string_view what, std::size_t min_item_size) {
    std::uint32_t value = u16(what);
    if (value == kLongCount) value = u32(what);
    if (!ok()) return 0;
    // Every item needs at least min_item_size bytes, so a count the rest of the file cannot
    // hold is damage, found before anything is reserved for it.
    if (min_item_size > 0 && value > remaining() / min_item_size) {
        fail("The " + std::string(what) + " has an impossible count (" + std::to_string(value) + ").");
        return 0;
    }
    return value;
}

std::string ArchiveReader::text(std::string_view what) {
    std::uint32_t length = u8(what);
    if (length == kLongText) {
        length = u16(what);
        if (length == kWideText) {
            fail("The " + std::string(what) + " is stored in an unsupported wide-character form.");
            return {};
        }
        if (length == kLongCount) length = u32(what);
    }
    // Tested before the string is built, so a damaged length allocates nothing.
    if (!take(length, what)) return {};
    std::string value(bytes_.substr(pos_, length));
    pos_ += length;
    return value;
}

std::vector<std::string> ArchiveReader::text_list(std::string_view what) {
    std::uint32_t n = count(what, 1);  // an archive text takes at least its length byte
    std::vector<std::string> values;
    // The count is no larger than the bytes left, which bounds this reservation.
    values.reserve(n);
    for (std::uint32_t i = 0; i < n && ok(); ++i) values.push_back(text(what));
    // A failed list comes back empty, not cut short.
    if (!ok()) values.clear();
    return values;
}

std::string ArchiveReader::edit_text(std::string_view what) {
    std::uint32_t length = u32(what);
    if (!take(length, what)) return {};
    std::string value(bytes_.substr(pos_, length));
    pos_ += length;
    return value;
}

}  // namespace vrx
