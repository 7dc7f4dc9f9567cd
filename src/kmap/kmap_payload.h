#pragma once
// The Karnaugh map's payload of a .vlx document (kind 8): the graph window's part (the number
// of variables, the names and the comments) and then the map's own data. It is a payload
// plug-in of the container (the members are listed in app/vlx_payload.h).

#include "graph/graph_params.h"
#include "input/input_params.h"
#include "kmap/kmap_storage.h"
#include "storage/archive.h"
#include "storage/document_kind.h"

namespace vrx {

class CKMap;

struct KMapPayload {
    static constexpr DocKind kind = DocKind::KMap;
    static constexpr bool text_window = false;
    static bool params_valid(const InputParams&) { return true; }

    // A map of 3 to 5 variables; anything else is refused with the reason.
    void read(ArchiveReader& in, const InputParams& params);
    void write(ArchiveWriter& out) const;

    // A new document: an empty 4-variable map with the default names.
    GraphWindowData window{GraphParams::ForNewDocument(DocKind::KMap, 4, 1), {}};
    KMapData map = empty_kmap_data(KMapLayout(4));

    friend bool operator==(const KMapPayload&, const KMapPayload&) = default;
};

// The map a document holds, and the document's fields taken from a map (the comments stay).
CKMap kmap_of_payload(const KMapPayload& payload);
void store_kmap(KMapPayload& payload, const CKMap& kmap);

}  // namespace vrx
