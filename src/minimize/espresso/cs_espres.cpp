/*
 * Turns stored text pairs into covers, minimizes them and writes the outcome as PLA rows or as one
 * line per function. add_pair collects the pairs, minimize builds F and D from them and fills the
 * result members, and the display methods read those members back, so a successful minimize has to
 * come first. prepare empties pairs and results alike, which means that pairs must be added after
 * it.
 */
#include "minimize/espresso/cs_espres.h"

#include <new>

#include "base/prompter.h"
#include "base/stop_flag.h"
#include "minimize/espresso/espresso.h"
#include "minimize/output_text.h"
#include "minimize/report_writer.h"
#include "terms/bits.h"
#include "terms/term_text.h"

namespace vrx {

namespace {

constexpr char kDisplayFailed[] = "Error occurred during Simplification";

// State codes beyond this many state variables are not enumerated (2^24 codes).
constexpr int kMaxEnumeratedStateVariables = 24;

void add_unused_state_codes(EspressoCovers& covers, int n, int m, int s)
{
    // The bound s > n also keeps the shift below from going negative. D stays as it is in these
    // cases.
    if (s <= 0 || s > n || s > kMaxEnumeratedStateVariables)
        return;
    // The state variables are the top s of the n input bits. With n = 3 and s = 2, unused code 2
    // becomes data 101 and mask 110: state bits fixed at 10, last input free.
    const int shift = n - s;
    const std::uint32_t codes = std::uint32_t{1} << s;
    std::vector<char> used(codes, 0);
    for (const Cover* cover : {&covers.f, &covers.d})
        for (const Cube& c : cover->cubes)
            used[(c.data >> shift) & full_mask(s)] = 1;
    const std::uint32_t rest = full_mask(shift);
    for (std::uint32_t code = 0; code < codes; ++code)
        if (!used[code])
            push_front_copy(covers.d, Cube{(code << shift) | rest, full_mask(s) << shift, full_mask(m)});
}

std::string cube_row(const Cube& c, int n, int m)
{
    return input_part_text(c.data, c.mask, n) + "  " + output_part_text(c.outputs, m) + "  \r\n";
}

}  // namespace

EspressoCovers build_espresso_covers(const IList& pairs, int n, int m, int state_variables)
{
    EspressoCovers covers{Cover{{}, n, m}, Cover{{}, n, m}};
    // The pairs come last-entered first; pushing each at the front restores entry order.
    std::vector<Cube> f;
    std::vector<Cube> d;
    for (const TermPair& pair : pairs) {
        const std::optional<InputPart> in = read_input_part(pair.input, n);
        const std::optional<OutputPart> out = read_output_part(pair.output, m);
        if (!in || !out)
            continue;  // the document's check admits no such pair
        // With state variables, a cube without ones enters F as well so that its state code counts
        // as used. It is dropped once the unused codes are known. A pair with both ones and
        // don't-cares yields a cube in each cover.
        if (out->ones != 0 || state_variables > 0)
            f.push_back(Cube{in->data, in->mask, out->ones});
        if (out->dont_cares != 0)
            d.push_back(Cube{in->data, in->mask, out->dont_cares});
    }
    covers.f.cubes.assign(f.rbegin(), f.rend());
    covers.d.cubes.assign(d.rbegin(), d.rend());
    if (state_variables > 0) {
        add_unused_state_codes(covers, n, m, state_variables);
        std::erase_if(covers.f.cubes, [](const Cube& c) { return c.outputs == 0; });
    }
    return covers;
}

void CS_espres::add_pair(const std::string& input_text, const std::string& output_text)
{
    // Newest first is the order build_espresso_covers expects, as it reverses the list.
    pairs_.insert(pairs_.begin(), TermPair{input_text, output_text});
    ++pair_count_;
}

bool CS_espres::prepare()
{
    release();
    return true;
}

void CS_espres::release()
{
    // The header text is not cleared, so it survives prepare and can be set before a run.
    pairs_.clear();
    pair_count_ = 0;
    result_ = Cover{};
    function_results_.clear();
}

bool CS_espres::minimize(StopFlag& stop, Prompter& prompter)
{
    try {
        EspressoCovers covers = build_espresso_covers(pairs_, variables(), functions(), state_variables());
        bool ok = false;
        if (single_output()) {
            ok = espresso_single_output(covers.f, covers.d, function_results_, stop, prompter);
            // The merged cover serves the PLA rows, while write_functions reads the separate
            // covers, so both are kept.
            if (ok)
                result_ = merge_single_output_results(function_results_, variables(), functions());
        } else {
            ok = espresso_II(covers.f, covers.d, EspressoRoutine::MultipleOutput, stop, prompter);
            if (ok)
                result_ = std::move(covers.f);
        }
        // Catches a stop raised after the routine's last poll. Testing ok first avoids a second
        // message when the routine has already failed and shown its own.
        if (ok && stop.take()) {
            prompter.show(kEspressoFailed);
            ok = false;
        }
        return ok;
    } catch (const std::bad_alloc&) {
        prompter.show(kEspressoFailed);
        return false;
    }
}

void CS_espres::write_pla_rows(ReportWriter& writer, const Cover& cover) const
{
    OutputText& out = writer.out();
    out.move_to_end();
    out.append(header_text_);
    out.append("\r\n" + std::string(36, '_') + "\r\n");
    for (const Cube& c : cover.cubes)
        out.append(cube_row(c, variables(), functions()));
}

void CS_espres::write_functions(ReportWriter& writer, StopFlag& stop) const
{
    const std::uint32_t inputs = full_mask(variables());
    for (int k = 0; k < functions(); ++k) {
        // A stop cuts the report short but keeps the lines already written, and display_results
        // still answers true.
        if (stop.take())
            return;
        std::vector<LineTerm> terms;
        if (single_output()) {
            for (const Cube& c : function_results_[static_cast<std::size_t>(k)].cubes)
                terms.push_back(LineTerm{ChartTerm{c.data, c.mask}, false});
        } else {
            for (const Cube& c : result_.cubes)
                if ((c.outputs >> k) & 1U)
                    terms.push_back(LineTerm{ChartTerm{c.data, c.mask}, false});
        }
        // No cubes means constant 0 and a lone cube without literals constant 1; neither has a
        // literal to print.
        if (terms.empty())
            writer.write_constant_line(k, false);
        else if (terms.size() == 1 && (terms.front().term.mask & inputs) == 0)
            writer.write_constant_line(k, true);
        else
            writer.write_solution_line(k, terms);
        writer.end_line();
    }
}

bool CS_espres::display_results(ReportWriter& writer, StopFlag& stop, Prompter& prompter)
{
    try {
        if (options().output_format == OutputFormat::PlaTable)
            write_pla_rows(writer, result_);
        else
            write_functions(writer, stop);
        return true;
    } catch (const std::bad_alloc&) {
        prompter.show(kDisplayFailed);
        // Pairs and results go together, so showing anything afterwards takes new pairs and
        // another run.
        release();
        return false;
    }
}

}  // namespace vrx
