/*
 * Checks the variable count entered in dialog 110 against the 3 to 5 range.
 */
#include "kmap/kmap_dialogs.h"

#include "base/range_message.h"

namespace vrx {

std::optional<std::string> kmap_format_error(const KMapFormatValues& values)
{
    return integer_range_error(values.variables, kMinMapVariables, kMaxMapVariables);
}

}  // namespace vrx
