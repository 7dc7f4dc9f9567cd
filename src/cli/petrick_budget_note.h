#pragma once
// The line vrx-cli adds on stderr when Petrick ended a run because a function has more minimal
// solutions than it keeps: the run itself fails as on an allocation failure, which says nothing
// of the reason.

namespace vrx::cli {

struct Context;

// Forgets a reason left from an earlier run; call before the run.
void forget_petrick_budget_note();
// After a failed run: prints the line when that was the reason.
void print_petrick_budget_note(Context& context);

}  // namespace vrx::cli
