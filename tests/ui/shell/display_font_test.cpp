// Choosing the display font: the rule is tested with made-up font lists and a made-up pitch
// answer, so it holds whatever fonts this machine has.

#include <QtTest>

#include "ui/shell/display_font.h"

namespace {

// Answers "fixed-pitch" for the named families only.
std::function<bool(const QFont&)> fixed_families(const QStringList& families) {
    return [families](const QFont& font) { return families.contains(font.family()); };
}

QFont platform_font(const QString& family) {
    QFont font(family);
    font.setPointSize(11);
    return font;
}

}  // namespace

class DisplayFontTest : public QObject {
    Q_OBJECT

private slots:
    void takesThePlatformFontWhenItIsFixedPitch() {
        const QFont chosen = vrx::choose_fixed_pitch_font(platform_font("Platform Mono"), {"DejaVu Sans Mono"},
                                                          {"DejaVu Sans Mono", "Platform Mono"},
                                                          fixed_families({"Platform Mono", "DejaVu Sans Mono"}));
        QCOMPARE(chosen.family(), QStringLiteral("Platform Mono"));
        QCOMPARE(chosen.pointSize(), 11);
    }

    void takesTheFirstInstalledFixedPitchCandidateOtherwise() {
        // "Courier New" is not installed and "Liberation Mono" does not measure fixed-pitch here.
        const QStringList candidates{"Courier New", "Liberation Mono", "Courier", "DejaVu Sans Mono"};
        const QStringList installed{"DejaVu Sans Mono", "Noto Sans Mono", "Liberation Mono", "courier"};
        const QFont chosen = vrx::choose_fixed_pitch_font(platform_font("Noto Sans Mono"), candidates, installed,
                                                          fixed_families({"Courier", "DejaVu Sans Mono"}));
        QCOMPARE(chosen.family(), QStringLiteral("Courier"));
        QCOMPARE(chosen.styleHint(), QFont::TypeWriter);
        QCOMPARE(chosen.pointSize(), 11);
    }

    void asksForAnyTypewriterFontWhenNoCandidateFits() {
        const QFont chosen = vrx::choose_fixed_pitch_font(platform_font("Noto Sans Mono"), vrx::monospace_families(),
                                                          {"Noto Sans Mono", "DejaVu Sans"}, fixed_families({}));
        QCOMPARE(chosen.styleHint(), QFont::TypeWriter);
        QVERIFY(chosen.fixedPitch());
        QCOMPARE(chosen.pointSize(), 11);
    }
};

QTEST_MAIN(DisplayFontTest)
#include "display_font_test.moc"
