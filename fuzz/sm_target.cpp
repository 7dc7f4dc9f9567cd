// Any bytes read as an SM chart document (the kind code forced to 7) give a chart or a message;
// a chart read saves and reads back equal; Check Syntax ends on every chart, and a chart that
// passes converts to PLA lines or refuses with a message.

#include "app/vlx_document.h"
#include "counting_prompter.h"
#include "fuzz_targets.h"
#include "sm/sm_to_pla.h"
#include "sm/sm_validate.h"

namespace vrx::fuzz {

namespace {

// Inputs and state boxes few enough that every walk stays well inside the time limit.
bool small_enough(const SmChartPayload& payload) {
    return payload.window.params.inputCount <= 8 && payload.chart.stateBoxes.size() <= 64;
}

}  // namespace

Finding read_sm_chart_round_trip(std::string_view data) {
    std::string bytes("\x07\x00", 2);
    bytes += data.substr(std::min<std::size_t>(2, data.size()));
    VlxReadResult read = read_vlx(bytes);
    if (!read.document) {
        if (read.error.empty()) return std::string("a refused chart gives no message");
        return std::nullopt;
    }
    VlxWriteResult written = write_vlx(*read.document);
    if (!written.bytes) return std::nullopt;
    VlxReadResult again = read_vlx(*written.bytes);
    if (!again.document) return "a written chart does not read back: " + again.error;
    again.document->versionCode = read.document->versionCode;
    if (!(*again.document == *read.document)) return std::string("a chart reads back changed");

    auto& payload = std::get<SmChartPayload>(read.document->payload);
    CountingPrompter prompter;
    const bool valid = ValidateSmChart(payload.chart, prompter);
    if (valid != prompter.texts.empty()) return std::string("Check Syntax and its messages disagree");
    if (!valid || !small_enough(payload)) return std::nullopt;
    CountingPrompter converting;
    const bool converted = ConvertSmChartToPla(payload.chart, payload.window.params, converting).has_value();
    if (converted == !converting.texts.empty()) return std::string("a conversion and its messages disagree");
    return std::nullopt;
}

}  // namespace vrx::fuzz
