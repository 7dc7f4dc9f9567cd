#pragma once
// What each kind of text window prints, from its texts: the desktop takes them from its panes,
// vrx-cli from the stored document.

#include <string>
#include <string_view>

#include "app/vlx_document.h"
#include "print/printed_text.h"
#include "sequential/state_table.h"

namespace vrx {

// A Terms, Equations, Truth Table or PLA Table window: its header pane and body texts.
PrintedText input_window_text(DocKind kind, std::string_view title, const PageHeader& header,
                              std::string_view headerText, std::string_view body);

// A State Table window: the table is formatted first; the header pane above it, the footer pane
// below it, all with the table's tab stops.
PrintedText state_table_text(CState table, std::string_view title, const PageHeader& header);

// An output (or JEDEC result) window, or a Text window (kind Text: the text alone).
PrintedText output_window_text(DocKind kind, std::string_view title, const PageHeader& header,
                               std::string_view text);

// The header pane text of a stored Terms, Equations, Truth Table or PLA Table document.
std::string stored_header_text(const VlxDocument& doc);

}  // namespace vrx
