#include "print/page_metrics.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace vrx {

PageSize page_size(Orientation orientation) {
    return orientation == Orientation::Landscape ? PageSize{1012, 694} : PageSize{750, 956};
}

PageOrigin page_origin(double paperWidth, double paperHeight, double pageWidth, double pageHeight, double strip) {
    // Paper smaller than the page puts the page at the paper's edge rather than off it.
    return {std::max(0.0, (paperWidth - pageWidth) / 2), std::max(0.0, (paperHeight - pageHeight - strip) / 2)};
}

Paper paper_of_locale(std::string_view locale) {
    // language[_TERRITORY][.codeset][@modifier]
    const std::size_t underscore = locale.find('_');
    if (underscore == std::string_view::npos) return Paper::A4;
    std::string_view territory = locale.substr(underscore + 1);
    territory = territory.substr(0, territory.find_first_of(".@"));
    return territory == "US" || territory == "CA" ? Paper::Letter : Paper::A4;
}

Paper paper_of_environment(const char* lcAll, const char* lcPaper, const char* lang) {
    for (const char* locale : {lcAll, lcPaper, lang})
        if (locale && *locale) return paper_of_locale(locale);
    return Paper::A4;
}

std::optional<Paper> paper_named(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "a4") return Paper::A4;
    if (lower == "letter") return Paper::Letter;
    return std::nullopt;
}

namespace {

// Pages needed for a length: rounded up; an empty length still prints one page.
int pages_for(double length, double pageLength) {
    if (pageLength <= 0) return 1;
    // A length that is a whole number of pages up to rounding noise needs no extra page.
    const double pages = std::abs(length) / pageLength;
    return std::max(1, static_cast<int>(std::ceil(pages - 1e-9)));
}

}  // namespace

PageCount page_count(double width, double height, double pageWidth, double pageHeight) {
    return {pages_for(width, pageWidth), pages_for(height, pageHeight)};
}

}  // namespace vrx
