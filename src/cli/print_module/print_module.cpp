// The entry point vrx-cli finds by name after loading the print module.

#include "cli/print_layer.h"
#include "ui/print/pdf_writer.h"

extern "C" bool vrx_cli_print_pdf(const vrx::cli::PdfJob* job, std::string* pdf, std::string* error) {
    return vrx::write_text_pdf(job->orientation, job->paper, job->pages, *pdf, *error);
}
