#pragma once
// A state table document's stored fields, as the state-table routines load and store them.

#include "app/vlx_document.h"
#include "sequential/convert_to_pla.h"
#include "sequential/table_storage.h"

namespace vrx {

// The stored table of a state table document (its payload must be a state table's).
StoredStateTable stored_state_table(const VlxDocument& doc);

// Puts a stored table into the document: parameters, names and payload.
void store_into(VlxDocument& doc, const StoredStateTable& stored);

// The PLA Table document of Convert to PLA Table: binary rows, don't cares for the rows not
// listed, the first inputs and outputs the state variables.
VlxDocument pla_conversion_document(const PlaConversion& pla);

}  // namespace vrx
