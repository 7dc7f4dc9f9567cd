/*
 * Picks the simplifier from the routine option: CS_espres for Espresso routines, CS_pi_pet for all
 * others.
 */
#include "minimize/espresso/cs_espres.h"
#include "minimize/chart/cs_pi_pet.h"
#include "minimize/simplify.h"

namespace vrx {

std::unique_ptr<CSimplify> create_simplifier(const SimplifyOptions& options)
{
    if (is_espresso(options.routine))
        return std::make_unique<CS_espres>(options);
    return std::make_unique<CS_pi_pet>(options);
}

}  // namespace vrx
