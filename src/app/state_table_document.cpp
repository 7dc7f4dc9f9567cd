#include "app/state_table_document.h"

namespace vrx {

StoredStateTable stored_state_table(const VlxDocument& doc) {
    return {doc.params, doc.names.inputs, doc.names.functions, std::get<StateTablePayload>(doc.payload)};
}

void store_into(VlxDocument& doc, const StoredStateTable& stored) {
    doc.params = stored.params;
    doc.names = {stored.inputNames, stored.outputNames};
    doc.payload = stored.payload;
}

}  // namespace vrx
