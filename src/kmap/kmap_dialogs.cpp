#include "kmap/kmap_dialogs.h"

namespace vrx {

std::optional<std::string> kmap_format_error(const KMapFormatValues& values)
{
    if (values.variables >= kMinMapVariables && values.variables <= kMaxMapVariables)
        return std::nullopt;
    return "Please enter an integer between " + std::to_string(kMinMapVariables) + " and " +
           std::to_string(kMaxMapVariables) + ".";
}

}  // namespace vrx
