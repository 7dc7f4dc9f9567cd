// Small bodies of the text kinds that pass their check go through the whole Simplification
// command: every routine, either form, the report written. The first three bytes pick the
// kind with its counts, the routine and the options; the body is at most 200 characters.
// A Sum-of-Products solution of the PI chart and Petrick routines on a Terms document must be
// a correct minimization: every function's cover holds all its 1-terms and no 0-term, checked
// minterm by minterm against the terms the document states.
// Up to five variables, four for Petrick's method: its product of sums grows exponentially,
// and a cyclic chart of five variables (0.1 s in a release build, thousands of minimal
// solutions) takes the sanitizers past a second.

#include <algorithm>
#include <array>
#include <vector>

#include "app/document_simplify.h"
#include "base/stop_flag.h"
#include "counting_prompter.h"
#include "fuzz_targets.h"
#include "input/term_intake.h"
#include "minimize/output_text.h"
#include "terms/term_text.h"

namespace vrx::fuzz {

namespace {

// Collects each function's 1-terms, 0-terms and don't cares as minterm sets, as the PI chart
// and Petrick routines take them from the document's check.
class ListIntake final : public TermIntake {
public:
    using Sets = std::array<std::vector<bool>, term_list_kind_count>;

    Kind kind() const override { return Kind::PiChart; }
    bool begin(const IntakeSetup& setup) override {
        n = setup.variables;
        kind_code = setup.document_kind;
        functions.assign(static_cast<std::size_t>(setup.functions), Sets{});
        for (Sets& sets : functions)
            for (auto& set : sets) set.assign(std::size_t{1} << n, false);
        return true;
    }
    bool add_term(int function, TermListKind list, Prompter&) override {
        mark(function, list);
        return true;
    }
    bool add_to_all_functions(Prompter&) override {
        const int m = static_cast<int>(functions.size());
        for (int k = 0; k < m; ++k) {
            if (fields.outputs_as_text) {
                const char c = k < static_cast<int>(fields.output_text.size()) ? fields.output_text[static_cast<std::size_t>(k)] : '0';
                mark(k, c == '1' ? TermListKind::One : c == '0' ? TermListKind::Zero : TermListKind::DontCare);
            } else {
                mark(k, (fields.output_value >> (m - 1 - k) & 1u) != 0 ? TermListKind::One : TermListKind::Zero);
            }
        }
        return true;
    }

    int n = 1;
    int kind_code = 1;
    std::vector<Sets> functions;

private:
    void mark(int function, TermListKind list) {
        const std::optional<InputPart> cube = read_input_part(fields.input_text, n);
        if (!cube || function < 0 || function >= static_cast<int>(functions.size())) return;
        auto& set = functions[static_cast<std::size_t>(function)][static_cast<std::size_t>(list)];
        for (std::uint32_t x = 0; x < set.size(); ++x)
            if (((x ^ cube->data) & cube->mask) == 0) set[x] = true;
    }
};

// A Terms document's recorded Sum-of-Products solutions against its stated terms, completed
// as the routines complete them: no 1-terms given makes every minterm that is neither a
// 0-term nor a don't care a 1-term; 1-terms and 0-terms without don't cares make the rest
// don't cares; otherwise what is not given is 0.
Finding check_recorded_solutions(const VlxDocument& doc, const OutputText& out) {
    ListIntake intake;
    CountingPrompter prompter;
    if (!check_document(doc, &intake, prompter) || intake.kind_code != 1) return std::nullopt;
    const std::uint32_t minterms = std::uint32_t{1} << intake.n;
    for (std::size_t function = 0; function < intake.functions.size() && function < OutputText::kEquationSlots; ++function) {
        const std::optional<EquationRecord>& record = out.equation(static_cast<int>(function));
        if (!record) continue;
        auto [ones, zeros, free] = intake.functions[function];
        const bool no_ones = std::none_of(ones.begin(), ones.end(), [](bool b) { return b; });
        const bool no_free = std::none_of(free.begin(), free.end(), [](bool b) { return b; });
        const bool no_zeros = std::none_of(zeros.begin(), zeros.end(), [](bool b) { return b; });
        for (std::uint32_t x = 0; x < minterms; ++x) {
            if (no_ones) ones[x] = !zeros[x] && !free[x];
            else if (no_free && !no_zeros) free[x] = !ones[x] && !zeros[x];
        }
        for (std::uint32_t x = 0; x < minterms; ++x) {
            const bool solved = std::any_of(record->terms.begin(), record->terms.end(),
                                            [&](const ChartTerm& t) { return ((x ^ t.data) & t.mask) == 0; });
            if (ones[x] && !solved)
                return "function " + std::to_string(function + 1) + "'s solution misses 1-term " + std::to_string(x);
            if (solved && !ones[x] && !free[x])
                return "function " + std::to_string(function + 1) + "'s solution covers 0-term " + std::to_string(x);
        }
    }
    return std::nullopt;
}

}  // namespace

Finding simplify_small_bodies(std::string_view data) {
    if (data.size() < 3 || data.size() > 203) return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(data[i]); };
    const auto kind = static_cast<DocKind>(1 + byte(0) % 4);
    std::optional<VlxDocument> doc = new_vlx_document(kind);
    doc->params.variables = static_cast<std::uint8_t>(1 + byte(0) / 4 % 5);
    doc->params.functions = static_cast<std::uint8_t>(1 + byte(0) / 20 % 3);
    doc->params.format = static_cast<char>('0' + byte(1) % (kind == DocKind::Equations ? 2 : 4));
    *body_text(*doc) = std::string(data.substr(3));

    SimplifyOptions options;
    options.routine = static_cast<Routine>('0' + byte(1) / 4 % 5);
    if (options.routine == Routine::PetrickAll || options.routine == Routine::Petrick5)
        doc->params.variables = std::min<std::uint8_t>(doc->params.variables, 4);
    options.form = byte(1) & 0x40 ? EquationForm::ProductOfSums : EquationForm::SumOfProducts;
    options.output_format = static_cast<OutputFormat>('0' + byte(2) % 3);
    options.complemented = (byte(2) & 0x08) != 0;
    options.all_primes = (byte(2) & 0x10) != 0;
    options.essentials = (byte(2) & 0x20) != 0;
    options.costs = (byte(2) & 0x40) != 0;

    CountingPrompter prompter;
    OutputText out;
    StopFlag stop;
    if (simplify_document(*doc, options, out, prompter, stop) != SimplifyOutcome::Written) return std::nullopt;
    if (out.text().empty()) return std::string("a simplification written without a report");
    // Equations documents hand their constant functions over apart from their terms, and a
    // complemented run solves the complement: neither is compared here.
    if (kind == DocKind::Equations || options.complemented) return std::nullopt;
    return check_recorded_solutions(*doc, out);
}

}  // namespace vrx::fuzz
