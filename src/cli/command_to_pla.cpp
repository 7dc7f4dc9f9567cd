#include <ostream>

#include "app/state_table_document.h"
#include "app/vrx_doc.h"
#include "cli/cli.h"
#include "cli/document_source.h"
#include "cli/output_path.h"
#include "cli/sm_chart_source.h"
#include "cli/state_table_source.h"
#include "cli/text_output.h"
#include "sequential/convert_to_pla.h"

namespace vrx::cli {

namespace {

// Answers the don't-care-rows question from --dont-care-rows; the question is still printed.
class DontCareRowsAnswer final : public Prompter {
public:
    DontCareRowsAnswer(Prompter& inner, std::optional<Answer> answer) : inner_(inner), answer_(answer) {}
    Answer ask(const Prompt& prompt) override {
        if (!answer_ || prompt.text != kDontCareRowsQuestion) return inner_.ask(prompt);
        Prompt answered = prompt;
        answered.buttons = Buttons::Ok;  // shown, not asked
        answered.proceed = *answer_;
        return inner_.ask(answered);
    }
    void beep() override { inner_.beep(); }

private:
    Prompter& inner_;
    std::optional<Answer> answer_;
};

// The state table's conversion, after its question about don't-care next states.
std::optional<PlaConversion> state_table_pla(Context& context, const std::string& path, std::optional<Answer> dontCareRows,
                                             int& status) {
    std::optional<CState> table = load_state_table(context, path, "to-pla", status);
    if (!table) return std::nullopt;
    if (auto reason = ConvertToPlaDisabledReason(*table)) {  // the desktop keeps the command disabled
        context.prompter.show(*reason);
        status = kRefused;
        return std::nullopt;
    }
    DontCareRowsAnswer prompter(context.prompter, dontCareRows);
    std::optional<PlaConversion> pla = ConvertStateTableToPla(*table, prompter);
    if (!pla) status = kRefused;
    return pla;
}

}  // namespace

int run_to_pla(Context& context) {
    const auto& args = context.options.positional();
    if (args.size() != 1) return context.usage_error("to-pla takes one FILE");
    if (auto out = context.options.value("o"))
        if (auto error = output_path_error(*out, args, OutputKind::Document)) return context.usage_error(*error);
    std::optional<Answer> dontCareRows;
    if (auto value = context.options.value("dont-care-rows")) {
        if (*value != "yes" && *value != "no") return context.usage_error("--dont-care-rows must be yes or no");
        dontCareRows = *value == "yes" ? Answer::Yes : Answer::No;
    }
    int status = kSuccess;
    std::optional<PlaConversion> pla = is_sm_chart_file(args.front())
                                           ? sm_chart_pla(context, args.front(), status)
                                           : state_table_pla(context, args.front(), dontCareRows, status);
    if (!pla) return status;

    VlxDocument doc = pla_conversion_document(*pla);
    if (auto out = context.options.value("o")) {
        return save_document(context, std::move(doc), *out);
    }
    write_text(context.out, *body_text(doc), context.options.has("crlf"));
    return kSuccess;
}

}  // namespace vrx::cli
