/*
 * Converts between UTF-8 files and Latin-1 strings; a read yields the text or an error message,
 * never both.
 */
#include "interchange/interchange_file.h"

#include "interchange/utf8_text.h"

namespace vrx {

InterchangeFile read_interchange_file(const std::string& path) {
    FileReadResult read = read_whole_file(path);
    if (!read.bytes) return {std::nullopt, read.error};
    // The mark has to go before the conversion, since U+FEFF has no place in Latin-1.
    FileText text = latin1_file_text(without_byte_order_mark(*read.bytes));
    if (!text.text)
        return {std::nullopt, "cannot read " + path + ": line " + std::to_string(text.bad_line) +
                                  " is not UTF-8 text of Latin-1 characters"};
    return {std::move(text.text), {}};
}

SaveResult save_interchange_file(const std::string& path, std::string_view latin1) {
    return save_file_atomically(path, latin1_to_utf8(latin1));
}

}  // namespace vrx
