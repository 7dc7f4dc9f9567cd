/*
 * Reads the options that describe a document and applies them to a new or loaded document. It
 * works in two passes: read_document_options turns names, texts and the kind into a
 * DocumentOptions, then apply_document_options writes these and the remaining raw options into the
 * document. The second pass keeps a ledger of the options its steps have used, and a given option
 * missing from it becomes an error. Functions that return an optional string give the error
 * message, and nullopt means success. Changes are made step by step with no rollback, so after an
 * error the document may be partly changed.
 */
#include "cli/document_options.h"

#include <algorithm>
#include <bit>
#include <set>
#include <sstream>

#include "cli/option_values.h"
#include "cli/options.h"
#include "app/document_check.h"
#include "input/input_lib.h"
#include "sequential/format_dialog.h"
#include "sequential/state_table_payload.h"
#include "sequential/table_storage.h"

namespace vrx::cli {

namespace {

}  // namespace

// Every option that describes a document; --answers, --crlf and --verbose describe the run.
const std::string_view kDocumentOptionNames[21] = {
    "kind",   "vars",    "funcs",   "format",      "form",  "out-format", "rest",  "names",
    "fnames", "state-vars", "inputs", "outputs",   "columns", "name-length", "moore", "headings",
    "codes",  "code-format", "svar-names", "title", "password"};

namespace {

// Matching is exact and case-sensitive; any other word gives nullopt, which read_document_options
// turns into an error.
std::optional<DocKind> parse_kind(const std::string& text) {
    if (text == "terms") return DocKind::Terms;
    if (text == "equations") return DocKind::Equations;
    if (text == "truth") return DocKind::TruthTable;
    if (text == "pla") return DocKind::PlaTable;
    if (text == "state") return DocKind::StateTable;
    return std::nullopt;
}

// Knows just the four radix words. "auto" gives nullopt here and is handled by text_kind, because
// it is accepted for tables alone.
std::optional<char> parse_radix(const std::string& text) {
    if (text == "dec") return format_code::Decimal;
    if (text == "bin") return format_code::Binary;
    if (text == "hex") return format_code::Hexadecimal;
    if (text == "oct") return format_code::Octal;
    return std::nullopt;
}

// An empty part between two separators is kept, but one after the last separator is not, since
// getline reports no further part at the end of the input. So "0,,2" gives three parts, "0,2,"
// gives two and an empty text gives none.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);) parts.emplace_back(without_surrounding_blanks(part));
    return parts;
}

// One message serves every way parse_codes can fail, because its nullopt carries no reason.
constexpr std::string_view kCodesError =
    "--codes must give distinct state codes in the code format, each below 2 to the power of the state variables";

// "0,2,3": distinct codes of at most `bits` bits in the code format; none when one is not.
std::optional<std::vector<std::uint16_t>> parse_codes(const std::string& list, char format, int bits) {
    // Codes keep the order of the list, while the set beside them serves only to detect repeats.
    std::vector<std::uint16_t> codes;
    std::set<std::uint32_t> seen;
    for (const std::string& text : split(list, ',')) {
        // Catches an inner gap such as "0,,2". A wholly empty list never enters the loop and
        // yields an empty vector, not a failure.
        if (text.empty()) return std::nullopt;
        ValueResult value = text_to_value(text, format, kMaxStateVariables);
        // The shift leaves a nonzero value when the code needs more than `bits` bits: with 2 bits,
        // 3 >> 2 is 0 and passes, while 4 >> 2 is 1 and fails. The test uses the full value,
        // before it is narrowed to 16 bits below.
        if (value.message != 0 || value.value >> bits != 0 || !seen.insert(value.value).second) return std::nullopt;
        codes.push_back(static_cast<std::uint16_t>(value.value));
    }
    return codes;
}

// Gives a pointer into the document's own payload, or null when that payload does not derive from
// TableFields. The pointer holds only as long as the payload is not replaced by another
// alternative.
TableFields* table_fields(VlxDocument& doc) {
    return std::visit(
        [](auto& payload) -> TableFields* {
            // Decided at compile time for each payload type, so types without these fields still
            // compile and fall to the null return.
            if constexpr (std::is_base_of_v<TableFields, std::decay_t<decltype(payload)>>) return &payload;
            return nullptr;
        },
        doc.payload);
}

// The rows of a state table's body: its non-blank lines.
std::size_t state_rows(const std::string& text) {
    // The carriage return counts as blank, so an empty line in a text with CRLF endings is not
    // taken for a state.
    std::size_t rows = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find_first_not_of(" \t\r") != std::string::npos) ++rows;
    return rows;
}

// --codes must give one code for each state, a row of the body.
std::optional<std::string> codes_cover_states(const StateTablePayload& table) {
    const std::size_t rows = state_rows(table.text);
    if (rows == table.stateCodes.size()) return std::nullopt;
    return "--codes gives " + std::to_string(table.stateCodes.size()) + " codes for the " + std::to_string(rows) +
           " states of the table";
}

// One application of the options to one document: each step takes the options it applies,
// and whatever is left was given for nothing.
class Application {
public:
    Application(VlxDocument& doc, const Options& options, const DocumentOptions& given, DocumentRoute route,
                std::span<const std::string_view> own)
        : doc_(doc), options_(options), given_(given), route_(route), own_(own) {}

    // The order matters: the kind-specific step settles the numbers of variables and functions
    // that entered_names checks against, and not_applied must come last, when the ledger is
    // complete.
    std::optional<std::string> run() {
        // A title is accepted for every kind of document, so it is marked used at once.
        take("title");
        if (auto error = kind()) return error;
        if (doc_.kind() == DocKind::StateTable) {
            if (auto error = state_table()) return error;
        } else if (has_term_language(doc_.kind())) {
            if (auto error = text_kind()) return error;
        }
        if (auto error = entered_names()) return error;
        return not_applied();
    }

private:
    // Separates a document that already has its shape from a new one whose shape comes from the
    // options.
    bool loaded() const { return route_ == DocumentRoute::Loaded; }
    bool owned(std::string_view name) const { return std::find(own_.begin(), own_.end(), name) != own_.end(); }
    // Whether the option is given and this step is to apply it (a command's own option never
    // changes a loaded document).
    bool wanted(std::string_view name) const { return options_.has(name) && !(loaded() && owned(name)); }
    // Marking an option that was not given does no harm, because not_applied looks first at
    // whether it was given.
    void take(std::string_view name) { taken_.insert(std::string(name)); }

    std::optional<std::string> kind() {
        if (!options_.has("kind")) return std::nullopt;
        // A loaded document is of its own kind; --kind naming that kind says nothing wrong.
        if (!loaded() || given_.kind == doc_.kind()) take("kind");
        return std::nullopt;
    }

    // Handles the kinds for which has_term_language holds. Options that do not suit the kind are
    // left unmarked rather than refused here, which leaves the message to not_applied.
    std::optional<std::string> text_kind() {
        InputParams& params = doc_.params;
        const DocKind kind = doc_.kind();
        const bool table = kind == DocKind::TruthTable || kind == DocKind::PlaTable;
        if (!loaded()) {
            // Starting from the document's own numbers gives read_number a value to leave in
            // place. The range 1 to 32 is checked on int before narrowing to 8 bits.
            int variables = params.variables;
            int functions = params.functions;
            if (auto error = read_number(options_, "vars", 1, 32, variables)) return error;
            if (auto error = read_number(options_, "funcs", 1, 32, functions)) return error;
            take("vars");
            take("funcs");
            params.variables = static_cast<std::uint8_t>(variables);
            params.functions = static_cast<std::uint8_t>(functions);
            if (table) params.format = format_code::Binary;  // a body on the command line is typed, not entered row by row
        }
        // Comes after the binary default above, so that an explicit --format overrides it.
        if (wanted("format")) {
            const std::string format = *options_.value("format");
            std::optional<char> code = parse_radix(format);
            if (format == "auto" && table) code = format_code::StraightBinary;
            // Equations refuse any --format, because their params.format holds the written form
            // that --form sets below.
            if (!code || kind == DocKind::Equations)
                return table ? "--format must be dec, bin, hex, oct or auto" : "--format must be dec, bin, hex or oct";
            params.format = *code;
            take("format");
        }
        if (wanted("form") && kind == DocKind::Equations) {
            const std::string form = *options_.value("form");
            if (form != "sop" && form != "pos") return "--form must be sop or pos";
            params.format = form == "sop" ? '0' : '1';  // the written form of equations
            take("form");
        }
        // For kinds other than the two tables, --out-format, --rest and --state-vars remain
        // unmarked and so end as errors. The code below relies on both table payloads deriving
        // from TableFields, as it uses the pointer directly.
        if (!table) return std::nullopt;
        TableFields* fields = table_fields(doc_);
        if (wanted("out-format")) {
            auto code = parse_radix(*options_.value("out-format"));
            if (!code) return "--out-format must be dec, bin, hex or oct";
            fields->output_format = *code;
            take("out-format");
        }
        if (wanted("rest")) {
            const std::string rest = *options_.value("rest");
            if (rest != "0" && rest != "1" && rest != "x") return "--rest must be 0, 1 or x";
            // The field holds a character: "0" and "1" are stored as that digit, and "x" as the
            // don't-care constant.
            fields->remaining_rows = rest == "x" ? remaining_rows::DontCares : rest[0];
            take("rest");
        }
        if (wanted("state-vars")) {
            // The limit uses the numbers settled above, so with 4 variables and 2 functions at
            // most 2 is accepted.
            auto count = parse_number(*options_.value("state-vars"), 0, std::min(params.variables, params.functions));
            if (!count) return "--state-vars must not exceed the variables or the functions";
            fields->state_vars = static_cast<std::uint16_t>(*count);
            take("state-vars");
        }
        return std::nullopt;
    }

    // Must be called only for a state table, since std::get throws for any other payload.
    std::optional<std::string> state_table() {
        auto& table = std::get<StateTablePayload>(doc_.payload);
        if (!loaded())
            if (auto error = state_table_shape(table)) return error;
        if (auto error = state_assignment(table)) return error;
        // The password is only marked as used here; its text is read by read_document_options.
        if (wanted("password")) take("password");
        return std::nullopt;
    }

    // The shape of a new table: --inputs --outputs --columns --name-length --moore --headings.
    // A loaded table keeps the shape its body was written in.
    std::optional<std::string> state_table_shape(StateTablePayload& table) {
        InputParams& params = doc_.params;
        params.variables = 1;
        params.functions = 1;
        int inputs = 1;
        int outputs = 1;
        int columns = table.columnCount;
        int nameLength = table.nameLength;
        if (auto error = read_number(options_, "inputs", 0, 32, inputs)) return error;
        if (auto error = read_number(options_, "outputs", 0, 32, outputs)) return error;
        if (auto error = read_number(options_, "columns", 1, kMaxColumns, columns)) return error;
        params.variables = static_cast<std::uint8_t>(inputs);
        params.functions = static_cast<std::uint8_t>(outputs);
        table.columnCount = static_cast<std::uint8_t>(columns);
        // Compared after both numbers are stored, so the check also covers a column count that
        // came from the table's default.
        if (min_input_count(table.columnCount) > params.variables)
            return "--columns needs at least " + std::to_string(min_input_count(table.columnCount)) + " input variables";
        if (auto error = read_number(options_, "name-length", 1, kMaxNameLength, nameLength)) return error;
        table.nameLength = static_cast<std::uint8_t>(nameLength);
        // The option can only switch the type to Moore; without it the table keeps the machine
        // type it has.
        if (options_.has("moore")) table.machineType = machine_type::Moore;
        if (auto v = options_.value("headings")) {
            std::vector<std::string> texts = split(*v, ',');
            // The headings are matched to the columns by position, so this needs the final
            // columnCount set above. ReadHeadings likewise needs the final number of inputs.
            if (texts.size() != table.columnCount)
                return "--headings must give one heading for each of the " + std::to_string(table.columnCount) +
                       " columns";
            HeadingsReading read = ReadHeadings(texts, params.variables);
            if (!read.error.empty()) return read.error;
            table.headingMode = heading_mode::Entered;
            table.headingValues = read.values;
            table.headingMasks = read.masks;
        }
        // Marked together at the end, once no error can follow in this step.
        for (std::string_view name : {"inputs", "outputs", "columns", "name-length", "moore", "headings"}) take(name);
        return std::nullopt;
    }

    // The state assignment: --code-format --state-vars --codes --svar-names.
    std::optional<std::string> state_assignment(StateTablePayload& table) {
        InputParams& params = doc_.params;
        // Goes before --codes, whose values are read in the format stored here.
        if (wanted("code-format")) {
            auto code = parse_radix(*options_.value("code-format"));
            if (!code) return "--code-format must be dec, bin, hex or oct";
            params.format = *code;
            take("code-format");
        }
        int stateVars = table.stateVarCount;
        // Remembered because it decides how --codes works: a given count limits the codes,
        // otherwise the codes determine the count.
        const bool countGiven = wanted("state-vars");
        if (countGiven) {
            if (auto error = read_number(options_, "state-vars", 0, kMaxStateVariables, stateVars)) return error;
            take("state-vars");
        }
        if (wanted("codes")) {
            // A shown assignment column is the table's codes: its text rules over stored ones.
            if (loaded() && table.assignmentShown)
                return std::string("--codes does not apply while the table shows its assignment column");
            // Distinct codes below 2 to the power of n also bound their number: with --state-vars
            // 2, no more than four codes can pass.
            std::optional<std::vector<std::uint16_t>> codes =
                parse_codes(*options_.value("codes"), params.format, countGiven ? stateVars : kMaxStateVariables);
            if (!codes) return std::string(kCodesError);
            table.stateCodes = std::move(*codes);
            table.defaultAssignment = assignment_routine::DisplayOrChange;
            if (!countGiven) {
                // Enough state variables for the states and for the widest code given.
                stateVars = min_state_variables(static_cast<int>(table.stateCodes.size()));
                // Few states can still have wide codes: for "0,5" the code 5 is 101 in binary, so
                // bit_width raises the count to at least 3.
                for (std::uint16_t code : table.stateCodes)
                    stateVars = std::max(stateVars, static_cast<int>(std::bit_width(code)));
            }
            take("codes");
            // A new or protected table is not counted at this point; check_codes_cover_states
            // offers the same test as a separate call.
            if (loaded() && !table.isProtected)
                if (auto error = codes_cover_states(table)) return error;
        }
        // Written even when no option changed it, in which case it stores the table's own count
        // again.
        table.stateVarCount = static_cast<std::uint16_t>(stateVars);
        if (wanted("svar-names") && given_.svar_names) {
            table.stateVarNames = *given_.svar_names;
            table.stateVarNamesMode = names_code::Entered;
            take("svar-names");
        }
        return std::nullopt;
    }

    // --names and --fnames, one name for each of the document's inputs and outputs; names the
    // options leave out stay as the document has them.
    std::optional<std::string> entered_names() {
        const bool inputs = wanted("names") && given_.names;
        const bool outputs = wanted("fnames") && given_.fnames;
        if (!inputs && !outputs) return std::nullopt;
        // Leaves the options unmarked for kinds without such names, so that not_applied reports
        // them.
        if (!has_term_language(doc_.kind()) && doc_.kind() != DocKind::StateTable) return std::nullopt;
        const int variables = doc_.params.variables;
        const int functions = doc_.params.functions;
        if (inputs && given_.names->size() != static_cast<std::size_t>(variables))
            return "--names must give one name for each of the " + std::to_string(variables) + " variables";
        if (outputs && given_.fnames->size() != static_cast<std::size_t>(functions))
            return "--fnames must give one name for each of the " + std::to_string(functions) + " functions";
        CNames names(variables, functions, 0);
        // Stored names are loaded first and fitted to the current numbers, so that the given lists
        // below replace only their own side. With --names alone, the function names survive.
        if (doc_.params.names != names_code::Default) {
            names.set_names(names_list::Variables, doc_.names.inputs);
            names.set_names(names_list::Functions, doc_.names.functions);
            names.resize_names(names_list::Variables, variables);
            names.resize_names(names_list::Functions, functions);
        }
        if (inputs) names.set_names(names_list::Variables, *given_.names);
        if (outputs) names.set_names(names_list::Functions, *given_.fnames);
        doc_.names = {names.names(names_list::Variables), names.names(names_list::Functions)};
        // Both lists are stored together, so the mode must say entered even when only one was
        // given.
        doc_.params.names = names_code::Entered;
        take("names");
        take("fnames");
        return std::nullopt;
    }

    // Reports the first unused option in the order of kDocumentOptionNames, not that of the
    // command line. A new document option needs an entry there and a step that takes it: without
    // the entry it is ignored silently, without the step it is always refused.
    std::optional<std::string> not_applied() const {
        for (std::string_view name : kDocumentOptionNames) {
            if (!options_.has(name) || owned(name) || taken_.count(std::string(name)) != 0) continue;
            if (!loaded() && name == "password") continue;  // kept for saving or opening a state table
            return "--" + std::string(name) + " does not apply to " + (loaded() ? "the loaded " : "a ") +
                   std::string(kind_name(doc_.kind())) + " document";
        }
        return std::nullopt;
    }

    // The references and the span own nothing, so the arguments must outlive this object;
    // apply_document_options uses it as a temporary within one call.
    VlxDocument& doc_;
    const Options& options_;
    const DocumentOptions& given_;
    DocumentRoute route_;
    std::span<const std::string_view> own_;
    // The ledger of used options, filled by take and read by not_applied.
    std::set<std::string> taken_;
};

}  // namespace

// Must run before apply_document_options, which takes the names and the kind from `out` and not
// from the raw text. It stops at the first error, leaving the later fields unread.
std::optional<std::string> read_document_options(const Options& options, DocumentOptions& out) {
    if (auto error = read_names(options, "names", names_list::Variables, out.names)) return error;
    if (auto error = read_names(options, "fnames", names_list::Functions, out.fnames)) return error;
    if (auto error = read_names(options, "svar-names", names_list::StateVariables, out.svar_names)) return error;
    if (auto error = read_text(options, "password", out.password)) return error;
    if (auto error = read_text(options, "title", out.title)) return error;
    if (auto text = options.value("kind")) {
        // Without --kind the field is left alone, so a caller can tell an absent kind from an
        // unknown one, which is an error.
        out.kind = parse_kind(*text);
        if (!out.kind) return "unknown document kind '" + *text + "'";
    }
    return std::nullopt;
}

std::optional<std::string> apply_document_options(VlxDocument& doc, const Options& options,
                                                  const DocumentOptions& given, DocumentRoute route,
                                                  std::span<const std::string_view> own) {
    return Application(doc, options, given, route, own).run();
}

// Needs a state table whose body text is already in place when --codes is given, because std::get
// throws for other payloads. Without --codes it succeeds for any document.
std::optional<std::string> check_codes_cover_states(const VlxDocument& doc, const Options& options) {
    if (!options.has("codes")) return std::nullopt;
    return codes_cover_states(std::get<StateTablePayload>(doc.payload));
}

}  // namespace vrx::cli
