#include "cli/text_output.h"

#include <ostream>

#include "cli/latin1_text.h"

namespace vrx::cli {

void write_text(std::ostream& out, std::string_view text, bool crlf) {
    for (char ch : latin1_to_utf8(text))
        if (crlf || ch != '\r') out << ch;
    if (!text.empty() && text.back() != '\n') out << (crlf ? "\r\n" : "\n");
}

}  // namespace vrx::cli
