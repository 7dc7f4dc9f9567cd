#pragma once
// What a Karnaugh-map view stores in its document after the graph window's fields: the map
// form, the cells, the loops and the equation pane's text.

#include <cstdint>
#include <string>
#include <vector>

#include "kmap/ckmap_map.h"
#include "storage/archive.h"

namespace vrx {

class CKMap;

inline constexpr std::string_view kLoopEndOfFile = "from CKMapLoop::Serialize: end of file";

// A cell as stored: value and flags (the position follows from the layout and is checked).
struct KMapCellRecord {
    CellValue value = CellValue::Empty;
    bool shown = false;
    bool selected = false;
    friend bool operator==(const KMapCellRecord&, const KMapCellRecord&) = default;
};

struct KMapLoopRecord {
    std::vector<std::uint8_t> grid = std::vector<std::uint8_t>(kGridSize);  // 64 bytes, 0 or 1
    std::uint8_t level = 0;
    std::uint8_t mask = 0;
    std::uint8_t data = 0;
    friend bool operator==(const KMapLoopRecord&, const KMapLoopRecord&) = default;
};

struct KMapData {
    std::uint8_t form = 0;  // 1 Diagonal, else 0
    std::vector<KMapCellRecord> cells;
    std::vector<KMapLoopRecord> loops;
    std::string equation;  // the equation pane's text

    // A map of n variables: every cell must be stored, in its place, and every loop must be
    // the cells of its product term. A damaged map fails the reader with its reason.
    void read(ArchiveReader& in, int variables);
    void write(ArchiveWriter& out, int variables) const;

    friend bool operator==(const KMapData&, const KMapData&) = default;
};

// The data of a map of the layout with every cell empty.
KMapData empty_kmap_data(const KMapLayout& layout);

// The stored data of a map document, and the map it describes.
KMapData kmap_data_of(const CKMap& kmap);
// Restores cells, loops and pane text (the layout and names are the caller's).
void restore_kmap(CKMap& kmap, const KMapData& data);

}  // namespace vrx
