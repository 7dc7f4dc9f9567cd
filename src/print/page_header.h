#pragma once
// The texts of the page header (product line and modification time) and of a document's title
// line ("*** Terms: adder.vlx" with "Page n"), as every printed page shows them.

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "storage/document_kind.h"

namespace vrx {

inline constexpr std::string_view kProductLine = "Vorlix, 2nd Ed.";

struct PageHeader {
    std::string left;   // the product line
    std::string right;  // "Modified: " and the time
};

// The page header of a document modified at `modified` (its file's time, or the current time
// for a document without a file); `tutorial` for a Karnaugh map in tutorial mode.
PageHeader page_header(std::time_t modified, bool tutorial = false);

// The modification time of a file, or none when it cannot be read.
std::optional<std::time_t> file_modified_time(const std::string& path);

// The page header of the document stored at `path`: its file's time, or the current time when
// there is no file to read it from.
PageHeader file_page_header(const std::string& path, bool tutorial = false);

// The time as "%c" shows it (the locale's date and time).
std::string format_time(std::time_t time);

// The document name of a kind in a title line: "Terms", "Truth_Table", "State_Graph", "Output".
std::string document_name(DocKind kind);

// "*** " + the document name + ": " + the document's title.
std::string title_line(DocKind kind, std::string_view title);

// The right part of a title line at the top of page n.
std::string page_number_text(int page);

// The foot of page n of a print of `total` pages: "Page n of total"; empty for a single page.
std::string page_footer_text(int page, int total);

}  // namespace vrx
