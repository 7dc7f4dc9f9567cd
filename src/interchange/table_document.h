#pragma once
// The truth or PLA table document an import makes: binary rows, entered names, unlisted rows 0.

#include <optional>
#include <string>

#include "app/vlx_document.h"
#include "input/names.h"

namespace vrx {

// kind is DocKind::TruthTable or DocKind::PlaTable; rows are the body lines, each ending in CR LF.
VlxDocument binary_table_document(DocKind kind, const NameList& inputs, const NameList& outputs, std::string rows);

// The first of the names that holds a control character, or none. Names are printed in every
// report, where such a character could drive a terminal, so imports refuse them.
std::optional<std::string> name_with_control_character(const NameList& inputs, const NameList& outputs);

}  // namespace vrx
