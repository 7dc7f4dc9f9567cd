// Any text read by vrx-cli espresso's PLA reader gives a PLA or a message. A small PLA is
// minimized by the strong Espresso, whose result must equal the file on its care set; any PLA
// read writes back as a PLA that reads with the same shape.

#include "fuzz_targets.h"
#include "minimize/strong/espresso.h"
#include "minimize/strong/pla.h"

namespace vrx::fuzz {

Finding minimize_wide_pla(std::string_view data) {
    wide::PlaRead read = wide::read_pla(data);
    if (!read.pla) return read.error.empty() ? Finding("a refused PLA has no message") : std::nullopt;
    const wide::Pla& pla = *read.pla;
    wide::PlaRead again = wide::read_pla(wide::write_pla(pla, pla.on));
    if (!again.pla) return "a written PLA does not read back: " + again.error;
    if (again.pla->inputs != pla.inputs || again.pla->outputs != pla.outputs)
        return std::string("a written PLA reads back with another shape");
    // Small functions only, so that every run stays well within a second.
    if (pla.inputs > 8 || pla.outputs > 4 || pla.on.size() + pla.dont_care.size() + pla.off.size() > 32)
        return std::nullopt;
    const wide::Cubes result = wide::espresso_strong(pla.layout(), pla.on, wide::dont_cares(pla),
                                                     pla.has_off_set() ? &pla.off : nullptr);
    std::string problem;
    if (!wide::equal_on_care_set(pla, result, problem)) return "the strong Espresso's result differs: " + problem;
    return std::nullopt;
}

}  // namespace vrx::fuzz
