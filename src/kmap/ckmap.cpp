/*
 * Carries out the commands of a Karnaugh-map document on its map, its equation pane and its
 * current tool. Clicks go through the tool to the map's cells or selection, and Enter turns the
 * selection into a loop. Equations travel both ways: derive writes the pane from the map, plotting
 * writes the map from the pane, and checking compares the two on a scratch map. The tutorial state
 * gates all this: while it is on, derive, plot and check do nothing, and loops are judged or
 * refused.
 */
#include "kmap/ckmap.h"

#include <string>

#include "base/prompter.h"
#include "kmap/kmap_messages.h"
#include "terms/bits.h"

namespace vrx {

using namespace kmap_text;

std::string_view verdict_text(SolutionVerdict verdict)
{
    switch (verdict) {
    case SolutionVerdict::Correct:
        return kCorrectSolution;
    case SolutionVerdict::NotMinimum:
        return kNotMinimum;
    case SolutionVerdict::EquationMismatch:
        return kEquationMismatch;
    case SolutionVerdict::LoopsMismatch:
        return kLoopsMismatch;
    case SolutionVerdict::Stopped:
        break;
    }
    return {};
}

CKMap::CKMap(KMapLayout layout, CNames names) : map_(layout), names_(std::move(names)) {}

CKMap CKMap::from_format(const KMapFormatValues& format, std::optional<CNames> names)
{
    const KMapLayout layout = format.layout();
    return CKMap(layout, names ? std::move(*names) : default_map_names(layout.variables()));
}

const std::string& CKMap::function_name() const
{
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kDefault = "F";
    const NameList& functions = names_.names(names_list::Functions);
    return functions.empty() ? kDefault : functions.front();
}

// Tool and pane change together: only Text makes the pane editable, and an editable pane turns
// mouse input off, so typing and plotting exclude each other.
void CKMap::set_tool(KMapTool tool)
{
    tool_ = tool;
    pane_editable_ = tool == KMapTool::Text;
}

void CKMap::open_pane_for_typing() { set_tool(KMapTool::Text); }

bool CKMap::tool_allowed(KMapTool tool) const
{
    // Once the tutorial has minimized the map, the cells must stay as they were judged.
    const bool changes_cells = tool == KMapTool::PlotOnes || tool == KMapTool::PlotZeros ||
                               tool == KMapTool::PlotXs || tool == KMapTool::FillZeros ||
                               tool == KMapTool::FillOnes;
    // During the tutorial only the map-entering step lets cells change; Loop, Clear and Text pass
    // in every step.
    return !(changes_cells && tutorial_on() && tutor_state_ != TutorState::EnterMap);
}

bool CKMap::choose_tool(KMapTool tool, Prompter& prompter)
{
    if (!tool_allowed(tool)) {
        prompter.beep();
        return false;
    }
    // A refused tool returned above, so the earlier tool and the pane's state stay as they were.
    set_tool(tool);
    if (tool == KMapTool::FillZeros)
        map_.fill(CellValue::Zero);
    else if (tool == KMapTool::FillOnes)
        map_.fill(CellValue::One);
    return true;
}

bool CKMap::act_on_cells(const std::vector<int>& minterms, Prompter& prompter)
{
    if (!accepts_mouse()) {
        prompter.beep();
        return false;
    }
    // A click that found no cell is not a failure, so there is no beep.
    if (minterms.empty())
        return true;
    switch (tool_) {
    case KMapTool::PlotOnes:
        return map_.plot(minterms, CellValue::One, prompter);
    case KMapTool::PlotZeros:
        return map_.plot(minterms, CellValue::Zero, prompter);
    case KMapTool::PlotXs:
        return map_.plot(minterms, CellValue::X, prompter);
    case KMapTool::Loop:
        return map_.toggle_selection(minterms, prompter);
    // These tools have no effect on a click: the fills acted when they were chosen, and the others
    // work outside the cells.
    case KMapTool::FillZeros:
    case KMapTool::FillOnes:
    case KMapTool::Clear:
    case KMapTool::Text:
        break;
    }
    return true;
}

void CKMap::enter_loop(Prompter& prompter)
{
    if (tool_ != KMapTool::Loop)
        return;
    // The two looping steps are tested first, because tutorial_on() is true in them as well and
    // would end in the beep.
    if (tutor_state_ == TutorState::LoopEssentials || tutor_state_ == TutorState::LoopRemaining)
        judged_loop(prompter);
    else if (tutorial_on())
        prompter.beep();  // the tutorial takes loops only in its looping steps
    else
        map_.make_loop(prompter);
}

void CKMap::new_map(const KMapFormatValues& format, std::optional<CNames> names)
{
    const KMapLayout layout = format.layout();
    names_ = names ? std::move(*names) : default_map_names(layout.variables());
    // Replacing the whole map object drops cells, loops and selection at once.
    map_ = CKMap_Map(layout);
    set_tool(KMapTool::PlotOnes);
    pane_.clear();
    remaining_.clear();
    // A running tutorial stays on but starts over, since its later steps rest on the map just
    // replaced.
    if (tutorial_on())
        tutor_state_ = TutorState::EnterMap;
}

void CKMap::clear(ClearOption option, const KMapFormatValues* new_format, Prompter& prompter)
{
    switch (option) {
    case ClearOption::Loops:
        // With the tutorial on, clearing loops or equations means leaving the tutorial, and
        // nothing further is done here.
        if (tutorial_on()) {
            exit_tutorial();
            return;
        }
        map_.clear_loops();
        map_.clear_selection();
        return;
    case ClearOption::Equations:
        if (tutorial_on()) {
            exit_tutorial();
            return;
        }
        pane_.clear();
        pane_editable_ = false;
        return;
    case ClearOption::NewMap:
        // Without a format the command leaves everything as it was.
        if (new_format)
            new_map(*new_format);
        return;
    case ClearOption::ReadFromFile:
        prompter.show(std::string(kUseFileMenu));
        return;
    }
}

bool CKMap::derive(EquationForm form, StopFlag& stop, Prompter& prompter)
{
    // The order matters: complete() writes implied values into the empty cells, so a disabled
    // command must return before it is called.
    if (!derive_enabled() || !map_.complete(prompter))
        return false;
    return derive_min_equation(map_, form, names_, pane_, stop, prompter);
}

void plot_equation(CKMap_Map& map, const TypedEquation& equation, bool constant_loop)
{
    const KMapLayout& layout = map.layout();
    // Writes only cells that look empty, so a don't care kept on the map wins over a term, and a
    // cell shared by two terms is written once.
    auto fill_empty = [&map](const std::vector<int>& minterms, CellValue value) {
        for (int m : minterms)
            if (map.cell(m).visible() == CellValue::Empty)
                map.set_cell(m, KMapCell{value, true, false});
    };
    if (equation.constant) {
        // This term's loop reaches every cell, and it supplies the cells to fill even when no loop
        // is to be added.
        const ChartTerm universal{full_mask(layout.variables()), 0, 0, 0};
        const CKMapLoop loop = loop_of_term(universal, layout);
        fill_empty(loop_minterms(loop, layout), *equation.constant ? CellValue::One : CellValue::Zero);
        if (constant_loop)
            map.add_loop(loop);
        return;
    }
    // Product-of-Sums terms stand for the cells where the function is 0, so they plot zeros.
    const CellValue value = equation.form == EquationForm::SumOfProducts ? CellValue::One : CellValue::Zero;
    for (const ChartTerm& term : equation.terms) {
        const CKMapLoop loop = loop_of_term(term, layout);
        fill_empty(loop_minterms(loop, layout), value);
        // A term typed twice gives one loop. The test is for presence, so a match at index 0
        // counts too.
        if (!map.find_loop(loop))
            map.add_loop(loop);
    }
}

bool CKMap::plot_from_equation(PlotOption option, Prompter& prompter)
{
    if (!plot_enabled())
        return false;
    // The equation is read before the map is erased, so a typing error costs no map.
    std::optional<TypedEquation> equation =
        read_equation(pane_, form_of_text(pane_), names_, map_.variables(), prompter);
    if (!equation)
        return false;
    // This removes the loops as well; cells the equation does not reach stay empty until the map
    // is completed.
    map_.clear_cells(option == PlotOption::KeepDontCares);
    plot_equation(map_, *equation, false);
    return true;
}

namespace {

// Loops already drawn decide how the pane is read: loops of ones mean Sum-of-Products, loops of
// zeros Product-of-Sums. Only a map without loops leaves the choice to the text.
EquationForm check_form(const CKMap_Map& map, std::string_view text)
{
    switch (map.loop_kind()) {
    case LoopKind::Ones:
        return EquationForm::SumOfProducts;
    case LoopKind::Zeros:
        return EquationForm::ProductOfSums;
    case LoopKind::None:
        break;
    }
    return form_of_text(text, "()");
}

SolutionVerdict minimality(const TypedEquation& equation, const MapMinimum& minimum, int n)
{
    if (minimum.constant()) {
        const bool minimal = equation.constant && *equation.constant == minimum.constant_value();
        return minimal ? SolutionVerdict::Correct : SolutionVerdict::NotMinimum;
    }
    TypedEquation best;
    best.terms = minimum.first_solution();
    // Histograms are compared, not terms, so an equation that differs from the first solution is
    // still accepted when its literal counts match.
    return equation.literal_histogram(n) == best.literal_histogram(n) ? SolutionVerdict::Correct
                                                                       : SolutionVerdict::NotMinimum;
}

}  // namespace

// Tests run in a fixed order, cells, loops, then minimality, and the first that fails gives the
// verdict. An unreadable equation, an incomplete map or a stopped minimization returns Stopped
// without a verdict message.
SolutionVerdict CKMap::check_solution(StopFlag& stop, Prompter& prompter, bool show_verdict)
{
    if (!check_enabled())
        return SolutionVerdict::Stopped;
    const EquationForm form = check_form(map_, pane_);
    std::optional<TypedEquation> equation = read_equation(pane_, form, names_, map_.variables(), prompter);
    if (!equation)
        return SolutionVerdict::Stopped;

    CKMap_Map scratch(map_.layout());
    // The equation goes onto an empty map of the same layout, so the user's cells are not plotted
    // over. A constant gets its loop here, so that a drawn loop around the whole map finds a
    // partner.
    plot_equation(scratch, *equation, true);
    // Completing both gives every cell a value to compare. On the scratch map a Sum-of-Products
    // has plotted only ones, so the rest become 0; this also fills the empty cells of the user's
    // map.
    if (!map_.complete(prompter) || !scratch.complete(prompter))
        return SolutionVerdict::Stopped;

    SolutionVerdict verdict = SolutionVerdict::Correct;
    for (int m = 0; m < map_.layout().cell_count() && verdict == SolutionVerdict::Correct; ++m)
        if (map_.cell(m).value != CellValue::X && map_.cell(m).value != scratch.cell(m).value)
            verdict = SolutionVerdict::EquationMismatch;
    // The test runs one way: each drawn loop needs a term, but a term without a loop is accepted,
    // so a map with no loops passes.
    for (const CKMapLoop& loop : map_.loops())
        if (verdict == SolutionVerdict::Correct && !scratch.find_loop(loop))
            verdict = SolutionVerdict::LoopsMismatch;
    if (verdict == SolutionVerdict::Correct) {
        std::optional<MapMinimum> minimum = minimize_map(map_, form, stop, prompter);
        if (!minimum)
            return SolutionVerdict::Stopped;
        verdict = minimality(*equation, *minimum, map_.variables());
    }
    // Stopped has returned earlier, so there is a message to show here.
    if (show_verdict)
        prompter.show(std::string(verdict_text(verdict)));
    return verdict;
}

}  // namespace vrx
