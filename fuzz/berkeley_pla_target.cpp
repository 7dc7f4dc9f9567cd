// Any text read as a Berkeley PLA file gives a PLA or a message; a PLA written back reads
// as the same on-set, don't-care set and names.

#include "fuzz_targets.h"
#include "input/berkeley_pla.h"

namespace vrx::fuzz {

Finding read_berkeley_pla_round_trip(std::string_view data) {
    PlaReadResult read = read_berkeley_pla(data);
    if (!read.pla) return std::nullopt;
    const BerkeleyPla& pla = *read.pla;
    const std::string written = write_berkeley_pla(pla, pla.on, pla.dont_care);
    PlaReadResult again = read_berkeley_pla(written);
    if (!again.pla) return "a written PLA does not read back: " + again.error;
    if (!(again.pla->on == pla.on)) return std::string("the on-set reads back changed");
    if (!(again.pla->dont_care == pla.dont_care)) return std::string("the don't-care set reads back changed");
    if (again.pla->input_names != pla.input_names || again.pla->output_names != pla.output_names)
        return std::string("the names read back changed");
    return std::nullopt;
}

}  // namespace vrx::fuzz
