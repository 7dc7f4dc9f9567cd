#pragma once
// Comments of the drawn documents: free text boxes placed on the drawing, owned by the graph
// window and stored as field 14 of its part of the file.

#include <string>
#include <vector>

#include "graph/geometry.h"
#include "storage/archive.h"

namespace vrx {

struct CComment {
    std::string text;  // drawn left-aligned inside rect, line breaks as typed
    Rect rect;
    friend bool operator==(const CComment&, const CComment&) = default;
};

void read_comments(ArchiveReader& in, std::vector<CComment>& comments);
void write_comments(ArchiveWriter& out, const std::vector<CComment>& comments);

// Four 32-bit signed values left, top, right, bottom, as every stored rectangle of a graph.
Rect read_rect(ArchiveReader& in, std::string_view what);
void write_rect(ArchiveWriter& out, const Rect& rect);

}  // namespace vrx
