#pragma once
// The per-kind payload of a .vlx document: one alternative per stored kind. A kind adds its
// payload by defining a plug-in type (the members are listed in text_payloads.h) and adding
// it to this list; the container finds it by its kind code.

#include <variant>

#include "app/text_payloads.h"
#include "sequential/state_table_payload.h"

namespace vrx {

using VlxPayload =
    std::variant<TermsPayload, EquationsPayload, TruthTablePayload, PlaTablePayload, StateTablePayload>;

}  // namespace vrx
