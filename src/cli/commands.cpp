/*
 * Ties each command word to its summary, help text, option names and handler, and finds the row
 * for a given word. The handlers are declared first so that the rows can hold their addresses; the
 * option lists are built from a shared set plus each command's own words. The table is created on
 * first use and then stays unchanged, which lets commands and find_command hand out views and
 * pointers into it. A handler returns the exit status, and Context::usage_error gives it a
 * one-step way to report a failure and return.
 */
#include <algorithm>
#include <array>
#include <ostream>

#include "cli/cli.h"
#include "cli/latin1_text.h"

namespace vrx::cli {

// The handlers share one signature, so that a row can store each of them in the same field, and
// the int they return is the exit status. These declarations must stay outside the unnamed
// namespace below: inside it they would name different functions with internal linkage, and the
// definitions in vrx::cli would not be found. A new command needs both a declaration here and a
// row in the table.
int run_help(Context& context);
// The help text of this command is where the document options are described kind by kind, and the
// rows of new, simplify and jedec send the reader to it. A change to the shared option list
// therefore usually needs a change in that text as well.
int run_check(Context& context);
// FILE is optional here, unlike in check: without it the body is empty, and --from-json takes the
// whole document from JSON instead. The row adds just those two words, "o" and "from-json", to the
// shared list.
int run_new(Context& context);
// The one row that takes the shared option list as it is. Its JSON is also the form that new
// --from-json reads, so the two commands have to agree on field names and value ranges.
int run_dump(Context& context);
// A row lists option names but cannot say which ones go together. The handler therefore makes
// those checks itself: --overwrite with -o is refused, and so is --chart without --exact.
int run_reduce(Context& context);
// The word "routine" means something else here than in simplify: it picks show, default or hide,
// not a minimizer. Option names are shared between rows as plain words, and it is the handler that
// gives them their meaning and checks the values.
int run_assign(Context& context);
// Reads --form as the form of the result, although the row does not add it: the shared list has
// that word already. The handler names it to load_input as one of its own, because the same word
// describes the written form of an equations body.
int run_simplify(Context& context);
// Works on Berkeley PLA text and not on a document, so its row spells out a short list and leaves
// the shared one out. Words such as "kind", "vars" and "names" are thus not among its options; the
// sizes and names come from the PLA's own lines.
int run_espresso(Context& context);
// --clocked and --no-clock are two separate words because both are flags without a value; leaving
// out both is a third case, in which the choice depends on whether there are state variables. Its
// input may also be a saved output window, so the names can come from the options instead of a
// document.
int run_jedec(Context& context);
// The result goes out over a port, so the row has no "o". It also leaves out the document options,
// since the file is sent as text and not read as a document.
int run_download(Context& context);
int run_to_pla(Context& context);
// "columns" has two meanings that meet here. For a state table body it is a number of columns,
// while for this command it is 01 or 01-, the way the new table's columns are formed. The word is
// in the shared list already, so the row adds just "o", and the handler claims it when loading.
int run_to_state_table(Context& context);
// A wrong answer is a result and not a failure, so both verdicts exit 0 by default. With
// --verdict-exit an incorrect table gives 3, which a script can tell from 1 for a refusal and 2
// for a usage error. check-graph and kmap's check use the same word and the same number.
int run_check_table(Context& context);
// --inputs is the sequence to apply, while for other commands it is the number of inputs of a
// state table body. The handler takes the sequence from the context's options and gives the loader
// a copy in which the word holds the count, so the two meanings do not meet.
int run_run(Context& context);
int run_check_graph(Context& context);
// The kind of the new document follows from the interchange file, with --as graph as the one
// choice, so the shared document options are left out of the row. State names that had to be
// changed are kept in a comment line of the table; run_reduce carries that line over to the
// reduced table, so that a later export can still write the original names.
int run_import(Context& context);
// Goes the other way from import, and takes the document options because its input is a document
// or a text body. The bracketed default of --routine depends on the kind, as in simplify: espresso
// for a PLA table and pichart otherwise.
int run_export(Context& context);
// Its row repeats a few words of the shared list, such as "form", "vars" and "crlf", instead of
// taking the list whole, because a map is read from a document and has no text body to describe. A
// word added to the shared list does not reach this command by itself.
int run_kmap(Context& context);
// Text windows are laid out within this program, but a graph document is handed to a second
// program, whose exit status becomes that of the command unless it could not be run. The row adds
// "o", "landscape" and "paper"; the title comes from the shared list.
int run_print(Context& context);

// The names are written without their leading dashes, as the handlers ask for them with has and
// value. They are views of string literals, which live as long as the program, so the vector can
// be copied and kept without keeping the texts alive separately.
std::vector<std::string_view> document_options() {
    // The list is the union over the document kinds, so a word in it need not suit a given
    // document: "vars" and "funcs" size terms and tables, while "inputs", "outputs" and
    // "name-length" belong to state tables. The last three words do not describe the document's
    // content but are wanted by most commands.
    return {"kind", "vars", "funcs", "format", "form", "out-format", "rest", "names", "fnames", "state-vars",
            "inputs", "outputs", "columns", "name-length", "moore", "headings", "codes", "code-format",
            "svar-names", "title", "password", "answers", "crlf", "verbose"};
}

namespace {

// The array behind the initializer list is gone once the call's full expression ends. That does no
// harm, since the views are copied into the result and the literals they point to stay.
std::vector<std::string_view> with_document_options(std::initializer_list<std::string_view> own) {
    // Each call starts from a fresh vector returned by value, so the words added for one command
    // do not show up in the row of another.
    std::vector<std::string_view> all = document_options();
    // Appended without looking for duplicates. The shared list has 24 words, so check, which adds
    // "where" and "print", gets 26. run adds "inputs", which is there already, and gets 25 entries
    // with that word twice. A count of the entries is therefore not a count of distinct options.
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

// A function-local static is built on the first call and just once, even when threads race for it,
// so the table does not depend on the order in which static objects of different sources are set
// up. Being const it cannot grow or be reordered later, so a reference, span or pointer into it
// stays good for as long as the static itself lives.
const std::vector<Command>& table() {
    // Each row gives the command word, its one-line summary, the full help text, the option names
    // and the handler, in that order. Neighbouring string literals are joined with nothing between
    // them, so each help line needs its own \n, and a comma lost between summary and help would
    // merge the two. The blanks that line up the summaries are typed by hand. Defaults in square
    // brackets are plain text too: the [pichart] of simplify has to be kept in step with the
    // default that its handler passes to value_or.
    static const std::vector<Command> commands{
        {"help", "help [COMMAND]            what the commands do",
         "vrx-cli help [COMMAND | --all]\n"
         "  Lists the commands, or describes one; --all describes every command in turn.\n"
         "  'vrx-cli COMMAND --help' describes that command too.\n",
         {"all"}, run_help},
        {"check", "check FILE                 Check Syntax of a document",
         "vrx-cli check FILE [options]\n"
         "  Runs Check Syntax on the document. Prints nothing when it is correct; otherwise prints\n"
         "  the message to stderr and exits 1.\n"
         "  FILE is a plain-text body ('-' for stdin) described by the document options:\n"
         "    --kind terms|equations|truth|pla  the document kind [terms]\n"
         "    --vars N, --funcs M     input variables and functions, 1 to 32 [4, 1]\n"
         "    --format dec|bin|hex|oct|auto  terms: number format [dec]; tables: input format [bin]\n"
         "    --form sop|pos          equations: the written form [sop]\n"
         "    --out-format dec|bin|hex|oct, --rest 0|1|x  tables: output format [bin], unlisted rows [0]\n"
         "    --state-vars K          PLA tables made from a state machine [0]\n"
         "    --names \"A B C\", --fnames \"F G\"  entered names [default names]: no two alike, at most\n"
         "                            10 characters, none of ' + ( ) . , = { } or control characters\n"
         "  State tables (--kind state):\n"
         "    --inputs N --outputs M --columns C --name-length L  [1, 1, 2, 2]\n"
         "    --moore                 a Moore machine [Mealy]\n"
         "    --headings \"1-,01\"      entered column headings, binary, comma-separated\n"
         "    --codes \"0,2,3\" --code-format dec|bin|hex|oct  the state assignment [straight binary]\n"
         "    --svar-names \"P Q\"      entered state-variable names\n"
         "    --names, --fnames       the names of the inputs and outputs\n"
         "    --password P            opens a protected table\n"
         "  A .vlx document keeps its kind and shape and takes what may change on it: --names,\n"
         "  --fnames, --title; tables --format, --out-format, --rest, --state-vars; equations --form;\n"
         "  state tables --codes, --state-vars, --code-format, --svar-names, --password. An option\n"
         "  that does not apply to the document is a usage error naming it.\n"
         "  Every number is decimal digits in its range; a wrong value is a usage error (exit 2).\n"
         "  The body and the texts of options are UTF-8; a document holds Latin-1, so a character\n"
         "  beyond U+00FF is refused. LF, CR LF and CR all end lines.\n"
         "  --where   also prints 'at line L, column C' of the failing token\n"
         "  --print   prints the body as the check leaves it\n"
         "  A state graph (.vlx): every state's name and Moore output, then every label of its\n"
         "  arcs, as the editor checks them; the first fault's message, exit 1.\n"
         "  An SM chart (.vlx) is checked by the chart's rules: exits, labels, condition texts.\n",
         with_document_options({"where", "print"}), run_check},
        {"new", "new -o OUT.vlx [FILE]      create an input document from a text body",
         "vrx-cli new -o OUT.vlx [FILE] [document options]\n"
         "  Writes the document made of the body in FILE (empty without FILE) and the document\n"
         "  options (see 'vrx-cli help check'). A truth table in automatic entry mode is saved in\n"
         "  binary, after the message \"Automatic Mode has been terminated.\".\n"
         "  OUT must end in .vlx and must not be FILE; a symbolic link is saved through.\n"
         "  --password P   stores a state table protected by the password P\n"
         "vrx-cli new --from-json J -o OUT.vlx\n"
         "  Writes the document described by J, JSON in the form 'vrx-cli dump' prints (every\n"
         "  field it shows; see docs/json.md). A value of the wrong type or range is named.\n",
         with_document_options({"o", "from-json"}), run_new},
        {"dump", "dump FILE                  print a document as JSON",
         "vrx-cli dump FILE [document options]\n"
         "  Prints the document as JSON: kind, kindCode, versionCode, ownerText, parameters,\n"
         "  names (the defaults when none are stored), body (LF line ends; --crlf keeps CR LF)\n"
         "  and fields (the kind's own stored fields). FILE is a .vlx document or a text body.\n"
         "  The document's Latin-1 texts are printed as UTF-8.\n",
         document_options(), run_dump},
        {"reduce", "reduce FILE                State Reduction of a state table",
         "vrx-cli reduce FILE [--overwrite | -o OUT.vlx] [--exact [--chart]] [document options]\n"
         "  Reduces the state table and prints the reduced table: the text of the new window\n"
         "  \"_R\", or with --overwrite the table as it is rewritten in place, FILE included (a\n"
         "  .vlx document is saved, a text body rewritten). -o writes the reduced table to the\n"
         "  document OUT.vlx instead of printing it.\n"
         "  --exact reduces an incompletely specified machine exactly, beyond the classic routine\n"
         "  (which takes '-' as a value of its own): compatible pairs by implication chart,\n"
         "  compatibles, and a closed cover of fewest compatibles; every specified output is\n"
         "  kept. --chart prints the implication chart first (X incompatible, V compatible).\n",
         with_document_options({"overwrite", "o", "exact", "chart"}), run_reduce},
        {"assign", "assign FILE                State Assignment of a state table",
         "vrx-cli assign FILE [--routine show|default|hide] [--state-vars K] [--code-format F] [-o OUT.vlx] [options]\n"
         "  Runs State Assignment with the dialog's choices and prints the table as it is left;\n"
         "  -o writes it to the document OUT.vlx instead (then simplify OUT.vlx --flip-flop ...\n"
         "  gives the equations of that assignment):\n"
         "    --routine show      display or change the assignment (the code column is shown)\n"
         "    --routine default   straight binary assignment\n"
         "    --routine hide      hide the code column\n"
         "    --state-vars K      number of state variables; --code-format the codes' number format\n"
         "    --svar-names \"P Q\"  entered state-variable names\n",
         with_document_options({"routine", "o"}), run_assign},
        {"kmap", "kmap FILE derive|plot|check  the Karnaugh-map commands on a KMAP document",
         "vrx-cli kmap practice --vars N [--form sop|pos] [--dont-cares] --seed S -o OUT.vlx\n"
         "  A random practice map, the same for the same options and seed (up to 9 digits) as New\n"
         "  Practice Map makes: the 1's (sop, the default) or 0's (pos) plotted, with --dont-cares\n"
         "  some X's; N is 3, 4 or 5 (a 5-variable map is Diagonal). Prints the seed.\n"
         "vrx-cli kmap FILE derive [--form sop|pos] [-o OUT.vlx]\n"
         "  Derive Min Equation from Map: completes the map and prints the equation pane's text with\n"
         "  every minimal solution (after a rule of asterisks when the pane held text).\n"
         "vrx-cli kmap FILE plot [--equation \"F = ...\"] [--keep-x] [-o OUT.vlx]\n"
         "  Plot Map from Equation: erases the map (--keep-x keeps its X's), plots the equation, a\n"
         "  Product-of-Sums one when it holds '(', and prints the map as rows of cells: the column\n"
         "  and row labels in Gray code, '.' for an empty cell; a Diagonal map shows each square as\n"
         "  upper/lower triangle.\n"
         "vrx-cli kmap FILE check [--equation \"F = ...\"] [--verdict-exit]\n"
         "  Check Solution: judges the equation and the map's loops against the map and prints the\n"
         "  verdict. The exit status is 0 for every verdict; with --verdict-exit it is 3 when the\n"
         "  solution is not correct and minimal.\n"
         "  FILE is a KMAP .vlx document. Without --equation the pane's stored text is used. -o\n"
         "  writes the map as the command leaves it to OUT.vlx (never onto FILE).\n",
         {"form", "equation", "keep-x", "verdict-exit", "o", "answers", "verbose", "crlf", "vars", "seed", "dont-cares"},
         run_kmap},
        {"espresso", "espresso FILE.pla          Espresso on a Berkeley PLA file",
         "vrx-cli espresso FILE.pla [--classic | --single] [-o OUT.pla]\n"
         "  Minimizes the PLA (.i .o .ilb .ob .p .type f|fd|fr|fdr .e; a title line before .i is\n"
         "  skipped) and prints the result as a PLA of type f. FILE '-' reads stdin. The result is\n"
         "  compared with FILE on the care set; a difference is reported and exits 1.\n"
         "  By default the strong mode, for any number of inputs and outputs: every cube is\n"
         "  expanded to a prime, IRREDUNDANT keeps a minimum cover of the relatively redundant\n"
         "  cubes, REDUCE, EXPAND and IRREDUNDANT repeat while the cover shrinks, a last gasp\n"
         "  tries once more, outputs a cube need not cover are lowered; functions of at most 12\n"
         "  inputs and 2000 primes whose cover has at most 200 cubes (or of at most 17 inputs\n"
         "  whose cover has at most 25 cubes, or 100 cubes when the outputs are at least twice\n"
         "  the inputs, then with up to 6000 primes while the cover has at most 45 cubes) also\n"
         "  take an exact step: every prime, then a cover of fewest cubes searched within a work\n"
         "  budget. The better result is kept; when the budget runs out first, that is the best\n"
         "  cover found, not always a minimum.\n"
         "  A .ilb or .ob line naming fewer or more variables than declared is warned of on\n"
         "  stderr, and the result leaves it out.\n"
         "  --classic           the desktop's Espresso II (multiple-output routine), exactly its\n"
         "                      cover; at most 32 inputs and 32 outputs\n"
         "  --single            the desktop's single-output routine (each function alone, equal\n"
         "                      terms merged); at most 32 inputs and 32 outputs\n"
         "  -o OUT.pla          writes the result to OUT.pla instead (never onto FILE)\n"
         "vrx-cli espresso FILE.pla --verify RESULT.pla\n"
         "  Checks that RESULT.pla equals FILE.pla outside its don't-care set; exits 1 and says\n"
         "  where when it does not. Cubes of RESULT.pla that are not prime are named on stderr.\n",
         {"classic", "single", "verify", "answers", "verbose", "o"}, run_espresso},
        {"simplify", "simplify FILE              the Simplification command on a Terms document",
         "vrx-cli simplify FILE [options]\n"
         "  Runs the Simplification command and prints the output window's text (LF line ends;\n"
         "  --crlf keeps CR LF). FILE is a .vlx document or a text body (see 'vrx-cli help check').\n"
         "  --routine pichart|petrick|petrick5|espresso|espresso-single  the routine [pichart]\n"
         "  --output alpha|binary|pla  Alphanumeric, Binary or PLA Table Form (Espresso) [alpha]\n"
         "  --form sop|pos          Sum-of-Products or Product-of-Sums [sop]\n"
         "  --complemented, --all-primes, --essentials, --costs  the dialog's options\n"
         "  --answers LIST          answers to the questions (the size warning: yes gives up)\n"
         "  --flip-flop d|t|sr|jk   state tables: the flip-flop equations' type [d]\n",
         with_document_options({"routine", "output", "complemented", "all-primes", "essentials", "costs", "flip-flop"}),
         run_simplify},
        {"jedec", "jedec FILE                 PI-chart simplification, then Make Jedec File",
         "vrx-cli jedec FILE [options]\n"
         "  Simplifies the document with the PI chart in Sum-of-Products form and fits the equations\n"
         "  into a 22V10; prints the JEDEC result window's text: the fuse map and the pin list (LF\n"
         "  line ends; --crlf keeps CR LF). FILE is a document (see 'vrx-cli help check') or a saved\n"
         "  output window (.out) whose last report is read back; its input names are --names, or\n"
         "  X1..Xn for --vars n, or the default names its equations use. A report is read as UTF-8\n"
         "  (as vrx-cli prints it) when it is, else as Latin-1 (as the desktop saves it).\n"
         "  --clocked | --no-clock   pin 1 is the clock [clocked when there are state variables]\n"
         "  --ar high|low|none       asynchronous reset on pin 13 [low]\n"
         "  --sp high|low|none       synchronous preset on pin 11 [none]\n"
         "  --pins \"2=X1,23=Q1,...\" manual placement: the pins named, every other pin NC\n"
         "  --device pal22v10|gal22v10  the PAL map, or the GAL22V10 form (QF5892, with the user\n"
         "                           signature row) that GAL programmers take [pal22v10]\n"
         "  The counts are checked before simplifying: at most 10 outputs (functions and state\n"
         "  variables), at most 22 inputs and outputs together. A constant 1 fits as an always-true\n"
         "  term, from a document and from its report alike. A function named like one of its inputs\n"
         "  is registered and that input is read from its register; otherwise a pin is found by its\n"
         "  name, so an input and an output (or a function and a state variable) of the same name\n"
         "  are refused.\n",
         with_document_options({"clocked", "no-clock", "ar", "sp", "pins", "device"}), run_jedec},
        {"download", "download JEDFILE           send a JEDEC file over a serial port",
         "vrx-cli download JEDFILE [options]\n"
         "  Download Jedec File: sends the lines from STX to ETX of the JEDEC text over the port and\n"
         "  prints the messages of the download.\n"
         "  --port PORT              COM1..COM4 (their configured devices, /dev/ttyS0..3 unless set)\n"
         "                           or a serial device path [COM1]\n"
         "  --baud 9600|2400|1200|300, --parity none|even|odd, --data-bits 8|7  [9600, none, 8]\n",
         {"port", "baud", "parity", "data-bits", "answers", "verbose"}, run_download},
        {"check-table", "check-table TEST SOLUTION  the StateTable Checker",
         "vrx-cli check-table TEST SOLUTION [document options]\n"
         "  Grades the state table TEST against SOLUTION and prints the checker's report: the\n"
         "  verdict and, for a wrong table, a short input sequence that shows the difference.\n"
         "  SOLUTION is a .vlx state table (a protected one opens without its password) or a text\n"
         "  body read with the same document options as TEST. --password opens a protected TEST.\n"
         "  The exit status is 0 for either verdict; with --verdict-exit it is 0 for a correct\n"
         "  table and 3 for an incorrect one, for batch grading.\n",
         with_document_options({"verdict-exit"}), run_check_table},
        {"check-graph", "check-graph GRAPH SOLUTION  the Partial Graph Checker",
         "vrx-cli check-graph GRAPH SOLUTION [--verdict-exit] [document options]\n"
         "  Checks the state graph GRAPH (a .vlx document, possibly incomplete) against the\n"
         "  solution state table SOLUTION and prints the checker's report: the graph is\n"
         "  consistent when it agrees with the solution on everything it specifies; otherwise a\n"
         "  short input sequence shows a difference. The graph is converted with its labels' cubes\n"
         "  as columns (at most 32 states, at most 8 columns). SOLUTION is a .vlx state table (a\n"
         "  protected one opens without its password) or a text body with the document options.\n"
         "  --verdict-exit   exits 3 for an inconsistent graph (0 for a consistent one)\n",
         with_document_options({"verdict-exit"}), run_check_graph},
        {"run", "run FILE --inputs LIST      step a state machine from its reset state",
         "vrx-cli run FILE --inputs \"01,11,10\" [document options]\n"
         "  Steps the state table, state graph or SM chart from its reset state (its first row,\n"
         "  state or state box; an SM chart through the lines of its PLA conversion),\n"
         "  one input combination per clock ('0' and '1', one character per input, first input\n"
         "  first). Prints one line per step: the inputs, the state, the outputs and the next\n"
         "  state, two blanks apart; '-' marks an output or next state the machine leaves open.\n"
         "  A step without a next state ends the run: the later inputs are not applied, the\n"
         "  reason goes to stderr and the exit status is 1.\n"
         "  --inputs is the sequence here: a state table typed as a text body has as many inputs\n"
         "  as a combination has characters.\n",
         with_document_options({"inputs"}), run_run},
        {"to-pla", "to-pla FILE                Convert to PLA Table of a state table or state graph",
         "vrx-cli to-pla FILE [--dont-care-rows yes|no] [-o OUT.vlx] [document options]\n"
         "  Converts the state table or state graph into the PLA table of its D flip-flop form and\n"
         "  prints its body: present code and inputs, two blanks, next code and outputs, one row a\n"
         "  transition (a state graph: one row a label, or a label's input cube in the\n"
         "  alphanumeric format; its state assignment gives the codes).\n"
         "  --dont-care-rows yes|no  rows for don't-care next states (the question's answer) [yes]\n"
         "  -o OUT.vlx               writes the PLA table document with its names instead\n"
         "                           (a .vlx file other than FILE)\n"
         "  An SM chart (.vlx) is checked, and every link path from every state box becomes a row.\n",
         with_document_options({"dont-care-rows", "o"}), run_to_pla},
        {"to-state-table", "to-state-table FILE        Convert to State Table of a state graph or PLA table",
         "vrx-cli to-state-table FILE [--columns 01|01-] [-o OUT.vlx] [document options]\n"
         "  Converts a state graph into a state table and prints its body (the new window's text,\n"
         "  a row per state, '-' where no label says anything). --columns is the answer of the\n"
         "  conversion options: 01 a column per input combination that occurs (in ascending\n"
         "  order), 01- a column per label cube as found [01].\n"
         "  Converts a PLA table made from a state machine (--state-vars K for a text body) back\n"
         "  into a state table and prints its body; -o OUT.vlx writes the document instead (a\n"
         "  .vlx file other than FILE).\n",
         with_document_options({"o"}), run_to_state_table},
        {"import", "import FILE -o OUT.vlx     read an interchange file into a document",
         "vrx-cli import FILE.kiss2|FILE.pla|FILE.blif|FILE.csv -o OUT.vlx [--keep-names]\n"
         "  Reads a KISS2 state machine (.i .o .p .s .r and transition lines) into a state table\n"
         "  document: the reset state is the first row, state names and don't cares are kept.\n"
         "  A state name a table cannot hold (1 to 5 letters or digits, not beginning with \"00\")\n"
         "  is renamed S1, S2, ...: each renaming is printed on stderr and kept in a comment line\n"
         "  of the table, from which export writes the original names back; --keep-names refuses\n"
         "  such a name instead. With more than 5 inputs the columns are the machine's input\n"
         "  cubes, overlapping ones split into disjoint cubes. A machine a state table cannot\n"
         "  hold is refused with the reason and its number.\n"
         "  Reads a Berkeley PLA (.i .o .ilb .ob .type f|fd|fr|fdr) into a PLA table document: a row\n"
         "  per on-set cube, then a row per don't-care cube with '-' outputs; unlisted rows are 0.\n"
         "  Reads a combinational BLIF model (one .model of .names covers, no .latch or .subckt) of\n"
         "  at most 32 inputs and 32 outputs into a PLA table document: an output given as an on-set\n"
         "  cover of inputs keeps its rows; internal signals and off-set covers are collapsed into\n"
         "  an irredundant cover per output, refused when a signal needs more than 100000 products.\n"
         "  Ctrl+C stops the collapse (exit 1).\n"
         "  Reads a CSV truth table (header of names, a row per input combination) into a truth\n"
         "  table document; the row count gives the number of inputs.\n"
         "  Two equal input names or two equal output names are refused.\n"
         "  --as graph   reads a KISS2 machine into a state graph document instead, laid out\n"
         "               automatically (not bound by a state table's 32 columns or name rules);\n"
         "               transitions with an unspecified next state have no arc (said on stderr)\n"
         "  The file is UTF-8 text; OUT.vlx must not be FILE (also through a link).\n",
         {"verbose", "o", "keep-names", "as"}, run_import},
        {"export", "export FILE -o OUT.kiss2|.pla|.v|.blif|.csv  write a document as an interchange file",
         "vrx-cli export FILE -o OUT.kiss2|OUT.pla|OUT.v|OUT.blif|OUT.csv [options] [document options]\n"
         "  Writes the state table as a KISS2 state machine: one transition per next-state column\n"
         "  that specifies something, '*' for a don't-care next state; a state graph after the\n"
         "  checks of its conversion: one transition per input cube of each label.\n"
         "  Writes a PLA or truth table (unlisted rows 0) as a Berkeley PLA of type f, or fd when\n"
         "  it has don't cares. OUT must not be FILE.\n"
         "  Writes Verilog (.v): a combinational document as a module with one assign per function\n"
         "  from its minimized Sum-of-Products; a state table as a clocked module (clk, reset).\n"
         "  Writes BLIF (.blif): .names covers, and .latch per state variable for a state table.\n"
         "  Writes a truth table as CSV (.csv): a header row of names, a row per input combination.\n"
         "  --routine pichart|petrick|petrick5|espresso|espresso-single  [pichart, espresso for PLA]\n"
         "  --reset sync|async       state tables in Verilog: the reset to the first state [sync]\n"
         "  --testbench              Verilog: a self-checking testbench follows the design\n"
         "  --seed N                 the testbench's random inputs [1]\n"
         "  --title T                the module's name [the base name of OUT]\n",
         with_document_options({"testbench", "reset", "seed", "routine", "o"}), run_export},
        {"print", "print FILE -o OUT.pdf      the pages the desktop prints for a document, as PDF",
         "vrx-cli print FILE -o OUT.pdf [--landscape] [--paper a4|letter] [document options]\n"
         "  Writes the pages that Print in vrx prints for the document's window: the page header\n"
         "  (product line, modification time of FILE), the title line \"*** Kind: title\" with the\n"
         "  page number, the header lines and the body, on 7.50 x 9.56 inch pages centred on the\n"
         "  paper in Courier New 10 points; pages of a print of several say \"Page N of M\" at their\n"
         "  foot. A state table wider than a page prints in vertical\n"
         "  strips. FILE may also be an output file (.out), a text file (.txt, printed as a Text\n"
         "  window unless --kind makes it an input body) or a body on stdin (-). State graphs, SM\n"
         "  charts and Karnaugh maps print their drawing as their window does, cut into pages.\n"
         "  --landscape              pages of 10.12 x 6.94 inches\n"
         "  --paper a4|letter        the paper [letter where LC_ALL, LC_PAPER or LANG names the US\n"
         "                           or Canada, else a4]\n"
         "  --title T                the document title of the title line [the file name]\n",
         with_document_options({"o", "landscape", "paper"}), run_print},
    };
    return commands;
}

}  // namespace

// The span does not own the rows; it looks into the static vector and can be copied cheaply. Rows
// come in the order of the table, which is thus the order a caller walking the span sees.
std::span<const Command> commands() { return table(); }

// Looks for an exact, case-sensitive match of the whole word: "reduce" is found, while "Reduce"
// and "red" are not. An empty name finds nothing, because no row has an empty word.
const Command* find_command(std::string_view name) {
    const auto& all = table();
    // A linear search is enough for a table this small, and it stops at the first match, so a
    // second row with the same word would not be reached.
    auto it = std::find_if(all.begin(), all.end(), [&](const Command& c) { return c.name == name; });
    // The null pointer stands for an unknown command, and callers have to test for it. Otherwise
    // the address is that of the row in the static vector, so it must not be deleted.
    return it == all.end() ? nullptr : &*it;
}

// Prints and returns in one step, so a handler can write "return context.usage_error(...)" and
// cannot forget the status. Handlers also use it for files that could not be read or saved, so
// kUsage does not always mean a mistyped option. It is const because it changes no member of the
// context, just the stream it writes to.
int Context::usage_error(std::string_view text) const {
    // Messages can quote words as the user typed them, such as an unknown routine name, so the
    // text goes through escape_controls before it reaches the terminal. The line end is added
    // after that step; callers pass their text without one.
    err << "vrx-cli: " << escape_controls(text) << '\n';
    return kUsage;
}

}  // namespace vrx::cli
