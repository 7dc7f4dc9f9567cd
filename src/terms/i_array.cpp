#include "terms/i_array.h"

#include <algorithm>

namespace vrx {

void iArray::reset(int functions)
{
    lists_.clear();
    lists_.resize(static_cast<std::size_t>(std::clamp(functions, 0, max_functions)));
}

}  // namespace vrx
