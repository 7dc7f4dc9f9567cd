/*
 * Loads a map's cells into a one-function simplifier and takes the outcome out in two ways:
 * minimize_map copies the term lists for code that compares loops with them, and
 * derive_min_equation lets the simplifier write its report into the text of a pane. Both start
 * from loaded_simplifier, so they work with the same options and terms. Both must run the
 * simplifier before they take results from it, and a null simplifier or a failed run ends either
 * one without a result.
 */
#include "kmap/kmap_minimize.h"

#include <memory>

#include "kmap/ckmap_map.h"
#include "minimize/chart/cs_pi_pet.h"
#include "minimize/output_text.h"
#include "terms/bits.h"

namespace vrx {

namespace {

TermListKind list_of(CellValue value)
{
    // An Empty cell goes in as a don't care, just like X, not as the opposite value. That is why
    // callers need a completed map: a forgotten cell would let the simplifier choose its value.
    switch (value) {
    case CellValue::One:
        return TermListKind::One;
    case CellValue::Zero:
        return TermListKind::Zero;
    case CellValue::X:
    case CellValue::Empty:
        break;
    }
    return TermListKind::DontCare;
}

// The map's simplifier with the cells as minterms. The lists hold them in increasing order:
// the simplifier enters each term at the front, so they are handed over from the last one.
std::unique_ptr<CS_pi_pet> loaded_simplifier(const CKMap_Map& map, EquationForm form, Prompter& prompter)
{
    SimplifyOptions options;
    options.output_format = OutputFormat::Alphanumeric;
    options.form = form;
    options.routine = Routine::PetrickAll;
    auto simplifier = std::make_unique<CS_pi_pet>(options);
    IntakeSetup setup;
    setup.functions = 1;
    setup.variables = map.variables();
    setup.document_kind = kind_code(DocKind::KMap);
    if (!simplifier->begin(setup))
        return nullptr;
    simplifier->set_term_texts(false);
    simplifier->begin_function();
    for (int m = map.layout().cell_count() - 1; m >= 0; --m) {
        // add_term gets no number as an argument, so the minterm has to be in the input field
        // before each call.
        simplifier->fields.input_value = static_cast<std::uint32_t>(m);
        if (!simplifier->add_term(0, list_of(map.cell(m).value), prompter))
            return nullptr;
    }
    return simplifier;
}

std::vector<ChartTerm> terms_of(const TermList& list) { return {list.begin(), list.end()}; }

}  // namespace

std::vector<ChartTerm> MapMinimum::first_solution() const
{
    // For a constant function the products are empty, so this gives the universal term alone when
    // everything is covered and no term when there is nothing to cover.
    std::vector<ChartTerm> solution = essentials;
    if (!products.empty())
        solution.insert(solution.end(), products.front().begin(), products.front().end());
    return solution;
}

std::optional<MapMinimum> minimize_map(const CKMap_Map& map, EquationForm form, StopFlag& stop, Prompter& prompter)
{
    std::unique_ptr<CS_pi_pet> simplifier = loaded_simplifier(map, form, prompter);
    if (!simplifier || !simplifier->run(stop, prompter))
        return std::nullopt;
    const FunctionResult& result = simplifier->results().front();
    MapMinimum minimum;
    minimum.form = form;
    minimum.covers_all = result.constant_one;
    minimum.covers_none = result.constant_zero;
    if (result.constant_one) {
        // A mask of 0 fixes no variable, so the term holds every cell whatever its data bits are.
        const ChartTerm universal{full_mask(map.variables()), 0, 0, 0};
        minimum.primes = {universal};
        minimum.essentials = {universal};
        return minimum;
    }
    if (result.constant_zero)
        return minimum;
    minimum.primes = terms_of(result.primes);
    minimum.essentials = terms_of(result.solution);
    // The numbers in a product index result.implicants, not result.primes. The terms are copied
    // because result belongs to the simplifier, which is destroyed on return.
    for (const PiSet& product : result.products) {
        std::vector<ChartTerm> implicants;
        for (int number : product_members(product))
            implicants.push_back(result.implicants[static_cast<std::size_t>(number)]);
        minimum.products.push_back(std::move(implicants));
    }
    return minimum;
}

bool derive_min_equation(const CKMap_Map& map, EquationForm form, const CNames& names, std::string& pane,
                         StopFlag& stop, Prompter& prompter)
{
    std::unique_ptr<CS_pi_pet> simplifier = loaded_simplifier(map, form, prompter);
    if (!simplifier || !simplifier->run(stop, prompter))
        return false;
    OutputText text(pane);
    ReportSetup setup;
    setup.kind = DocKind::KMap;
    setup.options = simplifier->options();
    setup.variables = names.names(names_list::Variables);
    setup.functions = names.names(names_list::Functions);
    ReportWriter writer(text, setup);
    writer.write_header(true, false);
    if (!simplifier->display_results(writer, stop, prompter))
        return false;
    // Reached only after the whole report is written; a stop or failure returns before this
    // assignment.
    pane = text.text();
    return true;
}

}  // namespace vrx
