// libFuzzer entry of one target, chosen by the name VRX_FUZZ_TARGET the build gives.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const vrx::fuzz::Target* const target = vrx::fuzz::find_target(VRX_FUZZ_TARGET);
    if (!target) std::abort();
    if (vrx::fuzz::Finding finding = target->run(std::string_view(reinterpret_cast<const char*>(data), size))) {
        std::fprintf(stderr, "%s: %s\n", VRX_FUZZ_TARGET, finding->c_str());
        std::abort();
    }
    return 0;
}
