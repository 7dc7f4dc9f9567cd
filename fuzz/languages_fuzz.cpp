// libFuzzer target: any text, read as the body of every text input kind with parameters taken
// from its first bytes, must give a verdict with at most one message, never a crash or a hang.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/document_check.h"
#include "base/prompter.h"
#include "sequential/state_table.h"

namespace {

class CountingPrompter final : public vrx::Prompter {
public:
    vrx::Answer ask(const vrx::Prompt& prompt) override {
        ++shown;
        return prompt.proceed;
    }
    void beep() override {}
    int shown = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const int variables = 1 + data[0] % 32;
    const int functions = 1 + data[1] % 32;
    const char format = static_cast<char>('0' + data[2] % 5);
    const int kind = 1 + data[3] % 5;
    const std::string body(reinterpret_cast<const char*>(data + 4), size - 4);

    CountingPrompter prompter;
    if (kind <= 4) {
        std::optional<vrx::VlxDocument> doc = vrx::new_vlx_document(static_cast<vrx::DocKind>(kind));
        doc->params.variables = static_cast<std::uint8_t>(variables);
        doc->params.functions = static_cast<std::uint8_t>(functions);
        doc->params.format = kind == 2 ? static_cast<char>('0' + data[2] % 2) : format == '4' && kind == 1 ? '1' : format;
        *vrx::body_text(*doc) = body;
        vrx::check_document(*doc, nullptr, prompter);
    } else {
        vrx::StateTableParams params;
        params.inputCount = static_cast<std::uint8_t>(variables % 6);
        params.outputCount = static_cast<std::uint8_t>(functions % 4);
        params.columnCount = static_cast<std::uint8_t>(1 + data[2] % (1u << params.inputCount));
        params.nameLength = static_cast<std::uint8_t>(1 + data[3] % 5);
        params.machineType = data[2] & 0x80 ? vrx::machine_type::Moore : vrx::machine_type::Mealy;
        vrx::CState table(params);
        table.SetDefaultHeadings(params.columnCount, params.inputCount);
        table.text = body;
        table.CheckTable(nullptr, vrx::OutputLayout::Packed, vrx::check_command::Plain, prompter);
    }
    // The don't-care warning of a state table may precede its one failure message.
    if (prompter.shown > 2) std::abort();
    return 0;
}
