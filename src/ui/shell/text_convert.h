#pragma once
// Documents are 8-bit text with CR LF line ends; the edit views hold QStrings with '\n'. These
// convert at the edge, in Latin-1.

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace vrx {

// Document bytes to view text: CR LF (and a lone CR) become '\n'.
QString view_text(std::string_view bytes);

// View text to document bytes: every line end becomes CR LF.
std::string document_bytes(const QString& text);

// One 8-bit text to a QString, and back; a character beyond U+00FF becomes '?'.
QString latin1_text(std::string_view text);
std::string latin1_bytes(const QString& text);

// What the program says of typed characters a document cannot hold, naming their code points:
// "U+20AC cannot be stored: a document holds characters up to U+00FF only."
std::string unstorable_message(const QString& characters);

// The lines of a view text, without line ends, as the languages read them.
std::vector<std::string> text_lines(const QString& text);

}  // namespace vrx
