#pragma once
// A Berkeley PLA file as a PLA Table document, as both the desktop and vrx-cli import it.

#include <optional>
#include <string>
#include <string_view>

#include "app/vlx_document.h"

namespace vrx {

struct PlaTableReading {
    std::optional<VlxDocument> document;  // a PLA table
    std::string error;                    // why there is none
};

// A row per cube: the on-set rows with their outputs, then the don't-care rows with '-' for the
// outputs they leave open; unlisted rows are 0-terms, the file's off-set.
PlaTableReading read_pla_table(std::string_view text);

}  // namespace vrx
