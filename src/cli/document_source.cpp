#include "cli/document_source.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "app/open_rules.h"
#include "app/vrx_doc.h"
#include "cli/cli.h"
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

std::optional<int> parse_count(const std::string& text, int low, int high) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

std::vector<std::string> split_names(const std::string& text) {
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// The text with every line end made CR LF, as a window holds it.
std::string with_crlf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\n') out += '\r';
        out += text[i];
    }
    return out;
}

std::optional<std::string> read_all(const std::string& path) {
    if (path == "-") {
        std::ostringstream buffer;
        buffer << std::cin.rdbuf();
        return buffer.str();
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) && path != "/dev/null") return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Applies the parameter options to a new document; an error text, or nothing.
std::optional<std::string> apply_parameters(VlxDocument& doc, const Options& options) {
    if (doc.kind() == DocKind::StateTable) return apply_state_table_options(doc, options);
    InputParams& params = doc.params;
    if (auto vars = options.value("vars")) {
        auto n = parse_count(*vars, 1, 32);
        if (!n) return "--vars must be a number from 1 to 32";
        params.variables = static_cast<std::uint8_t>(*n);
    }
    if (auto funcs = options.value("funcs")) {
        auto m = parse_count(*funcs, 1, 32);
        if (!m) return "--funcs must be a number from 1 to 32";
        params.functions = static_cast<std::uint8_t>(*m);
    }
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
            auto count = parse_count(*k, 0, std::min(params.variables, params.functions));
            if (!count) return "--state-vars must not exceed the variables or the functions";
            fields->state_vars = static_cast<std::uint16_t>(*count);
        }
    }
    if (options.has("names") || options.has("fnames")) {
        CNames names(params.variables, params.functions, 0);
        std::vector<std::string> inputs = split_names(options.value_or("names", ""));
        std::vector<std::string> functions = split_names(options.value_or("fnames", ""));
        if (options.has("names") && inputs.size() != params.variables)
            return "--names must give one name for each of the " + std::to_string(params.variables) + " variables";
        if (options.has("fnames") && functions.size() != params.functions)
            return "--fnames must give one name for each of the " + std::to_string(params.functions) + " functions";
        if (!inputs.empty()) names.set_names(names_list::Variables, inputs);
        if (!functions.empty()) names.set_names(names_list::Functions, functions);
        doc.names = {names.names(names_list::Variables), names.names(names_list::Functions)};
        params.names = names_code::Entered;
    }
    return std::nullopt;
}

}  // namespace

LoadResult load_document(const std::string& path, const Options& options, Prompter& prompter) {
    std::string title = options.value_or("title", path == "-" ? std::string("stdin")
                                                              : std::filesystem::path(path).filename().string());
    if (is_vlx_path(path)) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) return usage("cannot read " + path);
        std::optional<OpenedDocument> opened = open_document_file(path, {}, prompter);
        if (!opened || !opened->document.input()) return {std::nullopt, {}, kRefused, {}};
        return {*opened->document.input(), title, kSuccess, {}};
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

    std::optional<std::string> text = read_all(path);
    if (!text) return usage("cannot read " + path);
    if (std::string* body = body_text(*doc)) *body = with_crlf(*text);
    return {std::move(doc), title, kSuccess, {}};
}

}  // namespace vrx::cli
