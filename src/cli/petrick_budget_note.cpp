#include "cli/petrick_budget_note.h"

#include <ostream>

#include "cli/cli.h"
#include "minimize/chart/petrick.h"

namespace vrx::cli {

void forget_petrick_budget_note() { take_petrick_budget_exceeded(); }

void print_petrick_budget_note(Context& context) {
    if (const auto at_least = take_petrick_budget_exceeded())
        context.err << "vrx-cli: a function has at least " << *at_least << " minimal solutions, more than the "
                    << kPetrickProductBudget << " Petrick keeps; --routine petrick5 lists the first five\n";
}

}  // namespace vrx::cli
