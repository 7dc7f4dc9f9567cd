#include "minimize/espresso/espresso.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>

#include "base/prompter.h"
#include "base/stop_flag.h"
#include "minimize/espresso/complement.h"
#include "minimize/espresso/essentials.h"
#include "minimize/espresso/expand.h"
#include "minimize/espresso/irredundant.h"
#include "minimize/espresso/reduce.h"
#include "minimize/espresso/sparse.h"

namespace vrx {

namespace {

// The cost loop. Four remembered costs decide when a step has stopped paying: S1 after
// EXPAND, S2 after IRREDUNDANT, S3 after REDUCE, S4 after LAST_GASP.
class EspressoLoop {
public:
    EspressoLoop(Cover& f, Cover& d, const Cover& r, StopFlag& stop) : f_(f), d_(d), r_(r), stop_(stop) {}

    // False on a stop request.
    bool run()
    {
        enum class Step { Expand, Irredundant, LastGasp, Reduce, Finish } step = Step::Expand;
        CoverCost c;
        while (step != Step::Finish) {
            switch (step) {
            case Step::Expand:
                expand(f_, r_);
                before_reduce_.reset();
                if (first_pass_) {
                    e_ = essentials(f_, d_);
                    first_pass_ = false;
                }
                step = Step::Irredundant;
                break;
            case Step::Irredundant:
                c = cover_cost(f_);
                step = Step::LastGasp;
                if (c != s1_) {
                    s1_ = c;
                    irredundant(f_, d_);
                    c = cover_cost(f_);
                    if (c != s2_) {
                        s2_ = c;
                        step = repeats_earlier_state() ? Step::Finish : Step::Reduce;
                    }
                }
                break;
            case Step::LastGasp: {
                if (c == s4_) {
                    step = Step::Finish;
                    break;
                }
                last_gasp(f_, d_, r_);
                const CoverCost after = cover_cost(f_);
                if (after == c) {
                    step = Step::Finish;
                    break;
                }
                s1_ = s2_ = s3_ = s4_ = after;
                if (stop_.take())
                    return false;
                step = Step::Reduce;
                break;
            }
            case Step::Reduce:
                before_reduce_ = f_;
                reduce(f_, d_);
                c = cover_cost(f_);
                if (c == s3_) {
                    step = Step::LastGasp;
                    break;
                }
                s3_ = c;
                if (stop_.take())
                    return false;
                step = Step::Expand;
                break;
            case Step::Finish:
                break;
            }
        }
        // REDUCE shrinks cubes so that the next EXPAND can grow them in another direction,
        // but the loop can stop right after it (REDUCE and LAST_GASP finding nothing new), and
        // shrunk cubes carry literals a prime cube drops. The run then ends on the cover it
        // had before that REDUCE, which costs no more.
        if (before_reduce_)
            f_ = std::move(*before_reduce_);
        return_essentials();
        return true;
    }

private:
    // The costs decide by equality alone, so EXPAND, IRREDUNDANT and REDUCE can cycle through
    // covers whose costs alternate and never meet a remembered cost. The loop is
    // deterministic: once the cover and the remembered costs after IRREDUNDANT are those of
    // an earlier pass, every later pass would repeat, so the run finishes there instead.
    bool repeats_earlier_state()
    {
        State now{f_.cubes, {s1_, s2_, s3_, s4_}};
        if (std::find(seen_.begin(), seen_.end(), now) != seen_.end())
            return true;
        seen_.push_back(std::move(now));
        return false;
    }

    // Each essential prime leaves D (the cube equal to it) and is pushed at the front of F.
    void return_essentials()
    {
        for (const Cube& e : e_.cubes) {
            const auto it = std::find(d_.cubes.begin(), d_.cubes.end(), e);
            if (it != d_.cubes.end())
                d_.cubes.erase(it);
            push_front_copy(f_, e);
        }
        e_.cubes.clear();
    }

    Cover& f_;
    Cover& d_;
    const Cover& r_;
    StopFlag& stop_;
    Cover e_;
    std::optional<Cover> before_reduce_;  // while F holds shrunk cubes: F before REDUCE
    bool first_pass_ = true;
    CoverCost s1_, s2_, s3_, s4_;

    struct State {
        std::vector<Cube> cubes;
        std::array<CoverCost, 4> costs;
        friend bool operator==(const State&, const State&) = default;
    };
    std::vector<State> seen_;
};

bool minimize(Cover& f, Cover& d, EspressoRoutine routine, StopFlag& stop, Prompter& prompter, const Cover& input,
              EspressoChecker checker)
{
    try {
        split_outputs(f);
        const Cover r = complement_per_output(f, d);
        EspressoLoop loop(f, d, r, stop);
        if (!loop.run()) {
            prompter.show(kEspressoFailed);
            return false;
        }
        if (routine == EspressoRoutine::MultipleOutput)
            make_sparse(f, d, r);
    } catch (const std::bad_alloc&) {
        prompter.show(kEspressoFailed);
        return false;
    }
    if (checker == EspressoChecker::Skip)
        return true;
    try {
        return check_espresso_result(input, d, f, stop, prompter) != CheckOutcome::Stopped;
    } catch (const std::bad_alloc&) {
        prompter.show(kCheckerFailed);
        return false;
    }
}

}  // namespace

bool espresso_II(Cover& f, Cover& d, EspressoRoutine routine, StopFlag& stop, Prompter& prompter,
                 EspressoChecker checker)
{
    if (f.cubes.empty())
        return true;
    Cover input;
    try {
        input = f;
    } catch (const std::bad_alloc&) {
        prompter.show(kOutOfMemory);
        return false;
    }
    return minimize(f, d, routine, stop, prompter, input, checker);
}

bool espresso_single_output(const Cover& f, const Cover& d, std::vector<Cover>& results, StopFlag& stop,
                            Prompter& prompter, EspressoChecker checker)
{
    results.clear();
    for (int k = 0; k < f.outputs; ++k) {
        // select_output lists the cubes in reverse; the routine takes them in cover order.
        Cover fk = select_output(f, k, OutputReset::ToOne);
        Cover dk = select_output(d, k, OutputReset::ToOne);
        std::reverse(fk.cubes.begin(), fk.cubes.end());
        std::reverse(dk.cubes.begin(), dk.cubes.end());
        if (!espresso_II(fk, dk, EspressoRoutine::SingleOutput, stop, prompter, checker))
            return false;
        results.push_back(std::move(fk));
    }
    return true;
}

Cover merge_single_output_results(const std::vector<Cover>& results, int n, int m)
{
    Cover merged{{}, n, m};
    for (std::size_t k = 0; k < results.size(); ++k) {
        const std::uint32_t bit = std::uint32_t{1} << k;
        for (const Cube& c : results[k].cubes) {
            const auto same = std::find_if(merged.cubes.begin(), merged.cubes.end(),
                                           [&](const Cube& o) { return o.data == c.data && o.mask == c.mask; });
            if (same != merged.cubes.end())
                same->outputs |= bit;
            else
                merged.cubes.push_back(Cube{c.data, c.mask, bit});
        }
    }
    return merged;
}

}  // namespace vrx
