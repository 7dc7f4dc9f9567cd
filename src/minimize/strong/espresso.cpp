#include "minimize/strong/espresso.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>

#include "minimize/strong/minimum_cover.h"
#include "minimize/strong/columns.h"
#include "minimize/strong/exact.h"
#include "minimize/strong/gasp.h"
#include "minimize/strong/unate.h"

namespace vrx::wide {

namespace {

std::vector<int> outputs_of(const Layout& layout, const Cube& c)
{
    std::vector<int> out;
    for (int k = 0; k < layout.outputs(); ++k)
        if (layout.has_output(c, k))
            out.push_back(k);
    return out;
}

// The cubes that meet c's inputs and share one of its outputs: the only ones any cofactor
// with respect to c takes. One pass over a long list, then every output scans the short one.
std::vector<const Cube*> meeting(const Layout& layout, const Cube& c, const std::vector<const Cube*>& cubes)
{
    std::vector<const Cube*> out;
    for (const Cube* g : cubes)
        if (layout.share_output(*g, c) && !layout.disjoint_inputs(*g, c))
            out.push_back(g);
    return out;
}

// Whether c lies inside the union of `near`, the cubes that meet it (see meeting).
bool covered_by_near(const Layout& layout, const Cube& c, const std::vector<const Cube*>& near)
{
    for (int k : outputs_of(layout, c))
        if (!is_tautology(layout, Cofactors{c, k, near}))
            return false;
    return true;
}

// Keeps the cubes whose flag equals `wanted`, in order.
void keep_only(Cubes& f, const std::vector<bool>& flags, bool wanted)
{
    Cubes kept;
    for (std::size_t i = 0; i < f.size(); ++i)
        if (flags[i] == wanted)
            kept.push_back(std::move(f[i]));
    f = std::move(kept);
}

// Positions of the low bits of the input fields set in `fields` (one bit per field).
template <class Visit>
void for_each_field(const std::vector<Word>& fields, Visit visit)
{
    for (std::size_t w = 0; w < fields.size(); ++w)
        for (Word b = fields[w]; b != 0; b &= b - 1)
            visit(static_cast<int>(w * 32 + static_cast<std::size_t>(std::countr_zero(b)) / 2));
}

class Minimizer {
public:
    Minimizer(const Layout& layout, const Cubes& f, Cubes d, std::optional<Cubes> r)
        : layout_(layout), on_(f), d_(std::move(d)), have_r_(r.has_value()), r_(r ? std::move(*r) : Cubes{})
    {
        for (std::size_t w = 0; w < layout_.words(); ++w)
            low_.push_back(layout_.input_mask()[w] & 0x5555555555555555ULL);
        for (const Cube& c : on_)
            function_.push_back(&c);
        for (const Cube& c : d_)
            function_.push_back(&c);
        row_levels_.resize(static_cast<std::size_t>(layout_.inputs()) + 2);
        for (const Cube& c : r_) {
            r_flat_.insert(r_flat_.end(), c.data(), c.data() + layout_.words());
            some_off_input_empty_ = some_off_input_empty_ || layout_.inputs_empty(c);
        }
        r_columns_ = CubeColumns(r_flat_, layout_.words());
        d_columns_ = columns_of(d_);
    }

    Cubes run(Cubes f, const StrongLimits& limits)
    {
        irredundant_effort_ = limits.irredundant_effort;
        Cubes heuristic = minimize(std::move(f));
        const std::size_t cubes = heuristic.size();
        const bool small = layout_.inputs() <= limits.exact_inputs && cubes <= limits.exact_cubes;
        const bool wide = !small && layout_.inputs() <= limits.tiny_exact_inputs;
        const bool many_outputs = wide && layout_.outputs() >= 2 * layout_.inputs();
        const bool tiny = wide && cubes <= (many_outputs ? limits.many_outputs_exact_cubes : limits.tiny_exact_cubes);
        if (!small && !tiny)
            return heuristic;
        // A cover of essential primes alone is the one minimum: the exact step cannot gain.
        if (have_r_ && all_essential(heuristic))
            return heuristic;
        const std::size_t max_primes = many_outputs && cubes <= limits.many_outputs_wide_cubes
                                           ? limits.exact_primes * limits.many_outputs_prime_factor
                                           : limits.exact_primes;
        // The exact search need only look at covers that may beat the heuristic one.
        const Cost to_beat = cost_of(layout_, heuristic);
        std::optional<Cubes> exact = exact_cover(layout_, on_, d_, max_primes, limits.exact_effort, &heuristic);
        if (!exact)
            return heuristic;
        make_sparse(*exact);
        return cost_of(layout_, *exact) < to_beat ? std::move(*exact) : heuristic;
    }

private:
    // Whether every cube of the cover, its outputs raised to all it may carry (a prime then,
    // its inputs being prime already), is essential: not covered by its consensus with the
    // others and D. Every cover holds the essential primes, so a cover of them alone has the
    // fewest cubes and no other primes to choose.
    bool all_essential(const Cubes& cover) const
    {
        Cubes primes = cover;
        for (Cube& c : primes)
            raise_free_outputs(c);
        Cubes consensus;
        std::vector<const Cube*> near;
        for (std::size_t i = 0; i < primes.size(); ++i) {
            consensus.clear();
            const auto add = [&](const Cube& q) {
                if (std::optional<Cube> c = consensus_of(primes[i], q))
                    consensus.push_back(std::move(*c));
            };
            for (std::size_t j = 0; j < primes.size(); ++j)
                if (j != i)
                    add(primes[j]);
            for (const Cube& q : d_)
                add(q);
            near.clear();
            for (const Cube& c : consensus)
                near.push_back(&c);
            if (is_covered(layout_, primes[i], near))
                return false;
        }
        return true;
    }

    // The consensus of p and q: p ∩ q when they meet; across one input field where they do
    // not, that field's union; across outputs alone (inputs meeting, no output shared), the
    // union of the outputs. None when they are further apart.
    std::optional<Cube> consensus_of(const Cube& p, const Cube& q) const
    {
        const int distance = layout_.input_distance(p, q);
        const bool shared = layout_.share_output(p, q);
        if (distance > 1 || (distance == 1 && !shared))
            return std::nullopt;
        Cube c = intersection(p, q);
        const Cube& inputs = layout_.input_mask();
        const Cube& outputs = layout_.output_mask();
        for (std::size_t w = 0; w < c.size(); ++w) {
            if (!shared) {
                c[w] |= (p[w] | q[w]) & outputs[w];
            } else {
                const Word x = c[w] & inputs[w];
                const Word empty = ~(x | (x >> 1)) & low_[w];
                c[w] |= (p[w] | q[w]) & (empty | (empty << 1));
            }
        }
        return c;
    }

    Cubes minimize(Cubes f)
    {
        // The first expansion weighs outputs against literals; the loop goes on with primes of
        // the fewest literals and, when it stalls, tries once more with the other kind.
        outputs_compete_ = true;
        expand(f, true);
        outputs_compete_ = false;
        irredundant(f);
        if (!have_r_) {
            make_sparse(f);
            return f;
        }
        Cubes best = f;
        Cost best_cost = cost_of(layout_, best);
        // The other kind of prime gets one more run only while it pays: a first round with it
        // that gains nothing ends the loop without a last gasp (which would repeat the one
        // just made with the same cover).
        // Rounds that each take out fewer than one cube in kSlightGain cost a whole EXPAND of a
        // large cover for almost nothing: after kSlightRounds of them in a row the last gasp
        // comes at once (and the loop goes on while that gains).
        constexpr std::size_t kSlightGain = 200;
        constexpr int kSlightRounds = 2;
        const Cost first_cost = best_cost;
        bool switched = false;
        bool switch_paid = false;
        int slight_rounds = 0;
        for (;;) {
            const std::vector<bool> shrunk = reduce(f);
            expand(f, true, &shrunk);
            irredundant(f);
            Cost now = cost_of(layout_, f);
            if (now < best_cost) {
                const std::size_t gain = best.size() - std::min(best.size(), f.size());
                best = f;
                best_cost = now;
                switch_paid = switched;
                slight_rounds = gain * kSlightGain < best.size() ? slight_rounds + 1 : 0;
                if (slight_rounds < kSlightRounds)
                    continue;
                slight_rounds = 0;
            }
            f = best;
            if (switched && !switch_paid)
                break;
            last_gasp(f);
            now = cost_of(layout_, f);
            if (now < best_cost) {
                best = f;
                best_cost = now;
                switch_paid = switched;
                continue;
            }
            // A cover that no round has changed (REDUCE and EXPAND give it back as it was)
            // is left as it stands rather than run again with the other kind of prime.
            if (switched || !(best_cost < first_cost))
                break;
            outputs_compete_ = !outputs_compete_;
            switched = true;
        }
        make_sparse(best);
        // Once more from the sparse cover: REDUCE, EXPAND of the inputs alone, IRREDUNDANT and
        // MAKE_SPARSE, while the cost falls. A small cover first gets back every output its
        // cubes can carry, so that REDUCE takes from each cube what the others then cover.
        const bool small = best.size() <= kSmallCover;
        for (;;) {
            Cubes trial = best;
            if (small)
                for (Cube& c : trial)
                    raise_free_outputs(c);
            const std::vector<bool> shrunk = reduce(trial);
            expand(trial, false, &shrunk);
            irredundant(trial);
            make_sparse(trial);
            if (!(cost_of(layout_, trial) < cost_of(layout_, best)))
                break;
            best = std::move(trial);
        }
        if (small) {
            while (fewer_literals_with_shared_outputs(best)) {
            }
            while (fewer_cubes_by_pairs(best)) {
            }
        }
        return best;
    }

    // A last gasp over pairs: each cube reduced on its own against the rest, the primes around
    // two such cores (see pair_primes) join the cover, and IRREDUNDANT chooses. Kept (after
    // MAKE_SPARSE) only when that leaves fewer cubes; answers whether it did.
    bool fewer_cubes_by_pairs(Cubes& best) const
    {
        Cubes cores;
        const CoverColumns index = columns_of(best);
        for (std::size_t i = 0; i < best.size(); ++i)
            if (std::optional<Cube> c = reduced(best[i], near(best, i, index)))
                cores.push_back(std::move(*c));
        // A cube fits when no off-set cube of its outputs meets its inputs.
        const auto fits = [&](const Cube& c) {
            const std::vector<Word>& met = meeting_set(r_columns_, some_off_input_empty_, c.data());
            return std::all_of(met.begin(), met.end(), [](Word w) { return w == 0; });
        };
        Cubes found = pair_primes(layout_, cores, best, fits, [&](Cube& c) { expand_cube(c, {}, true); });
        if (found.empty())
            return false;
        Cubes trial = best;
        std::move(found.begin(), found.end(), std::back_inserter(trial));
        irredundant(trial);
        if (!(trial.size() < best.size()))
            return false;
        make_sparse(trial);
        best = std::move(trial);
        return true;
    }

    // The passes after the main loop that cost a few times a REDUCE run only on covers of at
    // most this many cubes, where that takes milliseconds.
    static constexpr std::size_t kSmallCover = 200;

    // A cover of fewest cubes may still spend literals where one cube covers alone what
    // another, given an output more, would share: with every cube carrying all the outputs it
    // can, each cube the raised outputs reach is replaced by the prime of fewest literals
    // around what the others leave it; MAKE_SPARSE then takes back the outputs no cube
    // needs. Answers whether the cover got cheaper (then it is replaced).
    bool fewer_literals_with_shared_outputs(Cubes& best) const
    {
        Cubes trial = best;
        Cubes gained;  // per cube, the outputs it took
        bool raised = false;
        for (Cube& c : trial) {
            const Cube before = c;
            raise_free_outputs(c);
            Cube more(c.size());
            for (std::size_t w = 0; w < c.size(); ++w)
                more[w] = c[w] & ~before[w];
            raised = raised || !layout_.outputs_empty(more);
            gained.push_back(std::move(more));
        }
        if (!raised)
            return false;
        bool fewer = false;
        CoverColumns index = columns_of(trial);
        for (std::size_t i = 0; i < trial.size(); ++i) {
            // Only a cube met by another one's new outputs can have less left to cover.
            bool reached = false;
            for (std::size_t j = 0; j < trial.size() && !reached; ++j)
                reached = j != i && layout_.share_output(gained[j], best[i]) && !layout_.disjoint_inputs(trial[j], best[i]);
            if (!reached)
                continue;
            std::optional<Cube> core = reduced(trial[i], near(trial, i, index));
            if (!core || *core == trial[i])
                continue;
            expand_cube(*core, {}, false);
            if (layout_.literals(*core) < layout_.literals(trial[i])) {
                replace(trial, index, i, std::move(*core));
                fewer = true;
            }
        }
        if (!fewer)
            return false;
        make_sparse(trial);
        if (!(cost_of(layout_, trial) < cost_of(layout_, best)))
            return false;
        best = std::move(trial);
        return true;
    }

    // Raises c to a prime. First c grows, one other cube at a time, to the smallest cube
    // containing both, choosing among the cubes it can take without meeting the off-set the
    // one after which it can still take the most others; when none is left to take whole, c
    // raises one by one the inputs most of the remaining cubes need, so that it overlaps
    // them. Then the literals that no off-set cube needs are dropped, keeping the fewest
    // literals that still block every off-set cube of c's outputs (a minimum cover, so the
    // prime is as large as the search finds; with `outputs_compete_` leaving out an output
    // counts as one such literal). Outputs grow with the covered cubes only when
    // `raise_outputs`.
    void expand_cube(Cube& c, const std::vector<const Cube*>& targets, bool raise_outputs) const
    {
        if (!have_r_) {
            expand_by_covering(c, raise_outputs);
            return;
        }
        // The inner loops run over flat word arrays; one or two words a cube (up to 32
        // inputs and outputs together, or 64) get loops the compiler unrolls.
        if (layout_.words() == 1)
            grow<1>(c, targets, raise_outputs);
        else if (layout_.words() == 2)
            grow<2>(c, targets, raise_outputs);
        else
            grow<0>(c, targets, raise_outputs);
        if (raise_outputs)
            raise_free_outputs(c);
    }

    // Word operations on cubes stored as `words` consecutive words (input bits as in Cube).
    struct Words {
        std::size_t words;
        const Word* low;      // bit 2i of every input
        const Word* outputs;  // every output bit

        // The tests EXPAND runs on every off-set cube are kept inline in its loops.
        [[gnu::always_inline]] bool share_output(const Word* a, const Word* b) const
        {
            for (std::size_t w = 0; w < words; ++w)
                if ((a[w] & b[w] & outputs[w]) != 0)
                    return true;
            return false;
        }
        Word conflict(const Word* a, const Word* b, std::size_t w) const  // fields where a, b do not meet
        {
            const Word x = a[w] & b[w];
            return ~(x | (x >> 1)) & low[w];
        }
        // Whether a and b conflict in exactly one input field.
        [[gnu::always_inline]] bool distance_one(const Word* a, const Word* b) const
        {
            bool seen = false;
            for (std::size_t w = 0; w < words; ++w)
                if (const Word x = conflict(a, b, w); x != 0) {
                    if (seen || (x & (x - 1)) != 0)
                        return false;
                    seen = true;
                }
            return seen;
        }
        Word raised(const Word* c, const Word* g, std::size_t w) const  // fields c must raise to hold g
        {
            const Word x = g[w] & ~c[w];
            return (x | (x >> 1)) & low[w];
        }
        // Whether r meets the smallest cube containing a and b, inputs and outputs.
        bool meets_union(const Word* r, const Word* a, const Word* b) const
        {
            bool output = false;
            for (std::size_t w = 0; w < words; ++w) {
                const Word x = r[w] & (a[w] | b[w]);
                if (((x | (x >> 1)) & low[w]) != low[w])
                    return false;
                output = output || (x & outputs[w]) != 0;
            }
            return output;
        }
        bool contains(const Word* a, const Word* b) const
        {
            for (std::size_t w = 0; w < words; ++w)
                if ((b[w] & ~a[w]) != 0)
                    return false;
            return true;
        }
        int literals(const Word* a) const { return literals_of(a, low, words); }
    };

    template <std::size_t Fixed>
    void grow(Cube& c, const std::vector<const Cube*>& targets, bool raise_outputs) const
    {
        const std::size_t words = Fixed != 0 ? Fixed : layout_.words();
        const Words ops{words, low_.data(), layout_.output_mask().data()};
        Word* const cw = c.data();
        std::vector<Word> open = std::move(open_);  // the buffers come back at the end
        open.resize(targets.size() * words);
        std::size_t opened = 0;
        for (const Cube* target : targets) {
            const Word* g = target->data();
            bool outputs_inside = true;
            for (std::size_t w = 0; w < words; ++w)
                if ((g[w] & ~cw[w] & ops.outputs[w]) != 0)
                    outputs_inside = false;
            if ((raise_outputs || outputs_inside) && !ops.contains(cw, g)) {
                std::copy_n(g, words, &open[opened]);
                opened += words;
            }
        }
        open.resize(opened);
        // The inputs that off-set cubes at distance one hold lowered (see the loop below) are
        // found first, among the off-set cubes of c's own outputs (one of several outputs may
        // be seen more than once, which changes nothing), so that only the off-set cubes they
        // leave open are copied.
        std::vector<Word> lowered(words, 0);
        lower_distance_one(cw, ops, lowered);
        // Cubes that need a lowered input raised can never be taken. Unless outputs compete
        // with literals (then the off-set of every output a cube to take has counts), they
        // leave at once, so that their outputs do not widen the off-set looked at below.
        const bool with_outputs = raise_outputs && outputs_compete_;
        if (!with_outputs)
            keep_flat(open, words, [&](const Word* g) {
                for (std::size_t w = 0; w < words; ++w)
                    if ((ops.raised(cw, g, w) & lowered[w]) != 0)
                        return false;
                return true;
            });
        // Off-set cubes a growing c could still meet: those of the outputs c has or may take.
        std::vector<Word> reachable(c.data(), c.data() + words);
        for (std::size_t at = 0; at < open.size(); at += words)
            for (std::size_t w = 0; w < words; ++w)
                reachable[w] |= open[at + w];
        std::vector<Word> live = std::move(live_);
        live.clear();
        gather_live(cw, reachable.data(), lowered, live);
        std::size_t kept = 0;
        std::vector<std::size_t> takers;  // open cubes c can take, by their first word
        std::vector<Word> u(words);
        // An input that an off-set cube of c's outputs conflicts with alone stays lowered
        // for good: off-set cubes that conflict with c there can never be met, and cubes
        // that need it raised can never be taken.
        const auto drop_blocked = [&] {  // off-set cubes a lowered input keeps apart for good
            keep_flat(live, words, [&](const Word* r) {
                for (std::size_t w = 0; w < words; ++w)
                    if ((ops.conflict(cw, r, w) & lowered[w]) != 0)
                        return false;
                return true;
            });
        };
        const auto lower_essential = [&] {
            for (std::size_t at = 0; at < live.size(); at += words) {
                const Word* r = &live[at];
                if (ops.share_output(r, cw) && ops.distance_one(cw, r))
                    for (std::size_t w = 0; w < words; ++w)
                        lowered[w] |= ops.conflict(cw, r, w);
            }
            drop_blocked();
        };
        const auto still_reachable = [&](const Word* g) {
            for (std::size_t w = 0; w < words; ++w)
                if ((ops.raised(cw, g, w) & lowered[w]) != 0)
                    return false;
            return !ops.contains(cw, g);
        };
        std::vector<Word> stuck;  // cubes c could not take whole
        for (;;) {
            lower_essential();
            keep_flat(open, words, still_reachable);

            takers.clear();
            for (std::size_t at = 0; at < open.size(); at += words) {
                const Word* g = &open[at];
                bool feasible = true;
                for (std::size_t r = 0; r < live.size() && feasible; r += words)
                    feasible = !ops.meets_union(&live[r], cw, g);
                if (feasible)
                    takers.push_back(at);
            }
            if (takers.empty())
                break;
            std::size_t best = takers.front();
            long best_score = std::numeric_limits<long>::min();
            const int now = ops.literals(cw);
            const bool look_ahead = takers.size() <= 64;
            for (std::size_t at : takers) {
                for (std::size_t w = 0; w < words; ++w)
                    u[w] = cw[w] | open[at + w];
                long score = -(now - ops.literals(u.data()));
                if (look_ahead) {
                    // How many other takers c can still take once it holds this one.
                    long still = 0;
                    for (std::size_t h : takers) {
                        if (h == at)
                            continue;
                        bool feasible = true;
                        if (!ops.contains(u.data(), &open[h]))  // else c would hold it already
                            for (std::size_t r = 0; r < live.size() && feasible; r += words)
                                feasible = !ops.meets_union(&live[r], u.data(), &open[h]);
                        still += feasible ? 1 : 0;
                    }
                    score += still * 1024;
                }
                if (score > best_score) {
                    best_score = score;
                    best = at;
                }
            }
            for (std::size_t w = 0; w < words; ++w)
                cw[w] |= open[best + w];
            // Cubes that could not be taken with the old c cannot be taken with a larger one.
            kept = 0;
            std::size_t next_taker = 0;
            for (std::size_t at = 0; at < open.size(); at += words) {
                const bool taker = next_taker < takers.size() && takers[next_taker] == at;
                next_taker += taker ? 1 : 0;
                if (!taker)
                    stuck.insert(stuck.end(), &open[at], &open[at] + words);
                else if (!ops.contains(cw, &open[at])) {
                    std::copy_n(&open[at], words, &open[kept]);
                    kept += words;
                }
            }
            open.resize(kept);
        }
        // No cube can be taken whole any more: c still grows toward the cubes it could not
        // take, raising each time the input most of them need, so that it overlaps them.
        {
            stuck.insert(stuck.end(), open.begin(), open.end());
            std::vector<int> need(static_cast<std::size_t>(layout_.inputs()));
            std::vector<Word> raised(words);
            for (;;) {
                keep_flat(stuck, words, still_reachable);
                if (stuck.empty())
                    break;
                std::fill(need.begin(), need.end(), 0);
                for (std::size_t at = 0; at < stuck.size(); at += words) {
                    for (std::size_t w = 0; w < words; ++w)
                        raised[w] = ops.raised(cw, &stuck[at], w);
                    for_each_field(raised, [&](int j) { ++need[static_cast<std::size_t>(j)]; });
                }
                const auto most = std::max_element(need.begin(), need.end());
                if (*most == 0)
                    break;
                // Only the off-set cubes c conflicted with at j come nearer: those left at
                // distance one lower their last conflicting input for good.
                const int j = static_cast<int>(most - need.begin());
                const unsigned was = Layout::field(cw, j);
                Layout::set_field(cw, j, 3);
                for (std::size_t at = 0; at < live.size(); at += words) {
                    const Word* r = &live[at];
                    if ((Layout::field(r, j) & was) == 0 && ops.share_output(r, cw) && ops.distance_one(cw, r))
                        for (std::size_t w = 0; w < words; ++w)
                            lowered[w] |= ops.conflict(cw, r, w);
                }
            }
            drop_blocked();
        }
        keep_fewest_literals(c, ops, lowered, live, with_outputs);
        live_ = std::move(live);
        open_ = std::move(open);
    }

    std::size_t first_output_bit() const { return static_cast<std::size_t>(2 * layout_.inputs()); }

    // The off-set cubes sharing an output with c (its words): their positions' set in
    // selected_, the blocks of it that hold any in selected_blocks_ (ascending).
    void select_off_set_of_outputs(const Word* c) const
    {
        const std::size_t blocks = r_columns_.blocks();
        r_columns_.with_any_of(c, first_output_bit(), static_cast<std::size_t>(layout_.outputs()), selected_);
        selected_blocks_.clear();
        for (std::size_t b = 0; b < blocks; ++b)
            if (selected_[b] != 0)
                selected_blocks_.push_back(b);
    }

    // Lowers for good (adds to `lowered`) each input where an off-set cube of c's outputs
    // conflicts with c alone. The off-set cubes conflicting once and more than once are
    // counted column by column, over the inputs where c has a literal: elsewhere no off-set
    // cube conflicts with it (unless one has an empty input).
    void lower_distance_one(const Word* c, const Words& ops, std::vector<Word>& lowered) const
    {
        select_off_set_of_outputs(c);
        std::vector<Word>& once = once_;
        std::vector<Word>& twice = twice_;
        once.assign(r_columns_.blocks(), 0);
        twice.assign(r_columns_.blocks(), 0);
        for (int i = 0; i < layout_.inputs(); ++i) {
            const unsigned field = Layout::field(c, i);
            if (field == 3 && !some_off_input_empty_)
                continue;
            for (std::size_t b : selected_blocks_) {
                const Word conflicting = selected_[b] & ~r_columns_.meeting(i, field, b);
                twice[b] |= once[b] & conflicting;
                once[b] |= conflicting;
            }
        }
        for (std::size_t b : selected_blocks_)
            once[b] &= ~twice[b];
        CubeColumns::for_each(once.data(), selected_blocks_, [&](std::size_t at) {
            const Word* r = &r_flat_[at * ops.words];
            for (std::size_t w = 0; w < ops.words; ++w)
                lowered[w] |= ops.conflict(c, r, w);
        });
    }

    // Copies into `live`, in the off-set's order, the off-set cubes that share an output with
    // `reachable` and meet c in every `lowered` input: those a growing c could still meet.
    void gather_live(const Word* c, const Word* reachable, const std::vector<Word>& lowered, std::vector<Word>& live) const
    {
        select_off_set_of_outputs(reachable);
        for_each_field(lowered, [&](int i) {
            const unsigned field = Layout::field(c, i);
            for (std::size_t b : selected_blocks_)
                selected_[b] &= r_columns_.meeting(i, field, b);
        });
        const std::size_t words = layout_.words();
        CubeColumns::for_each(selected_.data(), selected_blocks_, [&](std::size_t at) {
            live.insert(live.end(), &r_flat_[at * words], &r_flat_[at * words] + words);
        });
    }

    // Without an off-set: each literal in turn is dropped when the wider cube still lies in
    // F ∪ D, then each output is raised on the same test.
    void expand_by_covering(Cube& c, bool raise_outputs) const
    {
        for (int i = 0; i < layout_.inputs(); ++i) {
            if (layout_.field(c, i) == 3)
                continue;
            Cube wider = c;
            layout_.set_field(wider, i, 3);
            if (is_covered(layout_, wider, function_))
                c = std::move(wider);
        }
        if (!raise_outputs)
            return;
        for (int k = 0; k < layout_.outputs(); ++k)
            if (!layout_.has_output(c, k) && is_covered(layout_, layout_.with_output(c, k), function_))
                layout_.set_output(c, k, true);
    }

    // Whether the input parts of a and b (flat words) meet.
    bool meets_inputs(const Word* a, const Word* b) const
    {
        for (std::size_t w = 0; w < low_.size(); ++w) {
            const Word x = a[w] & b[w];
            if (((x | (x >> 1)) & low_[w]) != low_[w])
                return false;
        }
        return true;
    }

    // Sets every output whose off-set c does not meet. The off-set cubes of an output are
    // looked at 64 at a time, column by column over the inputs where c has a literal
    // (elsewhere every off-set cube meets it, unless one has an empty input), up to the
    // first that meets c.
    void raise_free_outputs(Cube& c) const
    {
        std::vector<std::pair<int, unsigned>>& fields = literal_fields_;
        fields.clear();
        for (int i = 0; i < layout_.inputs(); ++i)
            if (const unsigned field = layout_.field(c, i); field != 3 || some_off_input_empty_)
                fields.emplace_back(i, field);
        for (int k = 0; k < layout_.outputs(); ++k) {
            if (layout_.has_output(c, k))
                continue;
            const Word* of_k = r_columns_.having(first_output_bit() + static_cast<std::size_t>(k));
            bool met = false;
            for (std::size_t b = 0; b < r_columns_.blocks() && !met; ++b) {
                Word meeting = of_k[b];
                for (std::size_t f = 0; f < fields.size() && meeting != 0; ++f)
                    meeting &= r_columns_.meeting(fields[f].first, fields[f].second, b);
                met = meeting != 0;
            }
            if (!met)
                layout_.set_output(c, k, true);
        }
    }

    // Drops every literal of c that a minimum set of literals blocking each off-set cube of
    // c's outputs does not need. The `lowered` literals stay in any case; `live` (flat)
    // holds the off-set cubes they do not block already.
    void keep_fewest_literals(Cube& c, const Words& ops, const std::vector<Word>& lowered,
                              const std::vector<Word>& live, bool with_outputs) const
    {
        std::vector<Word> literals(ops.words);
        for (std::size_t w = 0; w < ops.words; ++w)
            literals[w] = ~(c[w] & (c[w] >> 1)) & low_[w];
        std::vector<int> position;  // column -> input
        std::vector<int> column_of(static_cast<std::size_t>(layout_.inputs()), -1);
        for_each_field(literals, [&](int j) {
            column_of[static_cast<std::size_t>(j)] = static_cast<int>(position.size());
            position.push_back(j);
        });
        if (position.empty())
            return;
        CoverProblem problem;
        problem.weights.assign(position.size(), 1);
        for_each_field(lowered, [&](int j) { problem.rows.push_back({column_of[static_cast<std::size_t>(j)]}); });
        std::vector<Word> conflict(ops.words);
        for (std::size_t at = 0; at < live.size(); at += ops.words) {
            const Word* r = &live[at];
            if (!ops.share_output(r, c.data()))
                continue;
            for (std::size_t w = 0; w < ops.words; ++w)
                conflict[w] = ops.conflict(c.data(), r, w);
            std::vector<int> row;
            for_each_field(conflict, [&](int j) { row.push_back(column_of[static_cast<std::size_t>(j)]); });
            if (!row.empty())  // an off-set cube c meets: the input contradicts itself
                problem.rows.push_back(std::move(row));
        }
        if (with_outputs)
            add_output_rows(c, ops, live, column_of, static_cast<int>(position.size()), problem);
        std::vector<bool> keep(problem.weights.size(), false);
        if (!problem.rows.empty())
            for (int column : minimum_cover(problem, 200000).columns)
                keep[static_cast<std::size_t>(column)] = true;
        for (std::size_t i = 0; i < position.size(); ++i)
            if (!keep[i])
                layout_.set_field(c, position[i], 3);
    }

    // Outputs c lacks compete with its literals: an off-set cube of outputs c lacks is kept
    // apart from c by one of the literals it conflicts with or by leaving its outputs out of
    // c (columns `first` + k). Outputs whose off-set meets c's inputs stay out in any case.
    // Which outputs c then takes is settled by their off-set alone (raise_free_outputs).
    void add_output_rows(const Cube& c, const Words& ops, const std::vector<Word>& live,
                         const std::vector<int>& column_of, int first, CoverProblem& problem) const
    {
        const std::size_t words = ops.words;
        std::vector<Word> out_of_reach(words, 0);  // outputs whose off-set meets c's inputs
        std::vector<std::size_t> apart;            // off-set cubes of other outputs c's inputs miss
        for (std::size_t at = 0; at < live.size(); at += words) {
            const Word* r = &live[at];
            if (ops.share_output(r, c.data()))
                continue;
            if (meets_inputs(r, c.data()))
                for (std::size_t w = 0; w < words; ++w)
                    out_of_reach[w] |= r[w] & ops.outputs[w];
            else
                apart.push_back(at);
        }
        problem.weights.resize(problem.weights.size() + static_cast<std::size_t>(layout_.outputs()), 1);
        std::vector<Word> conflict(words);
        for (std::size_t at : apart) {
            const Word* r = &live[at];
            if (ops.share_output(r, out_of_reach.data()))
                continue;
            std::vector<int> row;
            for (std::size_t w = 0; w < words; ++w)
                conflict[w] = ops.conflict(c.data(), r, w);
            for_each_field(conflict, [&](int j) { row.push_back(column_of[static_cast<std::size_t>(j)]); });
            for (int k = 0; k < layout_.outputs(); ++k) {
                const auto bit = static_cast<std::size_t>(2 * layout_.inputs() + k);
                if (((r[bit / 64] >> (bit % 64)) & 1U) != 0)
                    row.push_back(first + k);
            }
            problem.rows.push_back(std::move(row));
        }
    }

    // The cube indices by the sum, over each cube's bits, of how many cubes have that bit,
    // the highest first: large cubes in crowded parts of the function lead.
    std::vector<std::size_t> most_shared_first(const Cubes& f) const
    {
        const std::size_t words = layout_.words();
        std::vector<long> count(words * 64, 0);
        for (const Cube& c : f)
            for (std::size_t w = 0; w < words; ++w)
                for (Word b = c[w]; b != 0; b &= b - 1)
                    ++count[w * 64 + static_cast<std::size_t>(std::countr_zero(b))];
        std::vector<long> weight(f.size(), 0);
        for (std::size_t i = 0; i < f.size(); ++i)
            for (std::size_t w = 0; w < words; ++w)
                for (Word b = f[i][w]; b != 0; b &= b - 1)
                    weight[i] += count[w * 64 + static_cast<std::size_t>(std::countr_zero(b))];
        std::vector<std::size_t> order(f.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return weight[a] > weight[b]; });
        return order;
    }

    // The largest cube first, then the cubes nearest to it, larger ones first among equals.
    std::vector<std::size_t> nearest_largest_first(const Cubes& f) const
    {
        std::vector<std::size_t> order(f.size());
        std::iota(order.begin(), order.end(), 0);
        if (f.empty())
            return order;
        const std::size_t largest = largest_first(f).front();
        std::vector<long> weight(f.size());
        for (std::size_t i = 0; i < f.size(); ++i)
            weight[i] = static_cast<long>(layout_.input_distance(f[i], f[largest])) * 4096 + layout_.literals(f[i]);
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return weight[a] < weight[b]; });
        return order;
    }

    // The cube indices by increasing number of literals (stable).
    std::vector<std::size_t> largest_first(const Cubes& f) const
    {
        std::vector<std::size_t> order(f.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return layout_.literals(f[a]) < layout_.literals(f[b]); });
        return order;
    }

    // Every cube to a prime, the largest first; cubes a prime contains leave the cover.
    // Cubes not flagged in `changed` (when given) are primes already: they keep their place in
    // the order and still take the cubes they contain out of the cover.
    void expand(Cubes& f, bool raise_outputs, const std::vector<bool>* changed = nullptr) const
    {
        std::vector<bool> gone(f.size(), false);
        // The cubes still in the cover, in order. The one being expanded is among them: it
        // holds itself, so that EXPAND passes over it.
        std::vector<const Cube*> targets;
        targets.reserve(f.size());
        for (const Cube& g : f)
            targets.push_back(&g);
        const std::size_t words = layout_.words();
        for (std::size_t i : largest_first(f)) {
            if (gone[i])
                continue;
            if (changed == nullptr || (*changed)[i])
                expand_cube(f[i], targets, raise_outputs);
            const Word* c = f[i].data();
            bool any_gone = false;
            for (const Cube* target : targets) {
                const Word* g = target->data();
                std::size_t w = 0;
                while (w < words && (g[w] & ~c[w]) == 0)
                    ++w;
                if (w == words && g != c) {  // c contains it
                    gone[static_cast<std::size_t>(target - f.data())] = true;
                    any_gone = true;
                }
            }
            if (any_gone)
                std::erase_if(targets, [&](const Cube* g) { return gone[static_cast<std::size_t>(g - f.data())]; });
        }
        keep_only(f, gone, false);
    }

    // A cover column by column, kept in step with it by the passes that change its cubes one
    // at a time (a cube that leaves is taken out), for near.
    struct CoverColumns {
        CubeColumns columns;
        bool some_input_empty = false;  // a cube has an empty input: then it meets nothing
    };
    CoverColumns columns_of(const Cubes& f) const
    {
        CoverColumns index{CubeColumns(f.size(), layout_.words())};
        for (std::size_t i = 0; i < f.size(); ++i)
            put(index, i, f[i]);
        return index;
    }
    void put(CoverColumns& index, std::size_t i, const Cube& c) const
    {
        index.columns.add(i, c.data());
        index.some_input_empty = index.some_input_empty || layout_.inputs_empty(c);
    }
    // f[i] becomes `c` in the cover and its index.
    void replace(Cubes& f, CoverColumns& index, std::size_t i, Cube c) const
    {
        index.columns.remove(i, f[i].data());
        f[i] = std::move(c);
        put(index, i, f[i]);
    }

    // The cubes of F (but f[i] and those taken out of `index`, the columns of f) and of D
    // that meet f[i]'s inputs and share one of its outputs: the only ones any cofactor with
    // respect to f[i] takes. In the cover's order, then D's.
    std::vector<const Cube*> near(const Cubes& f, std::size_t i, const CoverColumns& index) const
    {
        std::vector<const Cube*> out;
        const Word* c = f[i].data();
        for_each_meeting(index, c, [&](std::size_t j) {
            if (j != i)
                out.push_back(&f[j]);
        });
        for_each_meeting(d_columns_, c, [&](std::size_t j) { out.push_back(&d_[j]); });
        return out;
    }

    // The set of the cubes of `columns` that meet c's inputs and share one of its outputs
    // (`some_input_empty`: one of those cubes has an empty input). Held in meeting_ until the
    // next call.
    const std::vector<Word>& meeting_set(const CubeColumns& columns, bool some_input_empty, const Word* c) const
    {
        std::vector<Word>& set = meeting_;
        columns.with_any_of(c, first_output_bit(), static_cast<std::size_t>(layout_.outputs()), set);
        columns.keep_meeting(c, layout_.inputs(), some_input_empty, set);
        return set;
    }

    // Calls visit(position) for each cube of `index` that meets c's inputs and shares one of
    // its outputs, in ascending order.
    template <class Visit>
    void for_each_meeting(const CoverColumns& index, const Word* c, Visit visit) const
    {
        const std::vector<Word>& set = meeting_set(index.columns, index.some_input_empty, c);
        for (std::size_t b = 0; b < index.columns.blocks(); ++b)
            for (Word x = set[b]; x != 0; x &= x - 1)
                visit(b * 64 + static_cast<std::size_t>(std::countr_zero(x)));
    }

    // Rows of the covering problem for one relatively redundant cube `self`: each region of
    // it must be covered by itself or by one of the redundant cubes that cover that region
    // whole. `tags` give each cube's column, -1 for the cubes that stay in any case.
    // The cubes of `level` are in row_levels_[level]; each split fills the next level.
    void covering_rows(std::size_t level, int self, std::vector<std::vector<int>>& rows) const
    {
        const std::size_t words = low_.size();
        const TaggedCubes& cubes = row_levels_[level];
        const std::size_t count = cubes.tags.size();
        std::vector<int>& row = row_;
        row.clear();
        for (std::size_t i = 0; i < count; ++i)
            if (inputs_universal(&cubes.words[i * words])) {
                if (cubes.tags[i] < 0)
                    return;
                row.push_back(cubes.tags[i]);
            }
        if (!row.empty()) {
            row.push_back(self);
            rows.emplace_back(row.begin(), row.end());
            return;
        }
        const int split = split_input(layout_, cubes.words, row_counts_);
        if (split < 0) {
            rows.push_back({self});
            return;
        }
        TaggedCubes& part = row_levels_[level + 1];
        const auto bit = static_cast<std::size_t>(2 * split);
        const std::size_t word = bit / 64;
        for (unsigned value : {1U, 2U}) {
            const Word wanted = Word{value} << (bit % 64);
            part.words.resize(cubes.words.size());
            part.tags.resize(count);
            std::size_t kept = 0;
            for (std::size_t i = 0; i < count; ++i)
                if ((cubes.words[i * words + word] & wanted) != 0) {
                    std::copy_n(&cubes.words[i * words], words, &part.words[kept * words]);
                    part.words[kept * words + word] |= Word{3} << (bit % 64);
                    part.tags[kept++] = cubes.tags[i];
                }
            part.words.resize(kept * words);
            part.tags.resize(kept);
            covering_rows(level + 1, self, rows);
        }
    }

    bool inputs_universal(const Word* c) const
    {
        for (std::size_t w = 0; w < low_.size(); ++w)
            if ((c[w] & layout_.input_mask()[w]) != layout_.input_mask()[w])
                return false;
        return true;
    }

    // Keeps the relatively essential cubes and, of the others, a minimum set that together
    // with them and D still covers everything.
    void irredundant(Cubes& f) const
    {
        std::vector<std::size_t> essential;
        std::vector<std::size_t> redundant;
        CoverColumns index = columns_of(f);
        for (std::size_t i = 0; i < f.size(); ++i)
            (covered_by_near(layout_, f[i], near(f, i, index)) ? redundant : essential).push_back(i);
        std::vector<const Cube*> fixed;
        for (std::size_t i : essential)
            fixed.push_back(&f[i]);
        for (const Cube& c : d_)
            fixed.push_back(&c);
        // Redundant cubes that the essential ones and D cover alone: the index, left with
        // the essential cubes, gives the ones near each.
        for (std::size_t i : redundant)
            index.columns.remove(i, f[i].data());
        std::erase_if(redundant, [&](std::size_t i) { return covered_by_near(layout_, f[i], near(f, i, index)); });

        CoverProblem problem;
        for (std::size_t t = 0; t < redundant.size(); ++t) {
            const Cube& p = f[redundant[t]];
            problem.weights.push_back(4096 + layout_.literals(p));
            for (int k : outputs_of(layout_, p)) {
                TaggedCubes& cubes = row_levels_[0];
                cubes.words.clear();
                cubes.tags.clear();
                const auto add = [&](const Cube& g, int tag) {
                    if (layout_.has_output(g, k) && !layout_.disjoint_inputs(g, p)) {
                        for (std::size_t w = 0; w < layout_.words(); ++w)  // the cofactor's inputs
                            cubes.words.push_back((g[w] | ~p[w]) & layout_.input_mask()[w]);
                        cubes.tags.push_back(tag);
                    }
                };
                for (const Cube* g : fixed)
                    add(*g, -1);
                for (std::size_t u = 0; u < redundant.size(); ++u)
                    if (u != t)
                        add(f[redundant[u]], static_cast<int>(u));
                covering_rows(0, static_cast<int>(t), problem.rows);
            }
        }
        std::vector<bool> keep(f.size(), false);
        for (std::size_t i : essential)
            keep[i] = true;
        if (!redundant.empty())
            for (int t : minimum_cover(problem, irredundant_effort_).columns)
                keep[redundant[static_cast<std::size_t>(t)]] = true;
        keep_only(f, keep, true);
    }

    // c shrunk to the smallest cube holding what no other cube covers, output by output;
    // nothing when the others cover it all.
    std::optional<Cube> reduced(const Cube& c, const std::vector<const Cube*>& near) const
    {
        Cube inputs(layout_.words());
        Cube result = intersection(c, layout_.input_mask());
        bool any = false;
        // One hull for all outputs: what an output's complement adds to the earlier ones' is
        // all that is computed of it.
        for (int k : outputs_of(layout_, c))
            if (widen_by_complement_hull(layout_, Cofactors{c, k, near}, inputs)) {
                layout_.set_output(result, k, true);
                any = true;
            }
        if (!any)
            return std::nullopt;
        for (std::size_t w = 0; w < result.size(); ++w)
            result[w] &= inputs[w] | layout_.output_mask()[w];
        return result;
    }

    // Each cube shrunk against the others as they stand. The order alternates from one call
    // to the next between the largest cube and its nearest neighbours first, and the cubes
    // whose parts most other cubes share first, so that successive rounds leave different
    // cubes large. Answers, for each cube that stays, whether it shrank (the others are
    // still primes).
    std::vector<bool> reduce(Cubes& f)
    {
        std::vector<bool> gone(f.size(), false);
        std::vector<bool> shrunk(f.size(), false);
        const std::vector<std::size_t> order = reduce_by_sharing_ ? most_shared_first(f) : nearest_largest_first(f);
        reduce_by_sharing_ = !reduce_by_sharing_;
        CoverColumns index = columns_of(f);
        for (std::size_t i : order) {
            if (std::optional<Cube> c = reduced(f[i], near(f, i, index))) {
                shrunk[i] = *c != f[i];
                replace(f, index, i, std::move(*c));
            } else {
                gone[i] = true;
                index.columns.remove(i, f[i].data());
            }
        }
        keep_only(f, gone, false);
        std::vector<bool> of_kept;
        for (std::size_t i = 0; i < gone.size(); ++i)
            if (!gone[i])
                of_kept.push_back(shrunk[i]);
        return of_kept;
    }

    // Every cube reduced on its own; a reduced cube whose expansion then takes in another
    // reduced cube joins the cover, which is made irredundant again.
    void last_gasp(Cubes& f) const
    {
        Cubes shrunk;
        const CoverColumns index = columns_of(f);
        for (std::size_t i = 0; i < f.size(); ++i)
            if (std::optional<Cube> c = reduced(f[i], near(f, i, index)); c && *c != f[i])
                shrunk.push_back(std::move(*c));
        bool added = false;
        for (std::size_t i = 0; i < shrunk.size(); ++i) {
            std::vector<const Cube*> targets;
            for (std::size_t j = 0; j < shrunk.size(); ++j)
                if (j != i)
                    targets.push_back(&shrunk[j]);
            Cube c = shrunk[i];
            expand_cube(c, targets, true);
            const bool takes_another =
                std::any_of(targets.begin(), targets.end(), [&](const Cube* g) { return contains(c, *g); });
            if (takes_another && std::find(f.begin(), f.end(), c) == f.end()) {
                f.push_back(std::move(c));
                added = true;
            }
        }
        if (added)
            irredundant(f);
    }

    // Each output a cube need not cover is taken from it; the inputs are then raised again as
    // far as the fewer outputs allow.
    void make_sparse(Cubes& f) const
    {
        // Cubes with the most literals go first: an output they give up lets their inputs
        // grow the most.
        std::stable_sort(f.begin(), f.end(),
                         [&](const Cube& a, const Cube& b) { return layout_.literals(a) > layout_.literals(b); });
        std::vector<bool> gone(f.size(), false);
        std::vector<bool> lowered;  // of the cubes that stay
        CoverColumns index = columns_of(f);
        for (std::size_t i = 0; i < f.size(); ++i) {
            const std::vector<const Cube*> others = near(f, i, index);
            Cube sparse = f[i];
            for (int k : outputs_of(layout_, f[i]))
                if (covered_by_near(layout_, layout_.with_output(f[i], k), others))
                    layout_.set_output(sparse, k, false);
            const bool lowered_here = sparse != f[i];
            if (lowered_here)
                replace(f, index, i, std::move(sparse));
            gone[i] = layout_.outputs_empty(f[i]);
            if (!gone[i])
                lowered.push_back(lowered_here);
        }
        keep_only(f, gone, false);
        // A prime keeps its inputs while its outputs stay: only lowered cubes can grow.
        expand(f, false, &lowered);
        fewer_literals(f);
        // A grown cube may now cover another one together with the rest.
        irredundant(f);
    }

    // Each cube in turn is replaced by the prime of fewest literals around the part of it
    // that no other cube covers, when that prime has fewer literals.
    void fewer_literals(Cubes& f) const
    {
        if (!have_r_)
            return;
        CoverColumns index = columns_of(f);
        for (bool better = true; better;) {
            better = false;
            for (std::size_t i = 0; i < f.size(); ++i) {
                std::optional<Cube> core = reduced(f[i], near(f, i, index));
                if (!core || *core == f[i])  // a prime around all of itself is itself
                    continue;
                expand_cube(*core, {}, false);
                if (layout_.literals(*core) < layout_.literals(f[i])) {
                    replace(f, index, i, std::move(*core));
                    better = true;
                }
            }
        }
    }

    const Layout& layout_;
    Cubes on_;
    Cubes d_;
    bool have_r_;
    Cubes r_;
    std::vector<const Cube*> function_;  // F ∪ D as given
    std::vector<Word> low_;
    std::size_t irredundant_effort_ = StrongLimits{}.irredundant_effort;
    // Whether EXPAND weighs the outputs a prime could take against its literals (see
    // add_output_rows) or keeps the fewest literals first.
    bool outputs_compete_ = false;
    bool reduce_by_sharing_ = false;  // the order of the next REDUCE (see reduce)
    std::vector<Word> r_flat_;  // the off-set's words, cube after cube
    // The tagged cofactors of one covering question of IRREDUNDANT, flat, per recursion level
    // (a split removes a variable, so inputs + 2 levels suffice); kept for their capacity.
    struct TaggedCubes {
        std::vector<Word> words;
        std::vector<int> tags;
    };
    mutable std::vector<TaggedCubes> row_levels_;
    mutable std::vector<int> row_;  // the row covering_rows is making
    mutable LiteralCounts row_counts_;
    // EXPAND's working copies of the off-set and of the cubes to take, kept for their capacity.
    mutable std::vector<Word> live_;
    mutable std::vector<Word> open_;
    CubeColumns r_columns_;             // the off-set column by column
    bool some_off_input_empty_ = false;  // an off-set cube has an empty input (then it meets nothing)
    // The working sets of lower_distance_one and gather_live over the off-set's positions.
    mutable std::vector<Word> selected_;
    mutable std::vector<std::size_t> selected_blocks_;
    mutable std::vector<Word> once_;
    mutable std::vector<std::pair<int, unsigned>> literal_fields_;  // raise_free_outputs' inputs
    mutable std::vector<Word> meeting_;  // for_each_meeting's set
    CoverColumns d_columns_;             // D column by column
    mutable std::vector<Word> twice_;
};

}  // namespace

bool is_covered(const Layout& layout, const Cube& c, const std::vector<const Cube*>& cubes)
{
    return covered_by_near(layout, c, meeting(layout, c, cubes));
}

std::optional<Cubes> complement_per_output(const Layout& layout, const Cubes& cover, std::size_t budget)
{
    Cubes out;
    for (int k = 0; k < layout.outputs(); ++k) {
        Cubes inputs;
        for (const Cube& c : cover)
            if (layout.has_output(c, k))
                inputs.push_back(intersection(c, layout.input_mask()));
        std::optional<Cubes> part = complement(layout, inputs, budget);
        if (!part)
            return std::nullopt;
        budget -= std::min(budget, part->size());
        for (Cube& c : *part) {
            layout.set_output(c, k, true);
            out.push_back(std::move(c));
        }
    }
    return out;
}

Cubes espresso_strong(const Layout& layout, const Cubes& f, const Cubes& d, const Cubes* off, const StrongLimits& limits)
{
    if (f.empty())
        return {};
    Cubes on_and_dc = f;
    on_and_dc.insert(on_and_dc.end(), d.begin(), d.end());
    const std::size_t budget = std::min(limits.off_set_cubes, limits.off_set_cubes_per_cube * on_and_dc.size());
    std::optional<Cubes> r = off != nullptr ? *off : complement_per_output(layout, on_and_dc, budget);
    return Minimizer(layout, f, d, std::move(r)).run(f, limits);
}

}  // namespace vrx::wide
