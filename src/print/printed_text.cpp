#include "print/printed_text.h"

#include <algorithm>

namespace vrx {

namespace {

constexpr int kDefaultTabSpacing = 8;

int next_tab_stop(int column, const std::vector<int>& stops) {
    const auto next = std::upper_bound(stops.begin(), stops.end(), column);
    if (next != stops.end()) return *next;
    // Past the last stop tabs go on at the spacing of the last two stops.
    const int last = stops.empty() ? 0 : stops.back();
    int spacing = kDefaultTabSpacing;
    if (stops.size() >= 2) spacing = stops.back() - stops[stops.size() - 2];
    else if (stops.size() == 1) spacing = stops.front();
    spacing = std::max(spacing, 1);
    return last + ((column - last) / spacing + 1) * spacing;
}

// One element of a text's vertical flow: a line of text, or blank space.
struct Item {
    double height = 1;
    std::string text;
};

std::vector<Item> lines_of(const std::vector<std::string>& lines, const std::vector<int>& stops,
                           std::optional<int> wrapColumns) {
    std::vector<Item> items;
    for (const std::string& line : lines) {
        const std::string expanded = expand_tabs(line, stops);
        if (!wrapColumns) {
            items.push_back({1, expanded});
            continue;
        }
        for (std::string& piece : wrap_line(expanded, *wrapColumns)) items.push_back({1, std::move(piece)});
    }
    return items;
}

std::size_t widest(const std::vector<Item>& items) {
    std::size_t width = 0;
    for (const Item& item : items) width = std::max(width, item.text.size());
    return width;
}

std::vector<Item> state_table_items(const PrintedText& text) {
    std::vector<Item> items = lines_of(text.header, text.tabStops, std::nullopt);
    std::vector<Item> body = lines_of(text.body, text.tabStops, std::nullopt);
    std::vector<Item> footer = lines_of(text.footer, text.tabStops, std::nullopt);
    // The rule under the table is as wide as the table (its widest line).
    const std::size_t width = std::max(widest(items), widest(body));
    items.insert(items.end(), body.begin(), body.end());
    items.push_back({1, std::string(width, '_')});
    items.insert(items.end(), footer.begin(), footer.end());
    return items;
}

// The vertical flow of a window's text: for input windows the header lines, a rule as long as
// the longest of them and half a line of space above the body.
std::vector<Item> items_of(const PrintedText& text, int columns) {
    if (text.form == TextForm::StateTable) return state_table_items(text);
    const int wrap = std::max(columns, 1);
    std::vector<Item> items;
    if (text.form == TextForm::Input) {
        items = lines_of(text.header, {}, wrap);
        items.push_back({1, std::string(widest(items), '_')});
        items.push_back({0.5, {}});
    }
    std::vector<Item> body = lines_of(text.body, text.tabStops, wrap);
    items.insert(items.end(), body.begin(), body.end());
    return items;
}

double height_of(const std::vector<Item>& items) {
    double height = 0;
    for (const Item& item : items) height += item.height;
    return height;
}

// Places items one below the other, starting a new page when the next one does not fit.
class Flow {
public:
    Flow(int lines, int firstNumber) : lines_(std::max(lines, 1)), next_(firstNumber) {}

    Page& new_page() {
        pages_.push_back(Page{next_++, std::nullopt, {}});
        y_ = 0;
        return pages_.back();
    }
    // A new page whose header strip carries the title line with the page number.
    Page& new_titled_page(const std::string& title) {
        Page& page = new_page();
        page.rows.push_back({kTitleRow, title, page_number_text(page.number)});
        return page;
    }
    void place(const Item& item, std::string right = {}) {
        if (pages_.empty() || (y_ > 0 && y_ + item.height > lines_)) new_page();
        if (!item.text.empty() || !right.empty()) pages_.back().rows.push_back({y_, item.text, std::move(right)});
        y_ += item.height;
    }
    // Space that never starts a page of its own.
    void skip(double height) { y_ = std::min(y_ + height, static_cast<double>(lines_)); }
    double room() const { return lines_ - y_; }
    std::vector<Page> take() { return std::move(pages_); }

private:
    int lines_;
    int next_;
    double y_ = 0;
    std::vector<Page> pages_;
};

// Page n of a text printed in strips shows strip (n - 1) modulo the strip count of the rows
// that the n-th page down holds.
std::vector<Page> cut_into_strips(const std::vector<Page>& down, int strips, int columns) {
    std::vector<Page> pages;
    for (const Page& source : down) {
        for (int strip = 0; strip < strips; ++strip) {
            Page page{static_cast<int>(pages.size()) + 1, strip == 0 ? source.header : std::nullopt, {}};
            const std::size_t from = static_cast<std::size_t>(strip) * static_cast<std::size_t>(columns);
            for (const PageRow& row : source.rows) {
                if (row.row < 0) {  // the title line stays with the first strip
                    if (strip == 0) page.rows.push_back({row.row, row.text, page_number_text(page.number)});
                    continue;
                }
                if (from >= row.text.size()) continue;
                page.rows.push_back({row.row, row.text.substr(from, static_cast<std::size_t>(columns)), {}});
            }
            pages.push_back(std::move(page));
        }
    }
    return pages;
}

}  // namespace

std::string expand_tabs(std::string_view line, const std::vector<int>& tabStops) {
    std::string expanded;
    expanded.reserve(line.size());
    for (char ch : line) {
        if (ch == '\t') {
            const int column = static_cast<int>(expanded.size());
            expanded.append(static_cast<std::size_t>(next_tab_stop(column, tabStops) - column), ' ');
        } else if (ch != '\r' && ch != '\n') {
            expanded.push_back(ch);
        }
    }
    return expanded;
}

std::vector<std::string> wrap_line(std::string_view line, int columns) {
    const std::size_t width = static_cast<std::size_t>(std::max(columns, 1));
    std::vector<std::string> pieces;
    while (line.size() > width) {
        // Break after the last blank that keeps the piece within the line; a word longer than
        // the line is cut at the edge.
        std::size_t cut = line.substr(0, width + 1).find_last_of(' ');
        std::size_t next = cut;
        if (cut == std::string_view::npos || cut == 0) {
            cut = width;
            next = width;
        } else {
            next = cut + 1;
        }
        pieces.emplace_back(line.substr(0, cut));
        line.remove_prefix(next);
    }
    pieces.emplace_back(line);
    return pieces;
}

int strip_count(const PrintedText& text, TextGrid grid) {
    if (text.form != TextForm::StateTable) return 1;
    const int width = static_cast<int>(widest(state_table_items(text)));
    return std::max(1, (width + std::max(grid.columns, 1) - 1) / std::max(grid.columns, 1));
}

bool is_wide(const PrintedText& text, TextGrid grid) { return strip_count(text, grid) > 1; }

PageCount printed_page_count(const PrintedText& text, TextGrid grid) {
    const std::vector<Item> items = items_of(text, grid.columns);
    return page_count(static_cast<double>(widest(items)), height_of(items), std::max(grid.columns, 1),
                      std::max(grid.lines, 1));
}

std::vector<Page> layout_window(const PrintedText& text, TextGrid grid) {
    Flow flow(grid.lines, 1);
    switch (text.form) {
    case TextForm::Input:
    case TextForm::StateTable: flow.new_titled_page(text.titleLine).header = text.pageHeader; break;
    case TextForm::Output: flow.new_page().header = text.pageHeader; break;
    case TextForm::Plain: flow.new_page(); break;
    }
    for (const Item& item : items_of(text, grid.columns)) flow.place(item);
    std::vector<Page> pages = flow.take();
    const int strips = strip_count(text, grid);
    return strips > 1 ? cut_into_strips(pages, strips, std::max(grid.columns, 1)) : pages;
}

std::vector<Page> layout_print_all(std::span<const PrintedText> texts, TextGrid grid, int firstPage,
                                   bool afterGraph) {
    Flow flow(grid.lines, firstPage);
    bool first = true;
    for (const PrintedText& text : texts) {
        if (first) {
            Page& page = flow.new_titled_page(text.titleLine);
            if (!afterGraph) page.header = text.pageHeader;
            first = false;
        } else if (flow.room() >= 2) {
            flow.place({1, text.titleLine});
        } else {
            flow.new_titled_page(text.titleLine);
        }
        for (const Item& item : items_of(text, grid.columns)) flow.place(item);
        if (&text != &texts.back()) flow.skip(1);  // an empty line after each text but the last
    }
    return flow.take();
}

}  // namespace vrx
