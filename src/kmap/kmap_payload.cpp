/*
 * Moves a Karnaugh map between the archive, the payload and the live CKMap. The window part goes
 * first in both directions, because the map's own data holds no variable count and is read and
 * written with the one kept there.
 */
#include "kmap/kmap_payload.h"

#include "kmap/ckmap.h"
#include "kmap/kmap_names.h"

namespace vrx {

void KMapPayload::read(ArchiveReader& in, const InputParams&)
{
    read_graph_window(in, DocKind::KMap, window);
    if (!in.ok())
        return;
    // Checked before map.read, which works out the layout and the expected number of cells from
    // it.
    const int variables = window.params.inputCount;
    if (variables < kMinMapVariables || variables > kMaxMapVariables) {
        in.fail("A Karnaugh map has 3, 4 or 5 variables, not " + std::to_string(variables) + ".");
        return;
    }
    map.read(in, variables);
}

void KMapPayload::write(ArchiveWriter& out) const
{
    write_graph_window(out, window);
    map.write(out, window.params.inputCount);
}

CKMap kmap_of_payload(const KMapPayload& payload)
{
    const KMapLayout layout = KMapLayout::from_form_byte(payload.window.params.inputCount, payload.map.form);
    CKMap kmap(layout, payload.window.params.names);
    restore_kmap(kmap, payload.map);
    return kmap;
}

void store_kmap(KMapPayload& payload, const CKMap& kmap)
{
    GraphParams& params = payload.window.params;
    // Has to change together with the map data: write and kmap_of_payload build the layout from
    // this count.
    params.inputCount = static_cast<std::uint8_t>(kmap.layout().variables());
    set_map_names(params, kmap.names(), kmap.layout().variables(), false);
    payload.map = kmap_data_of(kmap);
}

}  // namespace vrx
