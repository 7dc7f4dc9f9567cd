#pragma once
// The 22V10: its pins, the fuse-array layout of its output logic macrocells (OLMCs) and the
// columns of the signals that enter the array; and the table of devices the fitter knows.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vrx {

inline constexpr int kPinCount = 24;
inline constexpr int kOlmcCount = 10;
inline constexpr int kRowFuses = 44;
inline constexpr int kArrayRows = 132;          // rows 0..131; row 132 holds the configuration fuses
inline constexpr int kConfigRow = 132;
inline constexpr int kConfigFuses = 20;
inline constexpr int kFuseCount = kArrayRows * kRowFuses + kConfigFuses;  // 5828
inline constexpr int kResetRow = 0;             // asynchronous reset product term
inline constexpr int kPresetRow = 131;          // synchronous preset product term

inline constexpr int kClockPin = 1;
inline constexpr int kPresetPin = 11;           // synchronous preset input when used
inline constexpr int kGroundPin = 12;
inline constexpr int kResetPin = 13;            // asynchronous reset input when used
inline constexpr int kSupplyPin = 24;
inline constexpr int kFirstIoPin = 14;
inline constexpr int kLastIoPin = 23;

constexpr bool is_io_pin(int pin) { return pin >= kFirstIoPin && pin <= kLastIoPin; }

// The OLMC of I/O pin p is number p - 14.
constexpr int olmc_of_pin(int pin) { return pin - kFirstIoPin; }
constexpr int pin_of_olmc(int olmc) { return olmc + kFirstIoPin; }

// Product terms of the OLMC of each I/O pin, pins 14..23.
inline constexpr std::array<int, kOlmcCount> kOlmcTerms{8, 10, 12, 14, 16, 16, 14, 12, 10, 8};
// Its output-enable row; the product-term rows follow it.
inline constexpr std::array<int, kOlmcCount> kOlmcFirstRow{122, 111, 98, 83, 66, 49, 34, 21, 10, 1};

// Column of the true signal of a pin that enters the array (its complement is the next
// column); -1 for GND and VCC.
constexpr int pin_column(int pin) {
    constexpr std::array<int, kPinCount + 1> columns{-1, 0,  4,  8,  12, 16, 20, 24, 28, 32, 36, 40, -1,
                                                     42, 38, 34, 30, 26, 22, 18, 14, 10, 6,  2,  -1};
    return pin >= 1 && pin <= kPinCount ? columns[static_cast<std::size_t>(pin)] : -1;
}

// The device table: devices, their packages and each package's pin names.
using PinNames = std::array<std::string, kPinCount>;  // pin p at index p - 1

struct PackageEntry {
    std::string name;
    std::optional<PinNames> pins;
};
struct DeviceEntry {
    std::string name;
    std::vector<PackageEntry> packages;
};

const std::vector<DeviceEntry>& device_table();

inline constexpr std::string_view kDefaultDevice = "22V10";
inline constexpr std::string_view kDefaultPackage = "Skinny DIP";

}  // namespace vrx
