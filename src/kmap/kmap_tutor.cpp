// The tutorial mode of a Karnaugh map: the student enters a map, loops and types the
// essential prime implicants, then the remaining implicants of a minimum solution, and each
// step is judged against the map's own minimization.

#include <algorithm>
#include <string>

#include "base/prompter.h"
#include "kmap/ckmap.h"
#include "kmap/kmap_messages.h"
#include "terms/bits.h"

namespace vrx {

using namespace kmap_text;

namespace {

bool contains_term(const std::vector<ChartTerm>& terms, const CKMapLoop& loop)
{
    return std::any_of(terms.begin(), terms.end(), [&](const ChartTerm& term) { return loop.matches(term); });
}

// Every loop of `loops` is one of the product's implicants.
bool product_holds(const std::vector<ChartTerm>& product, const std::vector<CKMapLoop>& loops)
{
    // An empty loop list fits each product, so before the first remaining loop is drawn hint() and
    // show_solution() follow the first product.
    return std::all_of(loops.begin(), loops.end(), [&](const CKMapLoop& loop) { return contains_term(product, loop); });
}

// Every implicant of the product is among the loops.
bool product_drawn(const std::vector<ChartTerm>& product, const std::vector<CKMapLoop>& loops)
{
    // An empty product counts as drawn, since there is nothing in it to look for.
    return std::all_of(product.begin(), product.end(), [&](const ChartTerm& term) {
        return std::any_of(loops.begin(), loops.end(), [&](const CKMapLoop& loop) { return loop.matches(term); });
    });
}

}  // namespace

// The lists are filled when the EnterMap step ends and emptied by enter_tutorial(); until they are
// filled, no loop is essential or prime.
bool CKMap::is_essential(const CKMapLoop& loop) const { return contains_term(tutor_lists_.essentials, loop); }

bool CKMap::is_prime(const CKMapLoop& loop) const { return contains_term(tutor_lists_.primes, loop); }

namespace {

// Passes every prompt on and counts the messages that are not the final verdict.
class MistakeCounter final : public Prompter {
public:
    explicit MistakeCounter(Prompter& inner) : inner_(inner) {}
    Answer ask(const Prompt& prompt) override
    {
        if (prompt.text != kTutorCorrect)
            ++messages;
        return inner_.ask(prompt);
    }
    // A beep is passed on uncounted, so an action that only beeps costs the student no try.
    void beep() override { inner_.beep(); }
    int messages = 0;

private:
    Prompter& inner_;
};

// The index of a step in the log, or none for the states that are no step.
std::optional<std::size_t> step_index(TutorState state)
{
    // The range test and the subtraction both lean on the order of TutorState: a state put in
    // between would shift the indexes of the mistakes log.
    if (state < TutorState::EnterMap || state > TutorState::TypeRemaining)
        return std::nullopt;
    return static_cast<std::size_t>(state) - 1;
}

constexpr int kTriesBeforeSolution = 3;

}  // namespace

// Runs one action of the student and books how it went. The old marks and note go first, so that
// those the action sets are still there afterwards. A changed state counts as progress and
// restarts the tries; an unchanged state with at least one counted message is a failed try.
template <typename Action>
void CKMap::judged(Prompter& prompter, Action&& action)
{
    marks_ = {};
    note_.clear();
    const TutorState before = tutor_state_;
    MistakeCounter counter(prompter);
    action(static_cast<Prompter&>(counter));
    if (tutor_state_ != before)
        tries_ = 0;
    const std::optional<std::size_t> step = step_index(before);
    if (counter.messages == 0 || !step || tutor_state_ != before)
        return;
    // The log takes every message, tries_ only the action: one action with two messages adds 2 to
    // the mistakes and 1 to the tries. Both belong to the step the action began in.
    log_.mistakes[*step] += counter.messages;
    // After three failed tries of one step the student sees where the step leads.
    if (++tries_ >= kTriesBeforeSolution && hint_enabled()) {
        // show_solution() replaces all marks, so the cells that explain the mistake are saved here
        // and put back after it. tries_ is not reset, so a fourth failure of the same step shows
        // the solution again.
        const TutorMarks why = marks_;
        show_solution();
        note_ = "Three tries on this step: a minimum solution is outlined. " + note_;
        marks_.cells = why.cells;
    }
}

// Counted afresh from the loops on the map, so the number goes up again when an essential loop is
// removed.
int CKMap::essentials_left() const
{
    const auto& loops = map_.loops();
    return static_cast<int>(std::count_if(tutor_lists_.essentials.begin(), tutor_lists_.essentials.end(), [&](const ChartTerm& e) {
        return std::none_of(loops.begin(), loops.end(), [&](const CKMapLoop& l) { return l.matches(e); });
    }));
}

// In EnterMap the map is not minimized yet, so there is nothing to base a hint or a solution on.
bool CKMap::hint_enabled() const
{
    return tutor_state_ >= TutorState::LoopEssentials && tutor_state_ <= TutorState::TypeRemaining;
}

std::string CKMap::tutor_status() const
{
    if (!tutorial_on())
        return {};
    std::string status;
    if (hint_enabled())
        status = "Essential prime implicants left: " + std::to_string(essentials_left());
    if (!note_.empty())
        status += (status.empty() ? "" : "   ") + note_;
    return status;
}

// A hint does not run through judged(): it is logged as a hint, but adds no mistake and no try. It
// replaces the marks and the note of the last judgement.
void CKMap::hint()
{
    if (!hint_enabled())
        return;
    ++log_.hints;
    marks_ = {};
    const NameList& variables = names_.names(names_list::Variables);
    const EquationForm form = tutor_options_.form;
    const auto drawn = [&](const ChartTerm& term) {
        const auto& loops = map_.loops();
        return std::any_of(loops.begin(), loops.end(), [&](const CKMapLoop& l) { return l.matches(term); });
    };
    switch (tutor_state_) {
    case TutorState::LoopEssentials: {
        const auto next = std::find_if(tutor_lists_.essentials.begin(), tutor_lists_.essentials.end(),
                                       [&](const ChartTerm& e) { return !drawn(e); });
        // With no essentials at all, next is end() as well, so the empty list has to be told apart
        // first. Only the last branch may dereference next.
        if (tutor_lists_.essentials.empty()) {
            note_ = "Hint: this map has no essential prime implicant; press F12.";
        } else if (next == tutor_lists_.essentials.end()) {
            note_ = "Hint: every essential prime implicant is looped; press F12.";
        } else {
            // One cell is enough for the hint, so just the first is marked; the list is tested
            // before front() is read.
            const std::vector<int> alone = distinguishing_cells(*next, tutor_lists_.primes, to_cover(), map_.variables());
            if (!alone.empty())
                marks_.cells.push_back(alone.front());
            note_ = "Hint: only one prime implicant covers the marked cell; loop it.";
        }
        return;
    }
    case TutorState::LoopRemaining: {
        const auto& products = tutor_lists_.products;
        // There can be several minimum solutions, and the hint follows the first that agrees with
        // the loops drawn so far. With the products {P, Q} and {P, R} and R already drawn, the
        // second one fits and P is outlined.
        const auto fits = std::find_if(products.begin(), products.end(),
                                       [&](const auto& p) { return product_holds(p, remaining_); });
        if (fits == products.end()) {
            note_ = "Hint: remove the loops that belong to no minimum solution.";
            return;
        }
        const auto next = std::find_if(fits->begin(), fits->end(), [&](const ChartTerm& t) { return !drawn(t); });
        if (next == fits->end()) {
            note_ = "Hint: the loops make a minimum solution; press F12.";
            return;
        }
        marks_.loops.push_back(*next);
        note_ = "Hint: loop the outlined prime implicant.";
        return;
    }
    case TutorState::TypeEssentials:
    case TutorState::TypeRemaining: {
        // The typed equation needs a term for each loop on the map, essentials included, so the
        // hint reads out all loops and not just the newest.
        std::vector<ChartTerm> terms;
        for (const CKMapLoop& loop : map_.loops())
            terms.push_back(loop.term());
        marks_.loops = terms;
        note_ = terms.empty() || constant_function_ ? "Hint: type the function's value, 1 or 0."
                                                    : "Hint: the outlined loops read " + solution_text(terms, form, function_name(), variables);
        return;
    }
    case TutorState::Off:
    case TutorState::EnterMap:
    case TutorState::Finished:
        return;
    }
}

void CKMap::show_solution()
{
    if (!hint_enabled())
        return;
    // Logged both when the solution is asked for directly and when judged() brings it up after
    // failed tries.
    log_.solution_shown = true;
    std::vector<ChartTerm> solution = tutor_lists_.essentials;
    // The product the student's remaining loops belong to, when there is one.
    const auto& products = tutor_lists_.products;
    // The student's own choice among the minimum solutions is kept: the first product that
    // contains all remaining loops drawn so far completes the outline.
    const auto fits = std::find_if(products.begin(), products.end(), [&](const auto& p) { return product_holds(p, remaining_); });
    if (fits != products.end())
        solution.insert(solution.end(), fits->begin(), fits->end());
    marks_ = {};
    marks_.loops = solution;
    note_ = "A minimum solution: " +
            solution_text(solution, tutor_options_.form, function_name(), names_.names(names_list::Variables));
}

bool CKMap::tutorial_would_discard_work() const
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::string equation = pane_;
    std::erase_if(equation, blank);
    // The text "F = " that enter_tutorial() puts in the pane becomes "F=" without its blanks and
    // equals this one, so an untouched pane does not count as work. A single loop on the map does.
    std::string started = function_name() + "=";
    std::erase_if(started, blank);
    return !map_.loops().empty() || (!equation.empty() && equation != started);
}

// Starts from nothing left over: lists, remaining loops, tries and log of an earlier run would
// otherwise be used to judge the new map. The pane receives the left side of the equation and
// stays locked while the map is entered.
void CKMap::enter_tutorial(const TutorialOptions& options)
{
    tutor_options_ = options;
    tutor_state_ = TutorState::EnterMap;
    constant_function_ = false;
    tutor_lists_ = MapMinimum{};
    remaining_.clear();
    marks_ = {};
    note_.clear();
    log_ = {};
    tries_ = 0;
    solved_ = false;
    set_tool(KMapTool::PlotOnes);
    map_.clear_loops();
    map_.clear_selection();
    pane_ = function_name() + " = ";
    pane_editable_ = false;
}

// solved_, log_, the pane and the loops are left alone, so the result can still be read after the
// tutorial has ended.
void CKMap::exit_tutorial()
{
    tutor_state_ = TutorState::Off;
    constant_function_ = false;
    remaining_.clear();
    marks_ = {};
    note_.clear();
    pane_editable_ = false;
}

std::vector<std::string> CKMap::prompt_lines() const
{
    const bool each_term = tutor_options_.input == TutorialInput::EachTerm;
    switch (tutor_state_) {
    case TutorState::EnterMap:
        return {"Enter a new map!", "(Hit F12 when finished)"};
    case TutorState::LoopEssentials:
        if (tutor_lists_.essentials.empty())
            return {"This map has no essential ", "prime implicant! ", "(Hit F12 to go on)"};
        return {"Loop an essential prime implicant! ", "(Hit Enter)", "(Hit F12 when finished)"};
    case TutorState::LoopRemaining:
        return {"Loop a remaining term ", "for minimum solution! ", "(Hit Enter)", "(Hit F12 when finished)"};
    case TutorState::TypeEssentials:
    case TutorState::TypeRemaining: {
        // A constant function has no selected term to type, so it is tested before the input mode.
        std::string first = constant_function_ ? "Type in function value! "
                            : each_term        ? "Type in the selected term! "
                                               : "Type in all selected terms! ";
        return {first, each_term ? "(Hit Enter)" : "(Hit F12 when finished)"};
    }
    case TutorState::Off:
    case TutorState::Finished:
        break;
    }
    return {};
}

// The state is Finished only while the message is shown; exit_tutorial() then turns it to Off.
// solved_ is what remains to tell a finished tutorial from one that was left early.
void CKMap::finish_tutorial(Prompter& prompter)
{
    tutor_state_ = TutorState::Finished;
    solved_ = true;
    if (pane_.empty() || pane_.back() != '.')
        pane_ += '.';
    prompter.show(std::string(kTutorCorrect));
    exit_tutorial();
}

// Asks only whether some product is fully drawn. Surplus loops need no test here, because
// judge_new_loop() admits a remaining loop only if all of them still fit into one product.
bool CKMap::remaining_complete() const
{
    if (tutor_lists_.products.empty())
        return true;
    return std::any_of(tutor_lists_.products.begin(), tutor_lists_.products.end(),
                       [&](const std::vector<ChartTerm>& product) { return product_drawn(product, remaining_); });
}

// Matches the terms in the pane one to one with the loops on the map. With `partial` a loop may
// still lack its term, but a term without a loop is refused either way. The loop or term at fault
// goes into marks_, where the student sees it outlined.
bool CKMap::typed_terms_check(bool partial, Prompter& prompter)
{
    const EquationForm form = tutor_options_.form;
    std::optional<TypedEquation> equation = read_equation(pane_, form, names_, map_.variables(), prompter);
    if (!equation)
        return false;
    std::vector<ChartTerm> terms = equation->terms;
    // A constant that covers the whole map, 1 in Sum-of-Products or 0 in Product-of-Sums form,
    // becomes a term with all variables in its mask and is matched with a loop like the others.
    // The opposite constant adds no term and is compared with the map's values at the end.
    const bool sop = form == EquationForm::SumOfProducts;
    if (equation->constant && *equation->constant == sop)
        terms.push_back(ChartTerm{full_mask(map_.variables()), 0, 0, 0});

    // Each term can serve one loop only. Two equal terms for a single loop leave the second one
    // unused, and the search after this loop refuses it.
    std::vector<bool> used(terms.size());
    for (const CKMapLoop& loop : map_.loops()) {
        bool matched = false;
        for (std::size_t i = 0; i < terms.size() && !matched; ++i) {
            if (!used[i] && loop.matches(terms[i])) {
                used[i] = true;
                matched = true;
            }
        }
        if (!matched && !partial) {
            marks_.loops.push_back(loop.term());  // the first loop without its term
            prompter.show(std::string(kTermsNotLoops));
            return false;
        }
    }
    if (const auto unused = std::find(used.begin(), used.end(), false); unused != used.end()) {
        marks_.loops.push_back(terms[static_cast<std::size_t>(unused - used.begin())]);  // the first term without a loop
        prompter.show(std::string(kTermsNotLoops));
        return false;
    }
    if (equation->constant && *equation->constant != sop) {
        // 1 in Product-of-Sums form wants no '0' on the map; 0 in Sum-of-Products no '1'.
        if (map_.has_value(sop ? CellValue::One : CellValue::Zero)) {
            prompter.show(std::string(kTermsNotData));
            return false;
        }
    }
    return true;
}

void CKMap::judged_loop(Prompter& prompter)
{
    judged(prompter, [&](Prompter& counted) { tutorial_loop(counted); });
}

// The wrapper lets end_step_judged() return from any branch and still have its messages counted
// and a solution shown after repeated failures.
void CKMap::end_step(StopFlag& stop, Prompter& prompter)
{
    judged(prompter, [&](Prompter& counted) { end_step_judged(stop, counted); });
}

// Ends the current step or shows why it cannot end yet. A branch that refuses returns with
// tutor_state_ unchanged, which is how judged() recognizes a failed try; a message shown together
// with a change of state would not be logged as a mistake.
void CKMap::end_step_judged(StopFlag& stop, Prompter& prompter)
{
    const bool each_term = tutor_options_.input == TutorialInput::EachTerm;
    switch (tutor_state_) {
    case TutorState::EnterMap: {
        if (!map_.complete(prompter))
            return;
        // The lists are stored only once the minimization has delivered a result; otherwise the
        // student stays in EnterMap. From here on the later steps are judged against these lists,
        // which are not computed again.
        std::optional<MapMinimum> lists = minimize_map(map_, tutor_options_.form, stop, prompter);
        if (!lists)
            return;
        tutor_lists_ = std::move(*lists);
        tutor_state_ = TutorState::LoopEssentials;
        set_tool(KMapTool::Loop);
        return;
    }
    case TutorState::LoopEssentials: {
        // Tested in both directions: first that no loop is other than essential, then that no
        // essential is without its loop.
        for (const CKMapLoop& loop : map_.loops()) {
            if (!contains_term(tutor_lists_.essentials, loop)) {
                marks_.loops.push_back(loop.term());
                prompter.show(std::string(kLoopsNotEssential));
                return;
            }
        }
        for (const ChartTerm& essential : tutor_lists_.essentials) {
            const auto& loops = map_.loops();
            if (std::none_of(loops.begin(), loops.end(), [&](const CKMapLoop& l) { return l.matches(essential); })) {
                prompter.show(std::string(kNotAllEssentials));
                return;
            }
        }
        // What follows depends on the input mode and on what there is to type. With EachTerm the
        // essential terms are already in the pane and are checked at once; otherwise a typing step
        // comes first. A function with neither essentials nor a remaining product is constant,
        // such as a map without a '1' in Sum-of-Products form, and its value is asked for.
        const bool essentials = !tutor_lists_.essentials.empty();
        if (each_term) {
            if (essentials && !typed_terms_check(false, prompter))
                return;
            if (remaining_product_exists()) {
                tutor_state_ = TutorState::LoopRemaining;
            } else if (essentials) {
                finish_tutorial(prompter);
            } else {
                // Not TypeEssentials: with EachTerm, Enter would lead from there back to
                // LoopEssentials, and ending that step would ask for the value once more. From
                // TypeRemaining, Enter leads to LoopRemaining, where the tutorial can finish.
                tutor_state_ = TutorState::TypeRemaining;
                constant_function_ = true;
                open_pane_for_typing();
            }
        } else if (essentials) {
            tutor_state_ = TutorState::TypeEssentials;
            open_pane_for_typing();
        } else if (remaining_product_exists()) {
            tutor_state_ = TutorState::LoopRemaining;
        } else {
            tutor_state_ = TutorState::TypeEssentials;
            constant_function_ = true;
            open_pane_for_typing();
        }
        return;
    }
    case TutorState::LoopRemaining:
        if (!remaining_complete()) {
            prompter.show(std::string(kNotAllRemaining));
            return;
        }
        // All at once, the remaining terms still have to be typed. With EachTerm they were typed
        // loop by loop, and the whole equation is checked a last time.
        if (!each_term) {
            tutor_state_ = TutorState::TypeRemaining;
            open_pane_for_typing();
        } else if (typed_terms_check(false, prompter)) {
            finish_tutorial(prompter);
        }
        return;
    case TutorState::TypeEssentials:
    case TutorState::TypeRemaining:
        // With EachTerm the Enter key ends the typing, in tutor_key_judged().
        if (each_term) {
            prompter.beep();
            return;
        }
        if (!typed_terms_check(false, prompter))
            return;
        // A constant function typed in TypeEssentials has no remaining product and so finishes
        // here.
        if (tutor_state_ == TutorState::TypeEssentials && remaining_product_exists()) {
            tutor_state_ = TutorState::LoopRemaining;
            set_tool(KMapTool::Loop);
        } else {
            finish_tutorial(prompter);
        }
        return;
    case TutorState::Off:
    case TutorState::Finished:
        return;
    }
}

// Returns the message that refuses the loop, or nothing when it is accepted. An essential is
// judged by itself, a remaining loop together with those already drawn: with the products {P, Q}
// and {R, S}, R is fine as the first loop but refused once P is drawn.
std::optional<std::string_view> CKMap::judge_new_loop(const CKMapLoop& loop) const
{
    if (tutor_state_ == TutorState::LoopEssentials) {
        if (is_essential(loop))
            return std::nullopt;
        return is_prime(loop) ? kNotEssential : kNotPrime;
    }
    std::vector<CKMapLoop> with_new = remaining_;
    with_new.push_back(loop);
    const auto& products = tutor_lists_.products;
    if (std::any_of(products.begin(), products.end(), [&](const auto& p) { return product_holds(p, with_new); }))
        return std::nullopt;
    // Both conditions together mean that the remaining loops are exactly one product, so the
    // solution is complete and a further loop is surplus. This comes before the test for a prime
    // implicant, so even a loop that is not prime gets this message.
    const bool covered = std::any_of(products.begin(), products.end(), [&](const auto& p) {
        return product_holds(p, remaining_) && product_drawn(p, remaining_);
    });
    if (covered)
        return kAlreadyCovered;
    return is_prime(loop) ? kShouldNotSelect : kNotPrime;
}

// Makes a loop of the selected cells, or takes the loop away if it is there already. Returns true
// only when the loops on the map have changed.
bool CKMap::tutorial_loop(Prompter& prompter)
{
    const std::vector<int> minterms = map_.selection();
    if (minterms.empty()) {
        if (map_.loops().empty())
            prompter.show(std::string(kLoopAnImplicant));
        else
            prompter.beep();
        return false;
    }
    // The selection is cleared after every attempt.
    struct ClearSelection {
        // The destructor covers each return below, refused or not. minterms is a copy, so it stays
        // valid.
        CKMap_Map& map;
        ~ClearSelection() { map.clear_selection(); }
    } clear_selection{map_};

    auto refuse = [&prompter](std::string_view text) {
        prompter.show(std::string(text));
        return false;
    };
    if (auto error = map_.loop_cell_error(minterms))
        return refuse(*error);
    const bool sop = tutor_options_.form == EquationForm::SumOfProducts;
    // The two forms are not mirror images: Sum-of-Products refuses even one '0' among the cells,
    // while Product-of-Sums asks for at least one.
    const bool has_zero = std::any_of(minterms.begin(), minterms.end(),
                                      [&](int m) { return map_.cell(m).value == CellValue::Zero; });
    if (sop && has_zero)
        return refuse(kLoopOnes);
    if (!sop && !has_zero)
        return refuse(kLoopZeros);
    std::optional<CKMapLoop> loop = map_.candidate_loop(minterms);
    if (!loop)
        return refuse(kNotALoop);

    if (auto existing = map_.find_loop(*loop)) {
        // Essentials were settled in an earlier step and belong to the final equation, so they
        // cannot be removed any more.
        if (tutor_state_ == TutorState::LoopRemaining && is_essential(*loop))
            return refuse(kKeepEssential);
        map_.remove_loop(*existing);
        // remaining_ has to follow the map, or judge_new_loop() would go on judging against a loop
        // that is gone. For an essential loop nothing is found and nothing happens.
        std::erase_if(remaining_, [&](const CKMapLoop& l) { return l.same_cells(*loop); });
        return true;
    }
    if (auto error = judge_new_loop(*loop)) {
        // Show why: the cells that make the loop not essential, or the larger loop around it.
        if (*error == kNotEssential)
            marks_ = why_not_essential(loop->term(), tutor_lists_, to_cover(), map_.loops(), map_.variables());
        else if (*error == kNotPrime)
            marks_ = why_not_prime(loop->term(), tutor_lists_);
        return refuse(*error);
    }
    map_.add_loop(*loop);
    // Essentials stay out of remaining_, because it is compared with the products, and these list
    // only what is added to the essentials.
    if (tutor_state_ == TutorState::LoopRemaining)
        remaining_.push_back(*loop);
    // An accepted loop leads straight to typing its term, and Enter leads back once the pane
    // agrees with the loops. Removing a loop returns earlier and stays in the looping step.
    if (tutor_options_.input == TutorialInput::EachTerm) {
        tutor_state_ = tutor_state_ == TutorState::LoopEssentials ? TutorState::TypeEssentials : TutorState::TypeRemaining;
        open_pane_for_typing();
    }
    return true;
}

KeyOutcome CKMap::tutor_key(char key, std::size_t caret, Prompter& prompter)
{
    // Plain typing passes without a judgement; the keys that run a check are judged.
    const bool typing = tutor_state_ == TutorState::TypeEssentials || tutor_state_ == TutorState::TypeRemaining;
    const char delimiter = tutor_options_.form == EquationForm::SumOfProducts ? '+' : ')';
    // With EachTerm the delimiter is plain text; only Enter starts a check.
    const bool checks = key == '\r' || key == '\n' || (tutor_options_.input == TutorialInput::AllAtOnce && key == delimiter);
    // judged() wipes the marks and the note, so plain typing goes around it; otherwise the first
    // letter typed would remove the explanation the student is reading. In EnterMap each key is
    // judged, since it is answered with a message.
    if (!tutorial_on() || (typing && !checks) || (!typing && tutor_state_ != TutorState::EnterMap))
        return tutor_key_judged(key, caret, prompter);
    KeyOutcome outcome = KeyOutcome::Pass;
    judged(prompter, [&](Prompter& counted) { outcome = tutor_key_judged(key, caret, counted); });
    return outcome;
}

KeyOutcome CKMap::tutor_key_judged(char key, std::size_t caret, Prompter& prompter)
{
    if (tutor_state_ == TutorState::EnterMap) {
        prompter.show(std::string(kNoTextNow));
        return KeyOutcome::Handled;
    }
    if (tutor_state_ != TutorState::TypeEssentials && tutor_state_ != TutorState::TypeRemaining)
        return KeyOutcome::Pass;

    const bool enter = key == '\r' || key == '\n';
    if (tutor_options_.input == TutorialInput::EachTerm) {
        if (!enter)
            return KeyOutcome::Pass;
        if (typed_terms_check(false, prompter)) {
            tutor_state_ = tutor_state_ == TutorState::TypeEssentials ? TutorState::LoopEssentials
                                                                      : TutorState::LoopRemaining;
            set_tool(KMapTool::Loop);
        }
        return KeyOutcome::Handled;
    }

    const char delimiter = tutor_options_.form == EquationForm::SumOfProducts ? '+' : ')';
    if (!enter && key != delimiter)
        return KeyOutcome::Pass;
    if (enter) {
        // Enter only checks what has been typed so far and leaves the state alone; ending the step
        // is up to end_step_judged().
        typed_terms_check(true, prompter);
        return KeyOutcome::Handled;
    }
    // The delimiter goes in at the caret once, and the partial check reads the text with it.
    const std::size_t at = std::min(caret, pane_.size());
    pane_.insert(at, 1, key);
    // A refused ')' is taken out again at the same place, while a refused '+' stays in the pane.
    if (!typed_terms_check(true, prompter) && key == ')')
        pane_.erase(at, 1);
    return KeyOutcome::Handled;
}

}  // namespace vrx
