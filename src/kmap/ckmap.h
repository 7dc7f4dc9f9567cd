#pragma once
// A Karnaugh-map document without its window: the map grid with its loops, the names, the
// equation pane's text, the current tool, and the commands of the "KMap" menu and of the
// tutorial. The desktop view and vrx-cli drive it; all messages go through the prompter.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/names.h"
#include "kmap/ckmap_map.h"
#include "kmap/kmap_dialogs.h"
#include "kmap/kmap_equation.h"
#include "kmap/kmap_minimize.h"
#include "kmap/kmap_teaching.h"

namespace vrx {

class Prompter;
class StopFlag;

enum class SolutionVerdict { Correct, NotMinimum, EquationMismatch, LoopsMismatch, Stopped };

// The verdict's message, or an empty view for Stopped.
std::string_view verdict_text(SolutionVerdict verdict);

// Tutorial states: 0 off, 1 enter map, 2 loop essentials, 3 type essentials, 4 loop remaining
// terms, 5 type remaining terms, 6 finished.
enum class TutorState { Off = 0, EnterMap, LoopEssentials, TypeEssentials, LoopRemaining, TypeRemaining, Finished };

// What the equation pane does with a key the tutorial looked at.
enum class KeyOutcome { Pass, Handled };

class CKMap {
public:
    CKMap(KMapLayout layout, CNames names);
    // A new map of the dialog's format with the given names (the default names unless the
    // user entered some).
    static CKMap from_format(const KMapFormatValues& format, std::optional<CNames> names = std::nullopt);

    CKMap_Map& map() { return map_; }
    const CKMap_Map& map() const { return map_; }
    const KMapLayout& layout() const { return map_.layout(); }
    const CNames& names() const { return names_; }
    // The text written at the map's corner and in equations: the function's name.
    const std::string& function_name() const;

    // The equation pane.
    const std::string& pane_text() const { return pane_; }
    void set_pane_text(std::string text) { pane_ = std::move(text); }
    bool pane_editable() const { return pane_editable_; }

    // The palette. Choosing a tool makes the pane read-only unless it is "Text"; "Fill 0's"
    // and "Fill 1's" act at once. "Clear" only becomes the tool: the window then asks dialog
    // 113 and calls clear(). False (with a beep) when the tutorial refuses the tool.
    bool choose_tool(KMapTool tool, Prompter& prompter);
    // Once the tutorial has minimized the map, the tools that change cells are refused.
    bool tool_allowed(KMapTool tool) const;
    KMapTool tool() const { return tool_; }
    // Mouse input on the map is taken only while the pane is read-only.
    bool accepts_mouse() const { return !pane_editable_; }
    // The current tool (0 to 3) on the cells a click or drag found.
    bool act_on_cells(const std::vector<int>& minterms, Prompter& prompter);
    // Enter with the "Loop" tool: a loop of the selection (judged by the tutorial in states 2
    // and 4).
    void enter_loop(Prompter& prompter);

    // Dialog 113.
    void clear(ClearOption option, const KMapFormatValues* new_format, Prompter& prompter);
    // A new map of the format: new names and layout, every cell empty, tool "Plot 1's",
    // empty read-only pane.
    void new_map(const KMapFormatValues& format, std::optional<CNames> names = std::nullopt);

    // "Derive Min Equation from Map".
    bool derive_enabled() const { return !tutorial_on(); }
    bool derive(EquationForm form, StopFlag& stop, Prompter& prompter);
    // "Plot Map from Equation".
    bool plot_enabled() const { return !tutorial_on() && !pane_.empty(); }
    bool plot_from_equation(PlotOption option, Prompter& prompter);
    // "Check Solution": the verdict is also shown through the prompter when `show_verdict`.
    bool check_enabled() const { return plot_enabled(); }
    SolutionVerdict check_solution(StopFlag& stop, Prompter& prompter, bool show_verdict = true);

    // Tutorial mode.
    bool tutorial_on() const { return tutor_state_ != TutorState::Off; }
    TutorState tutor_state() const { return tutor_state_; }
    const TutorialOptions& tutorial_options() const { return tutor_options_; }
    bool constant_function() const { return constant_function_; }
    // Entering the mode removes the loops and the equation: true when the map holds work of
    // that kind (not only the empty equation the mode itself starts with).
    bool tutorial_would_discard_work() const;
    void enter_tutorial(const TutorialOptions& options);
    void exit_tutorial();
    // F12: ends the current step.
    void end_step(StopFlag& stop, Prompter& prompter);
    // The lines of the prompt area for the current state (empty when the mode is off).
    std::vector<std::string> prompt_lines() const;
    // A key typed into the pane (Enter is '\r') with the caret at `caret`; the pane's text is
    // pane_text(). Handled: the key was dealt with here (the text may have changed; the caret
    // belongs at its end).
    KeyOutcome tutor_key(char key, std::size_t caret, Prompter& prompter);
    const MapMinimum& tutor_lists() const { return tutor_lists_; }
    const std::vector<CKMapLoop>& remaining_loops() const { return remaining_; }

    // Teaching around the tutorial's steps. The marks say why a step was refused, or where
    // a hint or the solution points; they last until the next judged action.
    const TutorMarks& tutor_marks() const { return marks_; }
    // The status line while the mode is on: the essential prime implicants still to loop,
    // then the last hint or note.
    std::string tutor_status() const;
    // The last hint or note alone ("" when there is none).
    const std::string& tutor_note() const { return note_; }
    // Hint and Show Solution: from step 2 on (the map is minimized), counted in the log.
    bool hint_enabled() const;
    void hint();
    void show_solution();
    // Mistakes (refused attempts) per step, hints and a shown solution of the current run.
    const TutorLog& tutor_log() const { return log_; }
    // The last run reached "Correct Solution !".
    bool tutorial_solved() const { return solved_; }

private:
    void set_tool(KMapTool tool);
    void open_pane_for_typing();
    bool tutorial_loop(Prompter& prompter);
    void judged_loop(Prompter& prompter);
    void end_step_judged(StopFlag& stop, Prompter& prompter);
    KeyOutcome tutor_key_judged(char key, std::size_t caret, Prompter& prompter);
    std::optional<std::string_view> judge_new_loop(const CKMapLoop& loop) const;
    bool remaining_complete() const;
    bool remaining_product_exists() const { return !tutor_lists_.products.empty(); }
    bool typed_terms_check(bool partial, Prompter& prompter);
    void finish_tutorial(Prompter& prompter);
    bool is_essential(const CKMapLoop& loop) const;
    bool is_prime(const CKMapLoop& loop) const;
    // Runs a judged action of the tutorial: the marks are cleared first, every message it
    // shows counts as a mistake of the step, and three failed tries of one step show the
    // solution.
    template <typename Action>
    void judged(Prompter& prompter, Action&& action);
    std::vector<int> to_cover() const { return cells_to_cover(map_, tutor_options_.form); }
    int essentials_left() const;

    CKMap_Map map_;
    CNames names_;
    std::string pane_;
    bool pane_editable_ = false;
    KMapTool tool_ = KMapTool::PlotOnes;

    TutorState tutor_state_ = TutorState::Off;
    TutorialOptions tutor_options_;
    bool constant_function_ = false;
    MapMinimum tutor_lists_;
    std::vector<CKMapLoop> remaining_;

    TutorMarks marks_;
    std::string note_;  // the last hint or note, for the status line
    TutorLog log_;
    int tries_ = 0;     // failed tries of the current step
    bool solved_ = false;
};

// Writes the map's terms onto a map as loops: each term's cells that are empty get '1'
// (Sum-of-Products) or '0' (Product-of-Sums) and are shown. A constant fills every empty cell
// with its value; with `constant_loop` it also becomes one loop over every cell.
void plot_equation(CKMap_Map& map, const TypedEquation& equation, bool constant_loop);

}  // namespace vrx
