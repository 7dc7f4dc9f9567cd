// Small bodies of the text kinds that pass their check go through the whole Simplification
// command: every routine, either form, the report written. The first three bytes pick the
// kind with its counts, the routine and the options; the body is at most 200 characters.
// A Sum-of-Products solution of the PI chart and Petrick routines must be a correct
// minimization: every function's cover holds all its 1-terms and no 0-term, checked minterm
// by minterm against the terms the document states (as the Espresso routines take them).
// Up to five variables, four for Petrick's method: its product of sums grows exponentially,
// and a cyclic chart of five variables (0.1 s in a release build, thousands of minimal
// solutions) takes the sanitizers past a second.

#include <algorithm>

#include "app/document_simplify.h"
#include "base/stop_flag.h"
#include "counting_prompter.h"
#include "fuzz_targets.h"
#include "input/term_intake.h"
#include "minimize/cs_espres.h"
#include "minimize/output_text.h"
#include "terms/cube.h"

namespace vrx::fuzz {

namespace {

// Collects the document's terms as (input text, output text) pairs, as the Espresso routines do.
class PairIntake final : public TermIntake {
public:
    Kind kind() const override { return Kind::Espresso; }
    bool begin(const IntakeSetup& setup) override {
        this->setup = setup;
        pairs.clear();
        return true;
    }
    void add_pair(const std::string& input, const std::string& output) override {
        pairs.insert(pairs.begin(), TermPair{input, output});
    }
    IntakeSetup setup;
    IList pairs;
};

bool covers(const std::vector<Cube>& cubes, std::uint32_t minterm, int function) {
    return std::any_of(cubes.begin(), cubes.end(), [&](const Cube& c) {
        return (c.outputs >> function & 1u) != 0 && ((minterm ^ c.data) & c.mask) == 0;
    });
}

// The recorded solutions against the document's stated 1-terms and don't cares.
Finding check_recorded_solutions(const VlxDocument& doc, const OutputText& out) {
    PairIntake intake;
    CountingPrompter prompter;
    if (!check_document(doc, &intake, prompter)) return std::nullopt;
    const int n = intake.setup.variables;
    const int m = intake.setup.functions;
    const EspressoCovers stated = build_espresso_covers(intake.pairs, n, m, intake.setup.state_variables);
    for (int function = 0; function < m && function < OutputText::kEquationSlots; ++function) {
        const std::optional<EquationRecord>& record = out.equation(function);
        if (!record) continue;
        for (std::uint32_t minterm = 0; minterm < (std::uint32_t{1} << n); ++minterm) {
            const bool on = covers(stated.f.cubes, minterm, function);
            const bool free = covers(stated.d.cubes, minterm, function);
            const bool solved = std::any_of(record->terms.begin(), record->terms.end(),
                                            [&](const ChartTerm& t) { return ((minterm ^ t.data) & t.mask) == 0; });
            if (on && !free && !solved)
                return "function " + std::to_string(function + 1) + "'s solution misses 1-term " + std::to_string(minterm);
            if (solved && !on && !free)
                return "function " + std::to_string(function + 1) + "'s solution covers 0-term " + std::to_string(minterm);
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
