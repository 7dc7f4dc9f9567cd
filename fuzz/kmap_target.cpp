// Any bytes read as a Karnaugh-map document (the kind code forced to 8) give a map or a
// message; a map read saves and reads back equal, and it goes through what the window does
// with it: its rows of text, its loop outlines, Derive Min Equation and Check Solution.

#include "app/vlx_document.h"
#include "base/prompter.h"
#include "base/stop_flag.h"
#include "fuzz_targets.h"
#include "kmap/ckmap.h"
#include "kmap/kmap_geometry.h"
#include "kmap/kmap_payload.h"
#include "kmap/kmap_text.h"

namespace vrx::fuzz {

namespace {

void work_on_the_map(CKMap kmap)
{
    SilentPrompter prompter;
    StopFlag stop;
    (void)map_rows(kmap);
    for (const CKMapLoop& loop : kmap.map().loops())
        (void)loop_outline(loop, kmap.layout());
    CKMap checked = kmap;
    (void)checked.check_solution(stop, prompter);
    (void)kmap.derive(EquationForm::SumOfProducts, stop, prompter);
}

}  // namespace

Finding read_kmap_round_trip(std::string_view data)
{
    std::string bytes("\x08\x00", 2);
    bytes += data.substr(std::min<std::size_t>(2, data.size()));
    VlxReadResult read = read_vlx(bytes);
    if (!read.document) {
        if (read.error.empty())
            return std::string("a refused map gives no message");
        return std::nullopt;
    }
    VlxWriteResult written = write_vlx(*read.document);
    if (!written.bytes)
        return std::nullopt;
    VlxReadResult again = read_vlx(*written.bytes);
    if (!again.document)
        return "a written map does not read back: " + again.error;
    again.document->versionCode = read.document->versionCode;
    if (!(*again.document == *read.document))
        return std::string("a map reads back changed");
    const auto& payload = std::get<KMapPayload>(read.document->payload);
    const CKMap kmap = kmap_of_payload(payload);
    KMapPayload stored = payload;
    store_kmap(stored, kmap);
    if (!(stored.map == payload.map))
        return std::string("a map's cells or loops change when it is opened and stored");
    work_on_the_map(kmap);
    return std::nullopt;
}

}  // namespace vrx::fuzz
