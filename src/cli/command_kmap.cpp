/*
 * Works on Karnaugh maps: derives an equation from a map, plots a map from an equation, checks an
 * equation, or makes a practice map from a seed. For the first three a CKMap is built from the
 * document's payload, --equation replaces its pane text, and the action runs on it. Derive and
 * plot can then store the map back into the document and save it with -o. Practice starts from a
 * generated map and puts it into a new document.
 */
#include <ostream>

#include "app/vlx_document.h"
#include "base/prompter.h"
#include "cli/cli.h"
#include "cli/document_source.h"
#include "cli/interrupt_stop.h"
#include "cli/latin1_text.h"
#include "cli/output_path.h"
#include "cli/text_output.h"
#include "kmap/ckmap.h"
#include "kmap/kmap_names.h"
#include "kmap/kmap_payload.h"
#include "kmap/kmap_practice.h"
#include "kmap/kmap_text.h"

namespace vrx::cli {

namespace {

// Exit status of a check under --verdict-exit, kept apart from 1 and 2 so that a script can tell a
// wrong equation from a refusal or a usage error.
constexpr int kVerdictNotCorrect = 3;

// A missing --form means sop, so no value always stands for a word that is neither sop nor pos.
std::optional<EquationForm> form_option(const Options& options)
{
    const std::string form = options.value_or("form", "sop");
    if (form == "sop")
        return EquationForm::SumOfProducts;
    if (form == "pos")
        return EquationForm::ProductOfSums;
    return std::nullopt;
}

// Puts --equation into the equation pane; without it the pane keeps the document's text.
bool take_equation(Context& context, CKMap& kmap)
{
    // A missing option is a success. False means that the text does not convert to Latin-1, and
    // the pane is then left untouched.
    const std::optional<std::string> equation = context.options.value("equation");
    if (!equation)
        return true;
    std::optional<std::string> latin1 = utf8_to_latin1(*equation);
    if (!latin1)
        return false;
    kmap.set_pane_text(*latin1);
    return true;
}

// Takes the document by value because the map is written into its payload before saving. That
// payload must already be a Karnaugh map, otherwise std::get throws; run_kmap tests this before it
// calls here.
int save_if_asked(Context& context, const CKMap& kmap, VlxDocument doc)
{
    const std::optional<std::string> out = context.options.value("o");
    if (!out)
        return kSuccess;
    store_kmap(std::get<KMapPayload>(doc.payload), kmap);
    return save_document(context, std::move(doc), *out);
}

// kmap practice: a random map from a seed into a new document; prints the seed.
int run_practice(Context& context)
{
    // The word practice is itself a positional argument, so a count of one means that no FILE was
    // given.
    if (context.options.positional().size() != 1)
        return context.usage_error("kmap practice takes no FILE");
    const std::optional<std::string> out = context.options.value("o");
    if (!out)
        return context.usage_error("kmap practice needs -o OUT.vlx");
    for (const char* option : {"equation", "keep-x", "verdict-exit"})
        if (context.options.has(option))
            return context.usage_error(std::string("--") + option + " does not belong to kmap practice");
    const std::string vars = context.options.value_or("vars", "");
    if (vars != "3" && vars != "4" && vars != "5")
        return context.usage_error("kmap practice needs --vars 3, 4 or 5");
    // The text is known to be one of three single digits, so the subtraction gives its value: '4'
    // - '0' is 4.
    const std::optional<int> variables = vars[0] - '0';
    const std::optional<std::string> seed_text = context.options.value("seed");
    // At most nine digits keep the seed at 999999999 or less, so std::stoul cannot throw and the
    // cast to 32 bits loses nothing.
    if (!seed_text || seed_text->empty() || seed_text->size() > 9 ||
        seed_text->find_first_not_of("0123456789") != std::string::npos)
        return context.usage_error("kmap practice needs --seed with a number of up to 9 digits");
    const std::optional<EquationForm> form = form_option(context.options);
    if (!form)
        return context.usage_error("--form takes sop or pos");
    if (auto error = output_path_error(*out, {}, OutputKind::Document))
        return context.usage_error(*error);

    const PracticeOptions options{*variables, *form, context.options.has("dont-cares"),
                                  static_cast<std::uint32_t>(std::stoul(*seed_text))};
    const CKMap kmap = make_practice_map(options);
    std::optional<VlxDocument> doc = new_vlx_document(DocKind::KMap);
    if (!doc)
        return context.usage_error("a Karnaugh map document could not be made");
    auto& payload = std::get<KMapPayload>(doc->payload);
    payload.window.params = new_map_params(KMapFormatValues{*variables, false, true}, kmap.names());
    store_kmap(payload, kmap);
    // Prints the number, not the text typed: --seed 007 gives 7. It comes before the save, so the
    // seed appears even when saving fails.
    context.out << options.seed << '\n';
    return save_document(context, std::move(*doc), *out);
}

}  // namespace

int run_kmap(Context& context)
{
    const auto& args = context.options.positional();
    // The word wins over a file of the same name; such a file can be reached as ./practice.
    if (!args.empty() && args.front() == "practice")
        return run_practice(context);
    if (context.options.has("vars") || context.options.has("seed") || context.options.has("dont-cares"))
        return context.usage_error("--vars, --seed and --dont-cares belong to kmap practice");
    if (args.size() != 2)
        return context.usage_error("kmap takes a FILE and one of derive, plot, check");
    const std::string& action = args[1];
    if (action != "derive" && action != "plot" && action != "check")
        return context.usage_error("kmap does derive, plot or check, not " + action);
    const std::optional<EquationForm> form = form_option(context.options);
    if (!form)
        return context.usage_error("--form takes sop or pos");
    if (context.options.has("form") && action != "derive")
        return context.usage_error("--form belongs to kmap derive");
    if ((context.options.has("keep-x")) && action != "plot")
        return context.usage_error("--keep-x belongs to kmap plot");
    // The span covers FILE alone. The second argument is the action word and must not be taken for
    // an input path.
    if (const std::optional<std::string> out = context.options.value("o"))
        if (auto error = output_path_error(*out, std::span<const std::string>(&args.front(), 1), OutputKind::Document))
            return context.usage_error(*error);

    static constexpr std::string_view own[] = {"form"};
    LoadResult loaded = load_input(context, args.front(), own);
    if (!loaded.document)
        return loaded.status;
    // Points into the loaded document, so it may be used only until the document is moved into
    // save_if_asked.
    const KMapPayload* payload = std::get_if<KMapPayload>(&loaded.document->payload);
    if (!payload)
        return context.usage_error("kmap takes a Karnaugh map document");
    CKMap kmap = kmap_of_payload(*payload);
    if (!take_equation(context, kmap))
        return context.usage_error("--equation holds a character a document cannot hold");
    const bool crlf = context.options.has("crlf");

    // Comes before the test for an empty pane because derive fills the pane, while plot and check
    // read it.
    if (action == "derive") {
        if (!kmap.derive(*form, interrupt_stop_flag(), context.prompter))
            return kRefused;
        write_text(context.out, kmap.pane_text(), crlf);
        return save_if_asked(context, kmap, std::move(*loaded.document));
    }
    if (kmap.pane_text().empty()) {
        context.err << "The equation pane is empty: give the equation with --equation.\n";
        return kRefused;
    }
    if (action == "plot") {
        const PlotOption option = context.options.has("keep-x") ? PlotOption::KeepDontCares : PlotOption::EraseAll;
        // A refused plot returns before the rows are printed and before the save, so a file named
        // by -o is not written.
        if (!kmap.plot_from_equation(option, context.prompter))
            return kRefused;
        write_text(context.out, map_rows(kmap), crlf);
        return save_if_asked(context, kmap, std::move(*loaded.document));
    }
    const SolutionVerdict verdict = kmap.check_solution(interrupt_stop_flag(), context.prompter, false);
    if (verdict == SolutionVerdict::Stopped)
        return kRefused;
    // The verdict is printed whatever it is. The exit status stays 0 for a wrong equation unless
    // --verdict-exit asks for more.
    context.out << verdict_text(verdict) << '\n';
    if (context.options.has("verdict-exit") && verdict != SolutionVerdict::Correct)
        return kVerdictNotCorrect;
    return kSuccess;
}

}  // namespace vrx::cli
