/*
 * Converts between document bytes and view text, one byte per character. view_text() and
 * document_bytes() also translate line ends, while latin1_text() and latin1_bytes() leave them
 * alone.
 */
#include "ui/shell/text_convert.h"

#include <QStringList>

namespace vrx {

QString view_text(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            text += '\n';
            // Skips the LF of a pair, so "a\r\nb\rc" becomes "a\nb\nc".
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            text += bytes[i];
        }
    }
    return latin1_text(text);
}

std::string document_bytes(const QString& text) {
    const QByteArray latin = text.toLatin1();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(latin.size()) + static_cast<std::size_t>(latin.count('\n')));
    for (char c : latin) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    return bytes;
}

QString latin1_text(std::string_view text) {
    // The length is passed because a string_view need not end in a zero byte.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string latin1_bytes(const QString& text) { return text.toLatin1().toStdString(); }

std::string unstorable_message(const QString& characters) {
    QStringList points;
    // toUcs4() joins surrogate pairs, so one character gives one code point; short ones are
    // padded, as in U+0100.
    for (char32_t c : characters.toUcs4()) points << QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
    return latin1_bytes(points.join(QStringLiteral(", "))) + " cannot be stored: a document holds characters up to U+00FF only.";
}

std::vector<std::string> text_lines(const QString& text) {
    std::vector<std::string> lines;
    // split() would give one empty line for an empty text; "a\n" still gives "a" and an empty
    // line.
    if (text.isEmpty()) return lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) lines.push_back(latin1_bytes(line));
    return lines;
}

}  // namespace vrx
