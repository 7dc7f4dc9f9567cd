// Any text read as the body of a text input kind, with parameters taken from its first
// bytes, gives a verdict with at most one message. A state table may also warn once for
// every don't-care next state whose output is specified: the check goes on after it.

#include <algorithm>

#include "app/document_check.h"
#include "counting_prompter.h"
#include "fuzz_targets.h"
#include "sequential/state_messages.h"
#include "sequential/state_table.h"

namespace vrx::fuzz {

namespace {

bool is_dont_care_warning(const std::string& text) { return text.starts_with(state_msg::DontCareWarning); }

}  // namespace

Finding check_text_kinds(std::string_view data) {
    if (data.size() < 4) return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(data[i]); };
    const int variables = 1 + byte(0) % 32;
    const int functions = 1 + byte(1) % 32;
    const char format = static_cast<char>('0' + byte(2) % 5);
    const int kind = 1 + byte(3) % 5;
    const std::string body(data.substr(4));

    CountingPrompter prompter;
    if (kind <= 4) {
        std::optional<VlxDocument> doc = new_vlx_document(static_cast<DocKind>(kind));
        doc->params.variables = static_cast<std::uint8_t>(variables);
        doc->params.functions = static_cast<std::uint8_t>(functions);
        doc->params.format = kind == 2 ? static_cast<char>('0' + byte(2) % 2) : format == '4' && kind == 1 ? '1' : format;
        *body_text(*doc) = body;
        check_document(*doc, nullptr, prompter);
        if (prompter.texts.size() > 1) return "a check showed " + std::to_string(prompter.texts.size()) + " messages";
        return std::nullopt;
    }
    StateTableParams params;
    params.inputCount = static_cast<std::uint8_t>(variables % 6);
    params.outputCount = static_cast<std::uint8_t>(functions % 4);
    params.columnCount = static_cast<std::uint8_t>(1 + byte(2) % (1u << params.inputCount));
    params.nameLength = static_cast<std::uint8_t>(1 + byte(3) % 5);
    params.machineType = byte(2) & 0x80 ? machine_type::Moore : machine_type::Mealy;
    CState table(params);
    table.SetDefaultHeadings(params.columnCount, params.inputCount);
    table.text = body;
    table.CheckTable(nullptr, OutputLayout::Packed, check_command::Plain, prompter);
    const auto failures = std::count_if(prompter.texts.begin(), prompter.texts.end(),
                                        [](const std::string& text) { return !is_dont_care_warning(text); });
    if (failures > 1) return "a state table check showed " + std::to_string(failures) + " failure messages";
    return std::nullopt;
}

}  // namespace vrx::fuzz
