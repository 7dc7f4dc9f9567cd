#include "cli/document_source.h"

#include <filesystem>

#include "app/open_rules.h"
#include "app/vrx_doc.h"
#include "cli/cli.h"
#include "cli/input_file.h"
#include "cli/latin1_text.h"
#include "cli/option_values.h"
#include "cli/options.h"
#include "cli/state_table_source.h"
#include "input/names.h"

namespace vrx::cli {

namespace {

LoadResult usage(std::string text) { return {std::nullopt, {}, kUsage, std::move(text)}; }

std::optional<DocKind> parse_kind(const std::string& text) {
    if (text == "terms") return DocKind::Terms;
    if (text == "equations") return DocKind::Equations;
    if (text == "truth") return DocKind::TruthTable;
    if (text == "pla") return DocKind::PlaTable;
    if (text == "state") return DocKind::StateTable;
    return std::nullopt;
}

std::optional<char> parse_radix(const std::string& text) {
    if (text == "dec") return format_code::Decimal;
    if (text == "bin") return format_code::Binary;
    if (text == "hex") return format_code::Hexadecimal;
    if (text == "oct") return format_code::Octal;
    return std::nullopt;
}

// Applies --names and --fnames, one name for each of the counts; an error text, or nothing.
std::optional<std::string> apply_entered_names(VlxDocument& doc, const Options& options, int variables,
                                               int functions) {
    std::optional<NameList> inputs;
    std::optional<NameList> outputs;
    if (auto error = read_names(options, "names", names_list::Variables, inputs)) return error;
    if (auto error = read_names(options, "fnames", names_list::Functions, outputs)) return error;
    if (!inputs && !outputs) return std::nullopt;
    if (inputs && inputs->size() != static_cast<std::size_t>(variables))
        return "--names must give one name for each of the " + std::to_string(variables) + " variables";
    if (outputs && outputs->size() != static_cast<std::size_t>(functions))
        return "--fnames must give one name for each of the " + std::to_string(functions) + " functions";
    CNames names(variables, functions, 0);
    if (inputs) names.set_names(names_list::Variables, *inputs);
    if (outputs) names.set_names(names_list::Functions, *outputs);
    doc.names = {names.names(names_list::Variables), names.names(names_list::Functions)};
    doc.params.names = names_code::Entered;
    return std::nullopt;
}

// Applies the parameter options to a new document; an error text, or nothing.
std::optional<std::string> apply_parameters(VlxDocument& doc, const Options& options) {
    if (doc.kind() == DocKind::StateTable) {
        if (auto error = apply_state_table_options(doc, options)) return error;
        return apply_entered_names(doc, options, doc.params.variables, doc.params.functions);
    }
    InputParams& params = doc.params;
    int variables = params.variables;
    int functions = params.functions;
    if (auto error = read_number(options, "vars", 1, 32, variables)) return error;
    if (auto error = read_number(options, "funcs", 1, 32, functions)) return error;
    params.variables = static_cast<std::uint8_t>(variables);
    params.functions = static_cast<std::uint8_t>(functions);
    const bool table = doc.kind() == DocKind::TruthTable || doc.kind() == DocKind::PlaTable;
    if (table) params.format = format_code::Binary;  // a body on the command line is typed, not entered row by row
    if (auto format = options.value("format")) {
        std::optional<char> code = parse_radix(*format);
        if (*format == "auto" && table) code = format_code::StraightBinary;
        if (!code || doc.kind() == DocKind::Equations)
            return table ? "--format must be dec, bin, hex, oct or auto" : "--format must be dec, bin, hex or oct";
        params.format = *code;
    }
    if (auto form = options.value("form"); form && doc.kind() == DocKind::Equations) {
        if (*form != "sop" && *form != "pos") return "--form must be sop or pos";
        params.format = *form == "sop" ? '0' : '1';  // the written form of equations
    }
    if (table) {
        TableFields* fields = std::visit(
            [](auto& payload) -> TableFields* {
                if constexpr (std::is_base_of_v<TableFields, std::decay_t<decltype(payload)>>) return &payload;
                return nullptr;
            },
            doc.payload);
        if (auto out = options.value("out-format")) {
            auto code = parse_radix(*out);
            if (!code) return "--out-format must be dec, bin, hex or oct";
            fields->output_format = *code;
        }
        if (auto rest = options.value("rest")) {
            if (*rest != "0" && *rest != "1" && *rest != "x") return "--rest must be 0, 1 or x";
            fields->remaining_rows = *rest == "x" ? remaining_rows::DontCares : (*rest)[0];
        }
        if (auto k = options.value("state-vars")) {
            auto count = parse_number(*k, 0, std::min(params.variables, params.functions));
            if (!count) return "--state-vars must not exceed the variables or the functions";
            fields->state_vars = static_cast<std::uint16_t>(*count);
        }
    }
    return apply_entered_names(doc, options, params.variables, params.functions);
}

}  // namespace

LoadResult load_document(const std::string& path, const Options& options, Prompter& prompter) {
    if (auto error = check_names_options(options)) return usage(*error);
    std::optional<std::string> password;
    if (auto error = read_text(options, "password", password)) return usage(*error);
    std::optional<std::string> title;
    if (auto error = read_text(options, "title", title)) return usage(*error);
    if (!title) title = path == "-" ? std::string("stdin") : std::filesystem::path(path).filename().string();
    if (is_vlx_path(path)) {
        if (auto reason = unreadable_reason(path)) return usage(*reason);
        // Where the desktop opens nothing without a word, the command says why.
        if (OpenDecision decision = decide_open_path(path, {}); decision.action == OpenAction::RefuseSilently) {
            prompter.show(decision.message);
            return {std::nullopt, {}, kRefused, {}};
        }
        std::optional<OpenedDocument> opened = open_document_file(path, {}, prompter);
        if (!opened || !opened->document.input()) return {std::nullopt, {}, kRefused, {}};
        return {*opened->document.input(), *title, kSuccess, {}};
    }

    DocKind kind = DocKind::Terms;
    if (auto text = options.value("kind")) {
        auto parsed = parse_kind(*text);
        if (!parsed) return usage("unknown document kind '" + *text + "'");
        kind = *parsed;
    }
    std::optional<VlxDocument> doc = new_vlx_document(kind);
    if (!doc) return usage(std::string(kind_name(kind)) + " documents are not supported yet");
    doc->versionCode = program_version_code();
    if (auto error = apply_parameters(*doc, options)) return usage(*error);

    InputBytes read = read_input_file(path);
    if (!read.bytes) return usage(read.error);
    std::string error;
    std::optional<std::string> body = latin1_from_utf8_file(*read.bytes, path, error);
    if (!body) return usage(error);
    if (std::string* text = body_text(*doc)) *text = crlf_line_ends(*body);
    if (kind == DocKind::StateTable)
        if (auto error = check_codes_cover_states(*doc, options)) return usage(*error);
    return {std::move(doc), *title, kSuccess, {}};
}

LoadResult load_input(Context& context, const std::string& path) {
    LoadResult loaded = load_document(path, context.options, context.prompter);
    if (!loaded.document && loaded.status == kUsage) context.usage_error(loaded.error);
    return loaded;
}

int save_document(Context& context, VlxDocument doc, const std::string& path) {
    std::optional<CVrxDoc> file = CVrxDoc::new_document(doc.kind());
    *file->input() = std::move(doc);
    // Saving shows its own messages (automatic mode ended, the reason of a failed write).
    return file->OnSaveDocument(path, context.prompter) ? kSuccess : kUsage;
}

std::optional<CState> load_state_table(Context& context, const std::string& path, std::string_view command,
                                       int& status) {
    LoadResult loaded = load_input(context, path);
    status = loaded.status;
    if (!loaded.document) return std::nullopt;
    if (loaded.document->kind() != DocKind::StateTable) {
        status = context.usage_error(std::string(command) + " takes a state table");
        return std::nullopt;
    }
    std::optional<CState> table = open_state_table(*loaded.document, context.options, context.prompter);
    if (!table) status = kRefused;
    return table;
}

}  // namespace vrx::cli
