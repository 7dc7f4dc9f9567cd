/*
 * Picks the text font by asking for a candidate and then measuring what came back.
 * fixed_pitch_font supplies Qt's font lists and the QFontInfo test; choose_fixed_pitch_font works
 * on its arguments alone.
 */
#include "ui/shell/display_font.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace vrx {

namespace {

QFont typewriter_font(const QString& family, const QFont& sizedLike) {
    QFont font(family);
    // A QFont is sized in points or in pixels, and the getter of the other unit returns -1, so the
    // size is copied in the unit it was set in.
    if (sizedLike.pointSizeF() > 0) font.setPointSizeF(sizedLike.pointSizeF());
    else if (sizedLike.pixelSize() > 0) font.setPixelSize(sizedLike.pixelSize());
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

}  // namespace

const QStringList& monospace_families() {
    static const QStringList families{
        QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"), QStringLiteral("Courier New"),
        QStringLiteral("Courier"),          QStringLiteral("Consolas"),        QStringLiteral("Menlo"),
        QStringLiteral("Monospace"),
    };
    return families;
}

QFont choose_fixed_pitch_font(const QFont& platformFixed, const QStringList& candidates, const QStringList& installed,
                          const std::function<bool(const QFont&)>& isFixedPitch) {
    if (isFixedPitch(platformFixed)) return platformFixed;
    for (const QString& family : candidates) {
        if (!installed.contains(family, Qt::CaseInsensitive)) continue;
        QFont font = typewriter_font(family, platformFixed);
        // An installed family is still measured, because Qt can match a request to a different
        // font.
        if (isFixedPitch(font)) return font;
    }
    return typewriter_font(QStringLiteral("Monospace"), platformFixed);
}

QFont fixed_pitch_font() {
    return choose_fixed_pitch_font(QFontDatabase::systemFont(QFontDatabase::FixedFont), monospace_families(),
                               QFontDatabase::families(), [](const QFont& font) { return QFontInfo(font).fixedPitch(); });
}

}  // namespace vrx
