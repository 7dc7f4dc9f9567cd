#pragma once
// The truth or PLA table document an import makes: binary rows, entered names, unlisted rows 0.

#include <string>

#include "app/vlx_document.h"
#include "input/names.h"

namespace vrx {

// kind is DocKind::TruthTable or DocKind::PlaTable; rows are the body lines, each ending in CR LF.
VlxDocument binary_table_document(DocKind kind, const NameList& inputs, const NameList& outputs, std::string rows);

}  // namespace vrx
