/*
 * Runs a minimization routine on a document and gathers the chosen products per function into one
 * design. The simplifier is prepared, its problem size confirmed and the run made, in that order,
 * and a failure at any of these steps ends without a design. The simplifier's concrete type then
 * decides how its results are read.
 */
#include "interchange/sop_design.h"

#include "app/document_simplify.h"
#include "base/prompter.h"
#include "minimize/espresso/cs_espres.h"
#include "minimize/chart/cs_pi_pet.h"
#include "minimize/chart/petrick.h"
#include "terms/cover.h"

namespace vrx {

namespace {

std::vector<ChartTerm> pi_chart_products(const FunctionResult& result, bool petrick) {
    std::vector<ChartTerm> products;
    // A constant is answered before the solution is read: constant 1 becomes one product with mask
    // 0, which evaluate matches for any combination, and constant 0 stays an empty list.
    if (result.constant()) {
        if (result.constant_one) products.push_back(ChartTerm{});
        return products;
    }
    products.assign(result.solution.begin(), result.solution.end());
    // For Petrick the front entry of result.products names further implicants by index, and these
    // join the solution's own terms.
    if (petrick && !result.products.empty())
        for (int number : product_members(result.products.front()))
            products.push_back(result.implicants[static_cast<std::size_t>(number)]);
    return products;
}

std::vector<ChartTerm> espresso_products(const Cover& cover, int function) {
    std::vector<ChartTerm> products;
    // One cube can serve several functions: outputs 101 in binary puts the same product into
    // functions 0 and 2.
    for (const Cube& cube : cover.cubes)
        if (((cube.outputs >> function) & 1u) != 0) products.push_back(ChartTerm{cube.data, cube.mask, 0, 0});
    return products;
}

}  // namespace

bool SopDesign::evaluate(std::size_t function, std::uint32_t combination) const {
    // A product matches when the combination agrees with data wherever mask is 1. With data 100
    // and mask 110, combination 101 leaves 001 & 110 = 0 and matches, while 110 leaves 010 and
    // does not.
    for (const ChartTerm& product : functions[function].products)
        if (((combination ^ product.data) & product.mask) == 0) return true;
    return false;
}

Routine default_routine(DocKind kind) {
    return kind == DocKind::PlaTable ? Routine::EspressoMultiple : Routine::PiChart;
}

std::optional<SopDesign> minimized_design(const VlxDocument& doc, Routine routine, const std::string& title,
                                          Prompter& prompter, StopFlag& stop) {
    SimplifyOptions options;
    options.routine = routine;
    PreparedSimplification prepared = prepare_simplification(doc, options, prompter);
    if (!prepared.simplifier) return std::nullopt;
    CSimplify& simplifier = *prepared.simplifier;
    if (!confirm_problem_size(simplifier, prompter)) return std::nullopt;
    if (!simplifier.run(stop, prompter)) return std::nullopt;

    SopDesign design;
    design.title = title;
    design.inputs = prepared.report.variables;
    // variables() is the size of this list, so it is cut or padded to the document's variable
    // count.
    design.inputs.resize(static_cast<std::size_t>(doc.params.variables));
    const NameList& names = prepared.report.functions;
    for (int f = 0; f < doc.params.functions; ++f) {
        SopFunction function;
        // A function beyond the name list gets its 1-based number, so f = 2 becomes Z3.
        function.name = f < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(f)]
                                                            : "Z" + std::to_string(f + 1);
        if (const auto* pi_chart = dynamic_cast<const CS_pi_pet*>(&simplifier))
            function.products = pi_chart_products(pi_chart->results()[static_cast<std::size_t>(f)], is_petrick(routine));
        else if (const auto* espresso = dynamic_cast<const CS_espres*>(&simplifier))
            function.products = espresso_products(espresso->result(), f);
        design.functions.push_back(std::move(function));
    }
    return design;
}

}  // namespace vrx
