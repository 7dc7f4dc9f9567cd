// The equations a real PI chart report records agree with those read back from its text.

#include <gtest/gtest.h>

#include <random>

#include "base/stop_flag.h"
#include "input/names.h"
#include "minimize/output_text.h"
#include "minimize/simplify_terms.h"
#include "pal/equation_reader.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

TEST(ReportRoundTrip, TextAndRecordsGiveTheSameEquations) {
    std::mt19937 rng(8);
    const std::vector<std::pair<OutputFormat, bool>> styles{
        {OutputFormat::Alphanumeric, false}, {OutputFormat::Alphanumeric, true}, {OutputFormat::Binary, true}};
    for (int round = 0; round < 30; ++round) {
        const int n = 4, m = 3;
        std::vector<std::string> lines;
        std::vector<std::vector<bool>> on(m, std::vector<bool>(16));
        for (int f = 0; f < m; ++f) {
            std::string line;
            for (int v = 0; v < 16; ++v)
                if (rng() % 2) {
                    on[static_cast<std::size_t>(f)][static_cast<std::size_t>(v)] = true;
                    line += std::to_string(v) + " ";
                }
            if (line.empty()) line = "0 ";  // keep every function non-constant zero
            if (line == "0 ") on[static_cast<std::size_t>(f)][0] = true;
            lines.push_back(line + ".");
        }
        InputParams params;
        params.functions = m;
        params.variables = n;
        CNames names(n, m, 0);
        names.set_names(names_list::Variables, {"A", "B", "C1", "C10"});
        names.set_names(names_list::Functions, {"F", "G", "H"});
        SimplifyOptions options;
        const auto [format, extras] = styles[static_cast<std::size_t>(round) % styles.size()];
        options.output_format = format;
        options.all_primes = options.essentials = options.costs = extras;
        OutputText out("earlier text\r\n");
        test::ScriptedPrompter prompter;
        StopFlag stop;
        ASSERT_EQ(simplify_terms(lines, params, names, options, out, prompter, stop), SimplifyOutcome::Written);

        const EquationNames equationNames{{"A", "B", "C1", "C10"}, {"F", "G", "H"}, {}};
        const RecordedEquations recorded = recorded_equations(out, equationNames);
        const RecordedEquations read = read_recorded_equations(out.text(), equationNames);
        EXPECT_TRUE(read.piChart);
        for (int f = 0; f < m; ++f) {
            const auto& a = recorded.equations[static_cast<std::size_t>(f)];
            const auto& b = read.equations[static_cast<std::size_t>(f)];
            ASSERT_TRUE(a && b) << out.text();
            EXPECT_EQ(a->terms, b->terms) << out.text();
            const bool constantOne = std::all_of(on[static_cast<std::size_t>(f)].begin(), on[static_cast<std::size_t>(f)].end(), [](bool x) { return x; });
            if (constantOne) continue;
            for (std::uint32_t v = 0; v < 16; ++v) {
                bool value = false;
                for (const ChartTerm& t : b->terms) value = value || ((t.data ^ v) & t.mask) == 0;
                EXPECT_EQ(value, on[static_cast<std::size_t>(f)][v]) << "function " << f << " minterm " << v;
            }
        }
    }
}

}  // namespace
}  // namespace vrx
