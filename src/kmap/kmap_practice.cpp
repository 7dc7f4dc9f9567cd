#include "kmap/kmap_practice.h"

#include <algorithm>
#include <random>

#include "kmap/kmap_equation.h"

namespace vrx {

namespace {

// A number in [0, bound) from the generator's raw output: the standard distributions differ
// between libraries, the Mersenne Twister's output does not.
std::uint32_t below(std::mt19937& random, std::uint32_t bound) { return static_cast<std::uint32_t>(random() % bound); }

}  // namespace

CKMap make_practice_map(const PracticeOptions& options)
{
    const int n = std::clamp(options.variables, 3, 5);
    const KMapLayout layout = KMapFormatValues{n, false, true}.layout();
    CKMap kmap(layout, default_map_names(n));
    const int cells = 1 << n;
    const CellValue plotted = options.form == EquationForm::SumOfProducts ? CellValue::One : CellValue::Zero;
    std::mt19937 random(options.seed);
    // Draws until the map is a real exercise: some cells to loop and some not, so the function
    // is not constant.
    for (;;) {
        std::vector<CellValue> values(static_cast<std::size_t>(cells), CellValue::Empty);
        int loopable = 0;
        int others = 0;
        for (CellValue& value : values) {
            const std::uint32_t draw = below(random, 100);
            if (options.dont_cares && draw < 12) {
                value = CellValue::X;
            } else if (draw < 55) {
                value = plotted;
                ++loopable;
            } else {
                ++others;
            }
        }
        if (loopable < 2 || others < 2)
            continue;
        for (int m = 0; m < cells; ++m) {
            const CellValue value = values[static_cast<std::size_t>(m)];
            kmap.map().set_cell(m, KMapCell{value, value != CellValue::Empty, false});
        }
        return kmap;
    }
}

std::string practice_title(const PracticeOptions& options)
{
    return "Practice " + std::to_string(options.variables) +
           (options.form == EquationForm::SumOfProducts ? " SOP" : " POS") + (options.dont_cares ? " X " : " ") +
           std::to_string(options.seed);
}

}  // namespace vrx
