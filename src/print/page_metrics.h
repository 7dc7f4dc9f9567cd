#pragma once
// Page metrics of every printed page: the page size of each orientation, the character grid of
// the printing font on it, and the page count of a printed area.

#include <cstdint>
#include <optional>
#include <string_view>

namespace vrx {

// Orientation codes as the printer settings report them.
enum class Orientation : std::uint8_t { Portrait = 1, Landscape = 2 };

// The printed page in 0.01 inch, without the strip above it that holds the page header.
struct PageSize {
    int width = 0;
    int height = 0;
};

PageSize page_size(Orientation orientation);

// The paper a print goes on; the page of page_size() is centred on it.
enum class Paper : std::uint8_t { Letter, A4 };

// The paper of a locale ("en_US.UTF-8", "de_CH", "C"): Letter in the United States and Canada,
// A4 everywhere else (and for a locale that names no country).
Paper paper_of_locale(std::string_view locale);

// The paper a user's environment asks for: the locale of LC_ALL, else LC_PAPER, else LANG (the
// first that is set and not empty), as the C library chooses the paper category's locale.
Paper paper_of_environment(const char* lcAll, const char* lcPaper, const char* lang);

// "a4" or "letter" (any case); none for another name.
std::optional<Paper> paper_named(std::string_view name);

// The strip above the page reserved for the page header and the title line (0.01 inch).
inline constexpr int kHeaderStrip = 56;

// Where the page sits on the paper (0.01 inch or any other unit used for all four values):
// centred across, and centred down together with the header strip above it.
struct PageOrigin {
    double left = 0;
    double top = 0;  // the top of the header strip; the page starts kHeaderStrip below it
};
PageOrigin page_origin(double paperWidth, double paperHeight, double pageWidth, double pageHeight, double strip);

// The printing font's character cells that fit on a page: characters per line, lines per page.
struct TextGrid {
    int columns = 0;
    int lines = 0;
};

// Pages across and down that an area of width x height needs on pages of pageWidth x
// pageHeight (any one unit; a negative height counts by its size: drawings grow downwards).
struct PageCount {
    int across = 0;
    int down = 0;
    int total() const { return across * down; }
};
PageCount page_count(double width, double height, double pageWidth, double pageHeight);

}  // namespace vrx
