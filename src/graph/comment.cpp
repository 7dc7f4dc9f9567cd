/*
 * Stores a graph's comments as a count followed by each comment's text and rectangle; the readers
 * and writers must keep the same order of fields.
 */
#include "graph/comment.h"

namespace vrx {

namespace {
// An empty text (one length byte) and a rectangle.
constexpr std::size_t kSmallestComment = 1 + 16;
}  // namespace

Rect read_rect(ArchiveReader& in, std::string_view what) {
    Rect r;
    r.left = in.i32(what);
    r.top = in.i32(what);
    r.right = in.i32(what);
    r.bottom = in.i32(what);
    return r;
}

void write_rect(ArchiveWriter& out, const Rect& rect) {
    out.i32(rect.left);
    out.i32(rect.top);
    out.i32(rect.right);
    out.i32(rect.bottom);
}

void read_comments(ArchiveReader& in, std::vector<CComment>& comments) {
    comments.clear();
    // The smallest size one comment can take goes along with the count, for the reader to weigh it
    // against.
    const std::uint32_t n = in.count("number of comments", kSmallestComment);
    for (std::uint32_t i = 0; i < n && in.ok(); ++i) {
        CComment comment;
        comment.text = in.text("comment text");
        comment.rect = read_rect(in, "comment rectangle");
        // A comment cut short is dropped, but the complete ones before it stay in the vector.
        if (in.ok()) comments.push_back(std::move(comment));
    }
}

void write_comments(ArchiveWriter& out, const std::vector<CComment>& comments) {
    out.count(comments.size());
    for (const CComment& comment : comments) {
        out.text(comment.text);
        write_rect(out, comment.rect);
    }
}

}  // namespace vrx
