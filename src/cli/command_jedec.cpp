// vrx-cli jedec: a PI-chart Sum-of-Products simplification, then Make Jedec File.

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/vlx_document.h"
#include "base/stop_flag.h"
#include "cli/cli.h"
#include "cli/interrupt_stop.h"
#include "cli/document_source.h"
#include "cli/input_file.h"
#include "cli/latin1_text.h"
#include "cli/option_values.h"
#include "input/input_lib.h"
#include "input/names.h"
#include "minimize/output_text.h"
#include "app/document_simplify.h"
#include "cli/state_table_source.h"
#include "cli/text_output.h"
#include "sequential/flip_flops.h"
#include "sequential/state_table_passes.h"
#include "pal/equation_reader.h"
#include "pal/make_jedec.h"
#include "pal/pal_messages.h"

namespace vrx::cli {

namespace {

using PinEntries = std::vector<std::pair<int, std::string>>;

// No value marks a word that is none of the three. run_jedec rejects such words for --ar and --sp
// up front, and run_options relies on that when it dereferences the result.
std::optional<ControlRadio> control_radio(const std::string& text) {
    if (text == "high") return ControlRadio::ActiveHigh;
    if (text == "low") return ControlRadio::ActiveLow;
    if (text == "none") return ControlRadio::None;
    return std::nullopt;
}

// "--pins 2=X1,23=Q1": the pins named, in the order given.
std::optional<PinEntries> parse_pins(const std::string& list) {
    PinEntries entries;
    std::stringstream items(list);
    // Splits at the commas: "2=X1,23=Q1" gives (2, "X1") and (23, "Q1"). An empty list gives no
    // entries and a trailing comma is ignored, but an empty item in the middle, as in
    // "2=X1,,23=Q1", fails the whole list for want of an equals sign.
    for (std::string item; std::getline(items, item, ',');) {
        const auto equal = item.find('=');
        // The first equals sign splits the item, and later ones belong to the name. A missing pin
        // is an error, while "2=" is accepted and gives pin 2 an empty name.
        if (equal == std::string::npos || equal == 0) return std::nullopt;
        const std::optional<int> pin = parse_number(std::string_view(item).substr(0, equal), 1, kPinCount);
        if (!pin) return std::nullopt;
        entries.emplace_back(*pin, item.substr(equal + 1));
    }
    return entries;
}

// The dialogs of Make Jedec File as the command line sets them: one press of Auto (Manual
// with --pins), and the pins typed in the order given.
class CommandLineDialogs final : public JedecDialogs {
public:
    // The options and the prompter are kept by reference and must outlive this object; the pins
    // are owned. Having no pin list differs from having an empty one: the first selects Auto, the
    // second still selects Manual.
    CommandLineDialogs(const Options& options, std::optional<PinEntries> pins, Prompter& prompter)
        : options_(options), pins_(std::move(pins)), prompter_(prompter) {}

    // Starts from the values offered and presses one button. The clock setting stays as offered
    // unless --clocked or --no-clock is given, but reset and preset are always replaced, by low
    // and none when --ar and --sp are missing. An outcome other than Done is passed on as false,
    // without a second try.
    bool run_options(JedecOptionsSession& session, const JedecOptionsValues& initial) override {
        JedecOptionsValues values = initial;
        if (options_.has("clocked")) values.clocked = true;
        if (options_.has("no-clock")) values.clocked = false;
        values.reset = *control_radio(options_.value_or("ar", "low"));
        values.preset = *control_radio(options_.value_or("sp", "none"));
        if (options_.value_or("device", "pal22v10") == "gal22v10") values.jedec_device = JedecDevice::Gal22V10;
        return session.press(pins_ ? OptionsButton::Manual : OptionsButton::Auto, values) == OptionsOutcome::Done;
    }

    // Accepts an automatic assignment as it stands, otherwise enters the pins and stops at the
    // first one refused. The loop dereferences pins_ untested, so a dialog that is not automatic
    // may only come up when there is a list, which is the case in which run_options presses
    // Manual.
    bool run_pins(PinDialog& dialog) override {
        if (dialog.automatic()) return dialog.accept(prompter_);
        for (const auto& [pin, name] : *pins_) {
            // Asked right before each entry is made, so a pin is judged with the earlier entries
            // already in place.
            if (!dialog.enabled(pin)) {
                prompter_.show(std::string(pal_msg::PinCannotChange));
                return false;
            }
            if (!dialog.leave(pin, name, prompter_)) return false;
        }
        return dialog.accept(prompter_);
    }

private:
    const Options& options_;
    std::optional<PinEntries> pins_;
    Prompter& prompter_;
};

// Cuts a list to the names in use. A count beyond the end gives the whole list: 3 names with count
// 5 stay 3. The count must not be negative, because it would put the end before the beginning.
NameList first_names(const NameList& names, int count) {
    return NameList(names.begin(), names.begin() + std::min<std::ptrdiff_t>(count, static_cast<std::ptrdiff_t>(names.size())));
}

// The input names of a saved report: --names, else X1..Xn for --vars n, else the default
// names its equations use. The options were checked before.
NameList report_input_names(const Options& options, const std::string& text) {
    std::optional<NameList> names;
    if (!read_names(options, "names", names_list::Variables, names) && names) return *names;
    int count = 0;
    if (!options.has("vars")) {
        // Keeps the highest number from 1 to 32 that follows an X: a text with X2 and X11 gives
        // 11, so the list becomes X1 to X11, including the numbers not seen. X40 is out of range
        // and does not count. Without a match the list stays empty.
        for (std::size_t at = text.find('X'); at != std::string::npos; at = text.find('X', at + 1)) {
            // The cast is needed because a Latin-1 byte above 127 can be negative as a char, which
            // isdigit does not allow.
            std::size_t end = at + 1;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
            if (auto number = parse_number(std::string_view(text).substr(at + 1, end - at - 1), 1, 32))
                count = std::max(count, *number);
        }
    } else {
        read_number(options, "vars", 1, 32, count);
    }
    NameList list;
    for (int i = 1; i <= count; ++i) list.push_back("X" + std::to_string(i));
    return list;
}

// The device limits that the counts decide, checked before simplifying, with the messages
// Make Jedec File would show after it.
bool device_holds(Context& context, int inputs, int outputs) {
    if (CJedec::CheckEquationCounts(inputs, outputs, context.prompter)) return true;
    context.prompter.show(std::string(pal_msg::CheckPalFailed));
    return false;
}

// The comparison minds the case, so report.OUT is loaded as a document instead. A file named just
// ".out" has no extension and is not taken as a report either.
bool is_output_path(const std::string& path) {
    return std::filesystem::path(path).extension() == ".out";
}

}  // namespace

// Gets the equations in one of two ways, from the text of a saved report or by simplifying a
// document now, and hands them with a title to make_jedec_file. CommandLineDialogs stands in there
// for the user. The options that both ways share are checked first, so that a wrong value is
// reported before any file is read.
int run_jedec(Context& context) {
    const auto& args = context.options.positional();
    if (args.size() != 1) return context.usage_error("jedec takes one FILE");
    for (const char* option : {"ar", "sp"})
        if (auto value = context.options.value(option); value && !control_radio(*value))
            return context.usage_error(std::string("--") + option + " takes high, low or none");
    if (auto device = context.options.value("device"); device && *device != "pal22v10" && *device != "gal22v10")
        return context.usage_error("--device takes pal22v10 or gal22v10");
    if (context.options.has("clocked") && context.options.has("no-clock"))
        return context.usage_error("--clocked and --no-clock exclude each other");
    std::optional<PinEntries> pins;
    std::optional<std::string> pinList;
    if (auto error = read_text(context.options, "pins", pinList)) return context.usage_error(*error);
    if (pinList) {
        pins = parse_pins(*pinList);
        if (!pins) return context.usage_error("--pins takes PIN=NAME entries separated by commas, pins 1 to 24");
    }

    const std::string& path = args.front();
    RecordedEquations equations;
    std::string title;
    if (is_output_path(path)) {
        // A saved output window: its last report is read back.
        int vars = 0;
        // These checks report the errors of --vars and --names. report_input_names reads both
        // options again and drops the errors, so it must not be called before them.
        if (auto error = read_number(context.options, "vars", 1, 32, vars)) return context.usage_error(*error);
        if (auto error = check_names_options(context.options)) return context.usage_error(*error);
        std::optional<std::string> given;
        if (auto error = read_text(context.options, "title", given)) return context.usage_error(*error);
        InputBytes text = read_input_file(path);
        if (!text.bytes) return context.usage_error(text.error);
        // The desktop saves Latin-1 and vrx-cli prints UTF-8: a report that is UTF-8 is taken as such.
        const std::optional<std::string> latin1 = utf8_to_latin1(*text.bytes);
        // Without a Latin-1 version the bytes are taken as they are. Either way the line ends
        // become CRLF before the names and the equations are read from the text.
        const std::string window = crlf_line_ends(latin1 ? *latin1 : *text.bytes);
        title = given ? *given : std::filesystem::path(path).filename().string();
        // The names are worked out first, because the equations are read with their help.
        equations = read_recorded_equations(window, names_from_report(window, report_input_names(context.options, window)));
        // A file without one readable solution line would give a blank fuse map.
        if (std::ranges::none_of(equations.equations, [](const auto& slot) { return slot.has_value(); })) {
            context.prompter.show(path + " holds no Sum-of-Products solution to fit into the PAL.");
            return kRefused;
        }
    } else {
        LoadResult loaded = load_input(context, path);
        if (!loaded.document) return loaded.status;
        const VlxDocument& doc = *loaded.document;
        SimplifyOptions options;  // PI chart, Sum-of-Products, Alphanumeric Form
        OutputText out;
        StopFlag& stop = interrupt_stop_flag();
        EquationNames names;
        if (doc.kind() == DocKind::StateTable) {
            // The PAL takes the D flip-flop equations of the machine.
            std::optional<CState> table = open_state_table(doc, context.options, context.prompter);
            if (!table) return kRefused;
            // State variables only add outputs: the counts without them already decide some tables.
            if (!device_holds(context, table->params.inputCount, table->params.outputCount)) return kRefused;
            // Has to be set before the simplification. It replaces the flip-flop type in this
            // local table only.
            table->flipFlopType = static_cast<char>(FlipFlopType::D);
            if (simplify_state_table(*table, options, out, context.prompter, stop) != SimplifyOutcome::Written)
                return kRefused;
            // The lists are cut to the counts of the machine, in the order inputs, outputs, state
            // variables. The other kinds of document leave the third list empty.
            names = {first_names(table->names.names(names_list::Variables), table->params.inputCount),
                     first_names(table->names.names(names_list::Functions), table->params.outputCount),
                     first_names(table->names.names(names_list::StateVariables), table->stateVarCount)};
        } else if (has_term_language(doc.kind())) {
            if (!device_holds(context, doc.params.variables, doc.params.functions)) return kRefused;
            if (simplify_document(doc, options, out, context.prompter, stop) != SimplifyOutcome::Written)
                return kRefused;
            const CNames document = document_names(doc);
            names = {first_names(document.names(names_list::Variables), doc.params.variables),
                     first_names(document.names(names_list::Functions), doc.params.functions), {}};
        } else {
            return context.usage_error(std::string("making a JEDEC file from ") + std::string(kind_name(doc.kind())) +
                                       " documents is not supported");
        }
        title = loaded.title;
        equations = recorded_equations(out, names);
    }

    CommandLineDialogs dialogs(context.options, std::move(pins), context.prompter);
    std::string results;
    // The results are printed only after success, so a refusal leaves stdout empty. The pin list
    // has moved into the dialogs by now and must not be read from pins again.
    if (!make_jedec_file(std::move(equations), dialogs, context.prompter, title, results)) return kRefused;
    write_text(context.out, results, context.options.has("crlf"));
    return kSuccess;
}

}  // namespace vrx::cli
