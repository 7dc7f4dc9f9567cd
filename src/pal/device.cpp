#include "pal/device.h"

namespace vrx {

namespace {

PinNames skinny_dip_pins() {
    PinNames pins;
    pins.fill("NC");
    pins[kGroundPin - 1] = "GND";
    pins[kSupplyPin - 1] = "VCC";
    return pins;
}

}  // namespace

const std::vector<DeviceEntry>& device_table() {
    // Only the 22V10 in its skinny DIP has a pin list; the other entries can never be chosen.
    static const std::vector<DeviceEntry> table{
        {"22V10", {{"Skinny DIP", skinny_dip_pins()}}},
        {"16V8", {{"DIP", std::nullopt}}},
        {"20V8", {}},
    };
    return table;
}

}  // namespace vrx
