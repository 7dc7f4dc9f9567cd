#include "cli/print_layer.h"

#include "cli/program_module.h"

namespace vrx::cli {

std::optional<PrintPdf> load_print_layer(std::string& error) {
    void* handle = load_program_module("vrx-cli-print.so", "the print module", error);
    if (handle == nullptr) return std::nullopt;
    auto entry = reinterpret_cast<PrintPdf>(find_module_entry(handle, "vrx_cli_print_pdf"));
    if (entry == nullptr) {
        error = "the print module lacks its entry point";
        return std::nullopt;
    }
    return entry;
}

}  // namespace vrx::cli
