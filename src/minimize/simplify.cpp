/*
 * Holds the steps shared by the simplifiers: taking in the document's settings, running the
 * minimization and keeping its result, and warning about large problems. begin must succeed before
 * the counts and masks mean anything, since confirm_problem_size and the derived class read them
 * afterwards.
 */
#include "minimize/simplify.h"

#include <new>

#include "base/messages.h"
#include "base/prompter.h"
#include "base/stop_flag.h"

namespace vrx {

bool CSimplify::begin(const IntakeSetup& setup)
{
    // Functions and variables are each held as bits of a 32-bit mask, hence the limit of 32.
    // Refusing here leaves the earlier settings unchanged.
    if (setup.functions < 1 || setup.functions > 32 || setup.variables < 1 || setup.variables > 32)
        return false;
    document_kind_ = static_cast<DocKind>(setup.document_kind);
    functions_ = setup.functions;
    variables_ = setup.variables;
    function_mask_ = full_mask(functions_);
    variable_mask_ = full_mask(variables_);
    state_variables_ = setup.state_variables;
    format_ = setup.format;
    rest_ = setup.rest;
    current_function_ = 0;
    current_list_ = TermListKind::One;
    thread_result_ = 0;
    // Comes last so that the derived class can already read the new counts and masks while it
    // resets itself.
    return prepare();
}

bool CSimplify::run(StopFlag& stop, Prompter& prompter)
{
    thread_result_ = minimize(stop, prompter) ? 1 : 0;
    return thread_result_ != 0;
}

int simplification_worker(CSimplify* simplifier, StopFlag& stop, Prompter& prompter)
{
    if (simplifier == nullptr)
        return -1;
    return simplifier->run(stop, prompter) ? 1 : 0;
}

bool confirm_problem_size(const CSimplify& simplifier, Prompter& prompter)
{
    int variables = simplifier.variables();
    if (simplifier.document_kind() == DocKind::StateTable)
        variables += simplifier.state_variables();

    // Petrick routines pass without a warning. A State Table with 8 inputs and 3 state variables
    // counts as 11 and triggers the PI chart question.
    const Routine routine = simplifier.options().routine;
    std::string text;
    if (routine == Routine::PiChart && variables >= 11)
        text = format_message(message_text(msg::NotRecommendedTryEspresso), {"PIChart", "10"});
    else if (is_espresso(routine) && variables >= 30)
        text = format_message(message_text(msg::NotRecommendedCancel), {"Espresso", "29"});
    else
        return true;

    // Yes means giving up the run, while the default No carries on after one more notice.
    if (prompter.ask(Prompt{text, Buttons::YesNo, Icon::Question, {}, Answer::No}) == Answer::Yes)
        return false;
    prompter.ask(Prompt{"Contiune at your own risk!", Buttons::Ok, Icon::Warning, {}, Answer::Ok});
    return true;
}

}  // namespace vrx
