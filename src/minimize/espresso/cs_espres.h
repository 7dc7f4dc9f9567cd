#pragma once
// The Espresso II simplifier: takes the document's terms as (input text, output text) pairs,
// builds the on-set F and don't-care set D from them, runs the multiple-output or the
// single-output routine, and writes the results.

#include <string>
#include <vector>

#include "minimize/simplify.h"
#include "terms/cover.h"

namespace vrx {

// One input term as the document hands it over.
struct TermPair {
    std::string input;
    std::string output;
    friend bool operator==(const TermPair&, const TermPair&) = default;
};
// The pairs, the last handed over first.
using IList = std::vector<TermPair>;

struct EspressoCovers {
    Cover f;
    Cover d;
};

// F and D over n inputs and m outputs from the pairs: '1' puts the output in F, '-', '2',
// 'X', 'x' in D. With s > 0 state variables (the first s inputs) every cube enters F, each
// state code that no cube of F or D shows in its data word is added to D with all outputs,
// and then cubes of F without outputs are dropped. F and D list the cubes in entry order.
EspressoCovers build_espresso_covers(const IList& pairs, int n, int m, int state_variables);

class CS_espres final : public CSimplify {
public:
    explicit CS_espres(const SimplifyOptions& options) : CSimplify(options) {}

    Kind kind() const override { return Kind::Espresso; }
    void add_pair(const std::string& input_text, const std::string& output_text) override;

    bool display_results(ReportWriter& writer, StopFlag& stop, Prompter& prompter) override;
    void release() override;

    // The input window's header text, pasted by the PLA Table form of the report.
    void set_header_text(std::string text) { header_text_ = std::move(text); }

    const IList& pairs() const { return pairs_; }
    int pair_count() const { return pair_count_; }
    // The multiple-output result (also the merged single-output result after a PLA run).
    const Cover& result() const { return result_; }
    // The single-output routine's cover per function.
    const std::vector<Cover>& function_results() const { return function_results_; }

protected:
    bool prepare() override;
    bool minimize(StopFlag& stop, Prompter& prompter) override;

private:
    bool single_output() const { return options().routine == Routine::EspressoSingle; }
    void write_pla_rows(ReportWriter& writer, const Cover& cover) const;
    void write_functions(ReportWriter& writer, StopFlag& stop) const;

    IList pairs_;
    int pair_count_ = 0;
    Cover result_;
    std::vector<Cover> function_results_;
    std::string header_text_;
};

}  // namespace vrx
