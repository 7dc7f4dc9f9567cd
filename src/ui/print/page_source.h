#pragma once
// What a document window prints. Text windows print a text laid out on the character grid;
// drawn windows (graphs, SM charts, Karnaugh maps) paint their pages themselves. A window kind
// plugs its source in with add_page_source_maker, so printing knows no window class beyond
// the text windows.

#include <QColor>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "print/printed_text.h"
#include "ui/print/page_painter.h"

class QMdiSubWindow;

namespace vrx {

class CDocWindow;

// The page header of a window's document: its file's time, or now for a document without a file.
PageHeader page_header_of(const CDocWindow& window, bool tutorial = false);
// The document's title as the title line shows it.
std::string title_of(const CDocWindow& window);

class PageSource {
public:
    virtual ~PageSource() = default;
    // Print and Print Preview are enabled (the window has something to print).
    virtual bool printable() const = 0;
    // The window's group colour; invalid for a window without a group.
    virtual QColor group_colour() const = 0;
    // A text input window: it heads a Print All list and is refused there when it is wide.
    virtual bool is_input_text() const { return false; }

    // Text windows: what they print; none for a drawing.
    virtual std::optional<PrintedText> text() const { return std::nullopt; }
    // Drawings: the pages of the drawing, numbered from firstPage, each with the page header
    // and the title line.
    virtual std::vector<PagePainter> drawing_pages(const PrintGeometry& geometry, int firstPage) const {
        (void)geometry;
        (void)firstPage;
        return {};
    }
};

using PageSourceMaker = std::function<std::unique_ptr<PageSource>(QMdiSubWindow*)>;

// Adds a maker of page sources; makers are asked in the order added, the first that answers wins.
void add_page_source_maker(PageSourceMaker maker);

// The page source of a window, or none when the window prints nothing.
std::unique_ptr<PageSource> page_source(QMdiSubWindow* window);

}  // namespace vrx
