// vrx-cli print: the pages the desktop program prints for a document, as a PDF file.

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/file_io.h"
#include "cli/cli.h"
#include "cli/document_source.h"
#include "cli/output_path.h"
#include "cli/print_layer.h"
#include "cli/program_module.h"
#include "cli/state_table_source.h"
#include "print/page_header.h"
#include "print/window_text.h"

namespace vrx::cli {

namespace {

// printed_file's status for a document that prints its drawing (graph kinds).
constexpr int kDrawing = -1;

// An output or text document printed as its window prints it: ".out" files are output windows
// ("_J.out" JEDEC results), ".txt" files text windows unless --kind makes them an input body.
std::optional<DocKind> plain_kind(const std::string& path, const Options& options) {
    if (path.ends_with("_J.out")) return DocKind::Jedec;
    if (path.ends_with(".out")) return DocKind::Output;
    if (path.ends_with(".txt") && !options.has("kind")) return DocKind::Text;
    return std::nullopt;
}

// What the window of the file prints; none with the exit status when it cannot be read.
std::optional<PrintedText> printed_file(Context& context, const std::string& path, int& status) {
    if (std::optional<DocKind> kind = plain_kind(path, context.options)) {
        FileReadResult file = read_whole_file(path);
        if (!file.bytes) {
            status = context.usage_error(file.error);
            return std::nullopt;
        }
        const std::string title = context.options.value_or("title", std::filesystem::path(path).filename().string());
        return output_window_text(*kind, title, file_page_header(path), *file.bytes);
    }
    LoadResult loaded = load_input(context, path);
    status = loaded.status;
    if (!loaded.document) return std::nullopt;
    const VlxDocument& doc = *loaded.document;
    const DocKind kind = doc.kind();
    if (kind == DocKind::StateTable) {
        std::optional<CState> table = open_state_table(doc, context.options, context.prompter);
        if (!table) {
            status = kRefused;
            return std::nullopt;
        }
        return state_table_text(std::move(*table), loaded.title, file_page_header(path));
    }
    const std::string* body = body_text(doc);
    if (!is_text_input_kind(kind) || !body) {
        status = kDrawing;
        return std::nullopt;
    }
    return input_window_text(kind, loaded.title, file_page_header(path), stored_header_text(doc), *body);
}

// The paper of --paper, else of the user's locale; none when --paper names no paper.
std::optional<Paper> chosen_paper(const Options& options) {
    if (std::optional<std::string> name = options.value("paper")) return paper_named(*name);
    return paper_of_environment(std::getenv("LC_ALL"), std::getenv("LC_PAPER"), std::getenv("LANG"));
}

// A graph document prints through its graph window, in a program of its own.
int print_drawing(Context& context, const std::string& path, const std::string& out, Paper paper) {
    std::vector<std::string> arguments{path, out, "--paper", paper == Paper::A4 ? "a4" : "letter"};
    if (context.options.has("landscape")) arguments.emplace_back("--landscape");
    std::string error;
    const int status = run_program("vrx-cli-print-graph", arguments, error);
    if (status < 0) return context.usage_error(error);
    return status;
}

}  // namespace

int run_print(Context& context) {
    const auto& args = context.options.positional();
    if (args.size() != 1) return context.usage_error("print takes one FILE");
    std::optional<std::string> out = context.options.value("o");
    if (!out || !out->ends_with(".pdf")) return context.usage_error("print needs -o OUT.pdf");
    if (auto error = output_path_error(*out, args, OutputKind::Plain)) return context.usage_error(*error);
    const std::optional<Paper> paper = chosen_paper(context.options);
    if (!paper) return context.usage_error("--paper takes a4 or letter");

    int status = kSuccess;
    std::optional<PrintedText> text = printed_file(context, args.front(), status);
    if (status == kDrawing) return print_drawing(context, args.front(), *out, *paper);
    if (!text) return status;

    std::string error;
    std::optional<PrintPdf> print = load_print_layer(error);
    if (!print) return context.usage_error(error);
    PdfJob job;
    job.orientation = context.options.has("landscape") ? Orientation::Landscape : Orientation::Portrait;
    job.paper = *paper;
    job.pages = [&text](TextGrid grid) { return layout_window(*text, grid); };
    std::string pdf;
    if (!(*print)(&job, &pdf, &error)) return context.usage_error(error);
    SaveResult saved = save_file_atomically(*out, pdf);
    if (!saved.ok) return context.usage_error(saved.error);
    return kSuccess;
}

}  // namespace vrx::cli
