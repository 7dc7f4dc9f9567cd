// The page sources of the document windows: input windows (header pane, body, footer pane of
// state tables), output and JEDEC result windows, text windows, and graph windows (from
// graph_page_source.cpp); the makers that window kinds add.

#include "print/page_header.h"
#include "sequential/state_table.h"
#include "print/window_text.h"
#include "ui/print/graph_page_source.h"
#include "ui/print/page_source.h"
#include "ui/shell/text_convert.h"
#include "ui/text/cin.h"
#include "ui/text/input_views.h"
#include "ui/text/out_window.h"

namespace vrx {

PageHeader page_header_of(const CDocWindow& window, bool tutorial) {
    return file_page_header(window.document().path(), tutorial);
}

std::string title_of(const CDocWindow& window) { return latin1_bytes(window.title()); }

namespace {

// Keeps a reference to its window, so it must not outlive it. The panes are read when text() is
// called, and the result is a copy that no longer depends on them.
class InputSource final : public PageSource {
public:
    explicit InputSource(Cin& window) : window_(window) {}
    // The header pane is tested because text() dereferences it for an input that is not a state
    // table.
    bool printable() const override { return window_.header_pane() && window_.body()->has_text(); }
    QColor group_colour() const override { return window_.group_colour(); }
    bool is_input_text() const override { return true; }
    std::optional<PrintedText> text() const override {
        // A body with a machine prints as a table formatted from that machine; for the others the
        // header pane and the body are passed on as separate texts.
        if (const CState* table = window_.body()->machine())
            return state_table_text(*table, title_of(window_), page_header_of(window_));
        return input_window_text(window_.kind(), title_of(window_), page_header_of(window_),
                                 document_bytes(window_.header_pane()->toPlainText()),
                                 document_bytes(window_.body()->text()));
    }

private:
    Cin& window_;
};

// Output, JEDEC result and text windows print their view's text.
class ViewSource final : public PageSource {
public:
    explicit ViewSource(CDocWindow& window) : window_(window) {}
    bool printable() const override { return window_.edit_view() && window_.edit_view()->has_text(); }
    QColor group_colour() const override { return window_.group_colour(); }
    std::optional<PrintedText> text() const override {
        // Without an edit view the text is empty but still present. A missing text would mark the
        // window as a drawing, and callers would then ask it for drawing pages.
        const QString view = window_.edit_view() ? window_.edit_view()->text() : QString();
        return output_window_text(window_.document().kind(), title_of(window_), page_header_of(window_),
                                  document_bytes(view));
    }

private:
    CDocWindow& window_;
};

// The list is made on first use, so a maker can be added at any time, even during the start-up of
// static objects. The built-in maker stands first: an added maker is asked only about windows for
// which this one answers none, and cannot replace the source of an input, output, text or graph
// window.
std::vector<PageSourceMaker>& makers() {
    static std::vector<PageSourceMaker> list{[](QMdiSubWindow* window) -> std::unique_ptr<PageSource> {
        if (auto* input = dynamic_cast<Cin*>(window)) return std::make_unique<InputSource>(*input);
        if (auto* output = dynamic_cast<COutWnd*>(window)) return std::make_unique<ViewSource>(*output);
        if (auto* text = dynamic_cast<CTextWnd*>(window)) return std::make_unique<ViewSource>(*text);
        return graph_page_source(window);
    }};
    return list;
}

}  // namespace

void add_page_source_maker(PageSourceMaker maker) { makers().push_back(std::move(maker)); }

// A null window is turned away here, so makers are called only with a real one. The caller owns
// the source it gets, and a new one is made at each call.
std::unique_ptr<PageSource> page_source(QMdiSubWindow* window) {
    if (!window) return nullptr;
    for (const PageSourceMaker& maker : makers())
        if (std::unique_ptr<PageSource> source = maker(window)) return source;
    return nullptr;
}

}  // namespace vrx
