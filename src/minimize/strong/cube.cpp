#include "minimize/strong/cube.h"

#include <bit>

namespace vrx::wide {

namespace {

void set_bit(Cube& c, std::size_t bit, bool on)
{
    const Word b = Word{1} << (bit % 64);
    if (on)
        c[bit / 64] |= b;
    else
        c[bit / 64] &= ~b;
}

}  // namespace

Layout::Layout(int inputs, int outputs)
    : n_(inputs), m_(outputs), words_((static_cast<std::size_t>(2 * inputs + outputs) + 63) / 64),
      inputs_(words_), outputs_(words_), low_(words_)
{
    for (int i = 0; i < n_; ++i) {
        set_bit(inputs_, static_cast<std::size_t>(2 * i), true);
        set_bit(inputs_, static_cast<std::size_t>(2 * i + 1), true);
        set_bit(low_, static_cast<std::size_t>(2 * i), true);
    }
    for (int k = 0; k < m_; ++k)
        set_bit(outputs_, static_cast<std::size_t>(2 * n_ + k), true);
}

Cube Layout::universal(bool all_outputs) const
{
    Cube c = inputs_;
    if (all_outputs)
        unite(c, outputs_);
    return c;
}

Cube Layout::with_output(const Cube& c, int k) const
{
    Cube out(words_);
    for (std::size_t w = 0; w < words_; ++w)
        out[w] = c[w] & inputs_[w];
    set_output(out, k, true);
    return out;
}


void Layout::set_output(Cube& c, int k, bool on) const { set_bit(c, static_cast<std::size_t>(2 * n_ + k), on); }

bool Layout::inputs_empty(const Cube& c) const
{
    for (std::size_t w = 0; w < words_; ++w) {
        const Word x = c[w] & inputs_[w];
        if (((x | (x >> 1)) & low_[w]) != low_[w])
            return true;
    }
    return false;
}

bool Layout::outputs_empty(const Cube& c) const
{
    for (std::size_t w = 0; w < words_; ++w)
        if ((c[w] & outputs_[w]) != 0)
            return false;
    return true;
}

bool Layout::inputs_universal(const Cube& c) const
{
    for (std::size_t w = 0; w < words_; ++w)
        if ((c[w] & inputs_[w]) != inputs_[w])
            return false;
    return true;
}





int Layout::output_count(const Cube& c) const
{
    int count = 0;
    for (std::size_t w = 0; w < words_; ++w)
        count += count_ones(c[w] & outputs_[w]);
    return count;
}

Cube Layout::cofactor(const Cube& c, const Cube& p) const
{
    Cube out(words_);
    for (std::size_t w = 0; w < words_; ++w)
        out[w] = c[w] | (~p[w] & inputs_[w]);
    return out;
}

Cost cost_of(const Layout& layout, const Cubes& f)
{
    Cost cost;
    cost.cubes = f.size();
    for (const Cube& c : f) {
        cost.literals += layout.literals(c);
        cost.output_bits += layout.output_count(c);
    }
    return cost;
}

}  // namespace vrx::wide
