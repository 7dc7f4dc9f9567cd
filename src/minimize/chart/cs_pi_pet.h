#pragma once
// The PI chart and Petrick simplifier: takes each function's one-, zero- and don't-care terms
// from the document, minimizes every function separately, and writes the report blocks.

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "minimize/chart/function_result.h"
#include "minimize/report_writer.h"
#include "minimize/simplify.h"
#include "terms/duplicate_table.h"
#include "terms/i_array.h"

namespace vrx {

inline constexpr std::string_view kSimplificationFailed =
    "Error occurred during Simplification\n\tor\nSimplification has been stopped by Ctrl + .";
inline constexpr std::string_view kDisplayFailed = "Error occurred during Display of Simplification Results";

class CS_pi_pet : public CSimplify {
public:
    explicit CS_pi_pet(const SimplifyOptions& options) : CSimplify(options) {}

    Kind kind() const override { return Kind::PiChart; }

    // Intake. A new function of a numeric document begins: clears the duplicate table.
    void begin_function() override { duplicates_.clear(); }
    // Adds the current term (fields) to one list of one function after the duplicate or
    // conflict check; a refused term shows its message and answers false.
    bool add_term(int function, TermListKind list, Prompter& prompter) override;
    // Adds the current term to every function, to the list its output names.
    bool add_to_all_functions(Prompter& prompter) override;
    // True when one of the function's lists is empty or the three cover every minterm.
    bool function_complete(int function) const override;
    void clear_duplicate_table() { duplicates_.clear(); }

    // Whether the terms are products given as texts (else minterm numbers). By default texts
    // for Equations documents and the binary formats; a Karnaugh map sets it per source.
    void set_term_texts(bool texts) { term_texts_ = texts; }
    bool term_texts() const;
    // Equations documents: the function's equation is the constant 1 (true) or 0.
    void set_equation_constant(int function, bool one);

    const iArray& lists() const { return lists_; }
    const std::vector<FunctionResult>& results() const { return results_; }
    const CostTotals& totals() const { return totals_; }

    // Writes one block per function; each function's result is dropped once written.
    bool display_results(ReportWriter& writer, StopFlag& stop, Prompter& prompter) override;
    void release() override;

protected:
    bool prepare() override;
    bool minimize(StopFlag& stop, Prompter& prompter) override;

private:
    enum class Display { Written, Stopped };
    Display display_function(ReportWriter& writer, int function, StopFlag& stop);
    void record_for_pal(ReportWriter& writer, int function, const std::vector<LineTerm>& solution) const;
    bool counts_for_totals() const;
    bool records_equations() const;

    iArray lists_;
    DuplicateTable duplicates_;
    // Truth tables: the terms each function has, for the equal-term check.
    std::vector<std::unordered_set<std::uint64_t>> entered_terms_;
    // Minterm numbers of functions beyond the duplicate table's reach, for the conflict check.
    std::vector<std::unordered_map<std::uint32_t, TermListKind>> large_minterms_;
    std::vector<std::optional<bool>> equation_constants_;
    std::optional<bool> term_texts_;
    std::vector<FunctionResult> results_;
    CostTotals totals_;
};

}  // namespace vrx
