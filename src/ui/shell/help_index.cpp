/*
 * Answers a command number with its help page by looking it up in one constant table. Related
 * commands share an entry's page and anchor, so the table is many-to-one and cannot be used to get
 * from a page back to a single command. The page names have the "page.html#anchor" form that
 * help_page_has_anchor accepts, which makes each entry checkable against the help folder.
 */
#include "ui/shell/help_index.h"

#include <map>

#include "ui/shell/command_ids.h"

namespace vrx {

// The returned text is a string literal that lives as long as the program; the caller must not
// free it.
const char* command_help_page(int command) {
    // Built once, on the first call, and only read afterwards. A std::map keeps the first of two
    // entries with equal keys, so a second line for the same command would be dropped silently:
    // change the existing line instead of adding another. Renaming an anchor in a page means
    // changing the entries that name it here, since nothing in the lookup checks that the target
    // exists.
    static const std::map<int, const char*> pages{
        {cmd::FileNew, "windows.html#create"},
        {cmd::FileOpen, "windows.html#files"},
        {cmd::FileOpenText, "windows.html#files"},
        {cmd::FileImport, "windows.html#interchange"},
        {cmd::FileImportGraph, "windows.html#interchange"},
        {cmd::FileClose, "windows.html#files"},
        {cmd::FileSave, "windows.html#files"},
        {cmd::FileSaveAs, "windows.html#files"},
        {cmd::FileExport, "windows.html#interchange"},
        {cmd::FileMru1, "windows.html#files"},
        {cmd::AppExit, "windows.html#files"},
        {cmd::FilePrint, "printing.html"},
        {cmd::FilePrintPreview, "printing.html"},
        {cmd::FilePrintSetup, "printing.html#paper"},
        {cmd::FilePrintAll, "printing.html#all"},
        {cmd::EditUndo, "windows.html#edit"},
        {cmd::EditRedo, "windows.html#edit"},
        {cmd::EditCut, "windows.html#edit"},
        {cmd::EditCopy, "windows.html#edit"},
        {cmd::EditPaste, "windows.html#edit"},
        {cmd::EditSelectAll, "windows.html#edit"},
        {cmd::InputTerms, "terms.html"},
        {cmd::InputEquations, "equations.html"},
        {cmd::InputTruthTable, "truth_table.html"},
        {cmd::InputPlaTable, "pla_table.html"},
        {cmd::InputStateTable, "state_table.html"},
        {cmd::InputStateGraph, "state_graph.html"},
        {cmd::InputSmChart, "sm_chart.html"},
        {cmd::InputKarnaughMap, "kmap.html"},
        {cmd::ConvertToPla, "state_table.html#convert"},
        {cmd::ConvertToStateTable, "pla_table.html#convert"},
        {cmd::CheckSyntax, "windows.html#routine"},
        {cmd::ChangeParameters, "windows.html#routine"},
        {cmd::Simplification, "simplification.html"},
        {cmd::StateReduction, "state_table.html#reduction"},
        {cmd::StateAssignment, "state_table.html#assignment"},
        {cmd::FlipFlopEquations, "state_table.html#flipflops"},
        {cmd::StateChecker, "state_table.html#checker"},
        {cmd::ChangeResetState, "state_graph.html#commands"},
        {cmd::PartialGraphChecker, "state_graph.html#checker"},
        {cmd::SelectNewSolutionFile, "state_graph.html#checker"},
        {cmd::SimulateMachine, "state_graph.html#simulate"},
        {cmd::MakeJedec, "jedec.html"},
        {cmd::DownloadJedec, "download.html"},
        {cmd::DeriveMinEquation, "kmap.html#derive"},
        {cmd::PlotMapFromEquation, "kmap.html#plot"},
        {cmd::CheckSolution, "kmap.html#check"},
        {cmd::TutorialMode, "tutor.html"},
        {cmd::TutorHint, "tutor.html#hint"},
        {cmd::ShowSolution, "tutor.html#hint"},
        {cmd::NewPracticeMap, "tutor.html#practice"},
        {cmd::ViewToolbar, "windows.html#view"},
        {cmd::ViewStatusBar, "windows.html#view"},
        {cmd::WindowArrange, "windows.html#arrange"},
        {cmd::WindowCascade, "windows.html#arrange"},
        {cmd::WindowTile, "windows.html#arrange"},
        {cmd::WindowCloseActive, "windows.html#arrange"},
        {cmd::WindowNext, "windows.html#arrange"},
        {cmd::WindowPrevious, "windows.html#arrange"},
        {cmd::WindowList, "windows.html#arrange"},
        {cmd::HelpContents, "index.html#help"},
        {cmd::HelpFinder, "index.html#help"},
        {cmd::ContextHelp, "index.html#help"},
        {cmd::ContextHelpMode, "index.html#help"},
        {cmd::AppAbout, "index.html#help"},
        {cmd::EndAutoEntry, "windows.html#keys"},
        {cmd::Stop, "windows.html#keys"},
    };
    // find is used rather than operator[], which a const map does not offer and which would insert
    // an entry for an unknown command.
    const auto it = pages.find(command);
    // Callers must test for nullptr before making a string of the result. Ids are matched exactly,
    // so a command next to a listed one, such as the id after FileMru1, gets a page only if it has
    // its own entry.
    return it == pages.end() ? nullptr : it->second;
}

}  // namespace vrx
