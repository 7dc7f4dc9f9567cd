#pragma once
// The PDF writer of `vrx-cli print`, from a module loaded only when a print runs: the pages are
// drawn with Qt (offscreen), and no other command should pay for loading Qt.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "print/page_metrics.h"
#include "print/printed_text.h"

namespace vrx::cli {

struct PdfJob {
    Orientation orientation = Orientation::Portrait;
    Paper paper = Paper::A4;
    // The pages, laid out on the character grid of the PDF's pages.
    std::function<std::vector<Page>(TextGrid)> pages;
};

}  // namespace vrx::cli

extern "C" {
// The module's entry point: the bytes of a PDF file of the job's pages. False with `error` set
// when the pages cannot be drawn.
bool vrx_cli_print_pdf(const vrx::cli::PdfJob* job, std::string* pdf, std::string* error);
}

namespace vrx::cli {

using PrintPdf = bool (*)(const PdfJob*, std::string*, std::string*);

// Loads the module from the folder of the running vrx-cli (never from a search path). Nothing,
// with `error` set, when it cannot be loaded.
std::optional<PrintPdf> load_print_layer(std::string& error);

}  // namespace vrx::cli
