/*
 * Converts a state table, a state graph or an SM chart into a PLA table. Each kind has its own
 * conversion, but they meet in one PlaConversion, which write_pla saves as a document or prints as
 * a body. SM charts are picked out by their path before the general loader runs. The state table
 * route alone wraps the prompter, so that an answer given on the command line can stand in for a
 * question.
 */
#include <ostream>

#include "app/state_table_document.h"
#include "app/vrx_doc.h"
#include "cli/cli.h"
#include "cli/document_source.h"
#include "cli/output_path.h"
#include "cli/sm_chart_source.h"
#include "cli/state_table_source.h"
#include "cli/text_output.h"
#include "graph/to_pla.h"
#include "sequential/convert_to_pla.h"

namespace vrx::cli {

namespace {

// Answers the don't-care-rows question from --dont-care-rows; the question is still printed.
class DontCareRowsAnswer final : public Prompter {
public:
    // Keeps a reference to the inner prompter, which therefore has to outlive this object.
    DontCareRowsAnswer(Prompter& inner, std::optional<Answer> answer) : inner_(inner), answer_(answer) {}
    Answer ask(const Prompt& prompt) override {
        // Without an answer, or for a different question, the prompt passes through unchanged. The
        // match is on the question's text.
        if (!answer_ || prompt.text != kDontCareRowsQuestion) return inner_.ask(prompt);
        // The prompt is const, so a copy is altered; the inner prompter still shows the text, and
        // its reply comes from the answer placed in proceed.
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

// The PLA table's body on stdout, or its document to -o.
int write_pla(Context& context, const PlaConversion& pla) {
    VlxDocument doc = pla_conversion_document(pla);
    if (auto out = context.options.value("o")) return save_document(context, std::move(doc), *out);
    write_text(context.out, *body_text(doc), context.options.has("crlf"));
    return kSuccess;
}

}  // namespace

int run_to_pla(Context& context) {
    const auto& args = context.options.positional();
    if (args.size() != 1) return context.usage_error("to-pla takes one FILE");
    if (auto out = context.options.value("o"))
        if (auto error = output_path_error(*out, args, OutputKind::Document)) return context.usage_error(*error);
    // Stays empty without the option. The value is checked before the input is known, so a word
    // other than yes or no is a usage error for a graph or chart too, although their conversions
    // do not use it.
    std::optional<Answer> dontCareRows;
    if (auto value = context.options.value("dont-care-rows")) {
        if (*value != "yes" && *value != "no") return context.usage_error("--dont-care-rows must be yes or no");
        dontCareRows = *value == "yes" ? Answer::Yes : Answer::No;
    }
    if (is_sm_chart_file(args.front())) {
        int status = kSuccess;
        // status is read just when no table comes back; sm_chart_pla sets it for that case.
        std::optional<PlaConversion> pla = sm_chart_pla(context, args.front(), status);
        return pla ? write_pla(context, *pla) : status;
    }
    LoadResult loaded = load_input(context, args.front());
    if (!loaded.document) return loaded.status;
    if (loaded.document->kind() == DocKind::StateGraph) {
        // A graph has no don't-care next states, so the question does not arise.
        StateGraphPayload graph = std::get<StateGraphPayload>(loaded.document->payload);
        ConversionView view;
        std::optional<PlaConversion> pla = ConvertStateGraphToPla(graph.graph, graph.window.params, context.prompter, view);
        if (!pla) return kRefused;
        return write_pla(context, *pla);
    }
    if (loaded.document->kind() != DocKind::StateTable)
        return context.usage_error("to-pla takes a state table, a state graph or an SM chart");
    std::optional<CState> table = open_state_table(*loaded.document, context.options, context.prompter);
    if (!table) return kRefused;
    // An empty result means the conversion may run; otherwise the value is the reason to show.
    if (auto reason = ConvertToPlaDisabledReason(*table)) {  // the desktop keeps the command disabled
        context.prompter.show(*reason);
        return kRefused;
    }
    DontCareRowsAnswer prompter(context.prompter, dontCareRows);
    std::optional<PlaConversion> pla = ConvertStateTableToPla(*table, prompter);
    if (!pla) return kRefused;
    return write_pla(context, *pla);
}

}  // namespace vrx::cli
