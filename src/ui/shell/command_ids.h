#pragma once
// Command numbers of the menus, accelerators and toolbar buttons. They name a command wherever it
// is offered (menu, key, button), so every face of one command shares one handler and one state.

namespace vrx::cmd {

inline constexpr int FileNew = 57600;
inline constexpr int FileOpen = 57601;
inline constexpr int FileClose = 57602;
inline constexpr int FileSave = 57603;
inline constexpr int FileSaveAs = 57604;
inline constexpr int FilePrintSetup = 57606;
inline constexpr int FilePrint = 57607;
inline constexpr int FilePrintPreview = 57609;
inline constexpr int FilePrintAll = 150;  // every window of the active window's group as one job
inline constexpr int FileOpenText = 151;
inline constexpr int FileImport = 160;  // BLIF, CSV and KISS2 files into new input windows
inline constexpr int FileExport = 161;  // the active input document as Verilog, BLIF or CSV
inline constexpr int FileImportGraph = 162;  // a KISS2 machine as a state graph laid out automatically
inline constexpr int FileGradeFolder = 163;  // a folder of submissions graded against a solution
inline constexpr int FileMru1 = 57616;  // the recent-file entries are FileMru1 .. FileMru1 + 3
inline constexpr int AppExit = 57665;

inline constexpr int EditCopy = 57634;
inline constexpr int EditCut = 57635;
inline constexpr int EditPaste = 57637;
inline constexpr int EditSelectAll = 57642;
inline constexpr int EditUndo = 57643;
inline constexpr int EditRedo = 57644;  // graph windows: the step undone last

// Commands of the text input windows (Routine menu) and the output windows.
inline constexpr int Simplification = 32779;
inline constexpr int CheckSyntax = 32780;
inline constexpr int ChangeParameters = 32788;
inline constexpr int ConvertToPla = 32795;
inline constexpr int ConvertToStateTable = 32794;
inline constexpr int StateAssignment = 32781;
inline constexpr int FlipFlopEquations = 32782;
inline constexpr int StateChecker = 32783;
inline constexpr int StateReduction = 32796;
inline constexpr int ChangeResetState = 32797;  // state graphs
inline constexpr int PartialGraphChecker = 32784;
inline constexpr int SelectNewSolutionFile = 32785;
inline constexpr int SimulateMachine = 32798;  // state graphs: step the machine
// The View menu's zoom of graph windows.
inline constexpr int ZoomIn = 32801;
inline constexpr int ZoomOut = 32802;
inline constexpr int ZoomActualSize = 32803;
inline constexpr int ZoomFitDrawing = 32804;
inline constexpr int MakeJedec = 32786;
inline constexpr int DownloadJedec = 32787;
inline constexpr int EndAutoEntry = 158;  // F12: ends automatic entry of a truth table, a tutorial step

// The commands of Karnaugh-map windows.
inline constexpr int CheckSolution = 32790;
inline constexpr int TutorialMode = 32791;
inline constexpr int DeriveMinEquation = 32792;
inline constexpr int PlotMapFromEquation = 32793;
inline constexpr int TutorHint = 32810;       // the tutor's next right move
inline constexpr int ShowSolution = 32811;    // the tutor draws a minimum solution
inline constexpr int NewPracticeMap = 32812;  // a random map to practise on, from a seed

// The Input commands: command InputTerms + k - 1 creates a document of kind k (1 to 8).
inline constexpr int InputTerms = 32771;
inline constexpr int InputEquations = 32772;
inline constexpr int InputTruthTable = 32773;
inline constexpr int InputPlaTable = 32774;
inline constexpr int InputStateTable = 32775;
inline constexpr int InputStateGraph = 32776;
inline constexpr int InputSmChart = 32777;
inline constexpr int InputKarnaughMap = 32778;

inline constexpr int ViewToolbar = 59392;
inline constexpr int ViewStatusBar = 59393;

inline constexpr int WindowArrange = 57649;
inline constexpr int WindowCascade = 57650;
inline constexpr int WindowTile = 57651;
// The Window menu's own entries: they carry these numbers for the help index only.
inline constexpr int WindowCloseActive = 170;
inline constexpr int WindowNext = 171;
inline constexpr int WindowPrevious = 172;
inline constexpr int WindowList = 173;  // the entries naming the open windows

inline constexpr int AppAbout = 57664;
inline constexpr int HelpContents = 57666;
inline constexpr int HelpFinder = 57667;
inline constexpr int ContextHelpMode = 57669;  // the toolbar's context help button
inline constexpr int ContextHelp = 57670;      // F1
inline constexpr int Stop = 32789;             // Esc, Ctrl+period

}  // namespace vrx::cmd
