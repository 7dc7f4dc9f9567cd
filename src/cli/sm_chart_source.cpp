#include "cli/sm_chart_source.h"

#include <fstream>

#include "cli/cli.h"
#include "cli/document_source.h"
#include "sm/sm_to_pla.h"
#include "sm/sm_validate.h"

namespace vrx::cli {

bool is_sm_chart_file(const std::string& path) {
    if (path == "-") return false;
    std::ifstream in(path, std::ios::binary);
    char code[2] = {};
    return in.read(code, 2) && code[0] == static_cast<char>(kind_code(DocKind::SmChart)) && code[1] == 0;
}

int check_sm_chart(Context& context, const VlxDocument& doc) {
    const auto& payload = std::get<SmChartPayload>(doc.payload);
    return ValidateSmChart(payload.chart, context.prompter) ? kSuccess : kRefused;
}

std::optional<PlaConversion> sm_chart_pla(Context& context, const std::string& path, int& status) {
    LoadResult loaded = load_input(context, path);
    status = loaded.status;
    if (!loaded.document) return std::nullopt;
    auto* payload = std::get_if<SmChartPayload>(&loaded.document->payload);
    if (!payload) {
        status = context.usage_error("the file is no longer an SM chart");
        return std::nullopt;
    }
    std::optional<PlaConversion> pla = ConvertSmChartToPla(payload->chart, payload->window.params, context.prompter);
    if (!pla) status = kRefused;
    return pla;
}

}  // namespace vrx::cli
