#include "cli/document_source.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "cli/options.h"

namespace vrx::cli {

namespace {

std::optional<DocKind> parse_kind(const std::string& text) {
    if (text == "terms") return DocKind::Terms;
    if (text == "equations") return DocKind::Equations;
    if (text == "truth") return DocKind::TruthTable;
    if (text == "pla") return DocKind::PlaTable;
    if (text == "state") return DocKind::StateTable;
    return std::nullopt;
}

std::optional<char> parse_number_format(const std::string& text, bool allow_auto) {
    if (text == "dec") return format_code::Decimal;
    if (text == "bin") return format_code::Binary;
    if (text == "hex") return format_code::Hexadecimal;
    if (text == "oct") return format_code::Octal;
    if (text == "auto" && allow_auto) return format_code::StraightBinary;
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

// The text with every line end made CR LF.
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

std::optional<std::string> read_all(const std::string& path, std::string& error) {
    if (path == "-") {
        std::ostringstream buffer;
        buffer << std::cin.rdbuf();
        return buffer.str();
    }
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "cannot read " + path + ": it is a directory";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

LoadResult load_document(const std::string& path, const Options& options) {
    SourceDocument doc;
    if (auto kind = options.value("kind")) {
        auto parsed = parse_kind(*kind);
        if (!parsed) return {std::nullopt, "unknown document kind '" + *kind + "'"};
        doc.kind = *parsed;
    }
    if (doc.kind != DocKind::Terms)
        return {std::nullopt, "documents of kind '" + options.value_or("kind", "") + "' are not supported yet"};

    if (auto vars = options.value("vars")) {
        auto n = parse_count(*vars, 1, 32);
        if (!n) return {std::nullopt, "--vars must be a number from 1 to 32"};
        doc.params.variables = static_cast<std::uint8_t>(*n);
    }
    if (auto funcs = options.value("funcs")) {
        auto m = parse_count(*funcs, 1, 32);
        if (!m) return {std::nullopt, "--funcs must be a number from 1 to 32"};
        doc.params.functions = static_cast<std::uint8_t>(*m);
    }
    if (auto format = options.value("format")) {
        auto code = parse_number_format(*format, false);
        if (!code) return {std::nullopt, "--format must be dec, bin, hex or oct for terms"};
        doc.params.format = *code;
    }
    if (options.has("names") || options.has("fnames")) {
        doc.input_names = split_names(options.value_or("names", ""));
        doc.function_names = split_names(options.value_or("fnames", ""));
        if (options.has("names") && doc.input_names.size() != doc.params.variables)
            return {std::nullopt, "--names must give one name for each of the " +
                                      std::to_string(doc.params.variables) + " variables"};
        if (options.has("fnames") && doc.function_names.size() != doc.params.functions)
            return {std::nullopt, "--fnames must give one name for each of the " +
                                      std::to_string(doc.params.functions) + " functions"};
        doc.params.names = names_code::Entered;
    }

    std::string error;
    auto text = read_all(path, error);
    if (!text) return {std::nullopt, error};
    doc.body = with_crlf(*text);
    doc.title = options.value_or("title", path == "-" ? std::string("stdin")
                                                      : std::filesystem::path(path).filename().string());
    return {std::move(doc), {}};
}

}  // namespace vrx::cli
