#pragma once
// Prints into PDF files through a scripted print dialog and reads them back with poppler's
// pdftotext: the words of each page with their positions, and each page's lines (words at one
// height, left to right).

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "ui/gui_fixture.h"
#include "ui/print/printing.h"
#include "ui/shell/command_ids.h"

namespace vrx::test {

// The print dialog answers OK with the printer set to write the PDF file; `asked` counts the
// dialogs shown.
inline void print_into(CPrinting& printing, const QString& pdf, int* asked = nullptr) {
    printing.dialogs.print = [pdf, asked](QPrinter& printer, QWidget*) {
        if (asked) ++*asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
}

struct PdfWord {
    double x = 0;
    double y = 0;
    QString text;
};

// Words per page, each page's words in reading order; empty when the file cannot be read.
inline std::vector<std::vector<PdfWord>> pdf_pages(const QString& pdf) {
    QTemporaryDir dir;
    const QString html = dir.filePath(QStringLiteral("words.html"));
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, html});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) return {};
    QFile file(html);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromUtf8(file.readAll());
    std::vector<std::vector<PdfWord>> pages;
    static const QRegularExpression token(
        QString::fromLatin1(R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re"));
    for (auto it = token.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(0).startsWith(QStringLiteral("<page"))) {
            pages.emplace_back();
            continue;
        }
        if (pages.empty()) continue;
        QString word = match.captured(3);
        word.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        pages.back().push_back({match.captured(1).toDouble(), match.captured(2).toDouble(), word});
    }
    for (auto& page : pages)
        std::stable_sort(page.begin(), page.end(), [](const PdfWord& a, const PdfWord& b) {
            return std::lround(a.y) != std::lround(b.y) ? a.y < b.y : a.x < b.x;
        });
    return pages;
}

// The lines of a page keyed by their height on the page: the words of each line joined by blanks.
inline std::map<long, QString> page_lines(const std::vector<PdfWord>& words) {
    std::map<long, QString> lines;
    for (const PdfWord& word : words) {
        QString& line = lines[std::lround(word.y)];
        if (!line.isEmpty()) line += QLatin1Char(' ');
        line += word.text;
    }
    return lines;
}

// The lines of a page, top to bottom.
inline QStringList page_text(const std::vector<PdfWord>& words) {
    QStringList lines;
    for (const auto& [y, line] : page_lines(words)) lines << line;
    return lines;
}

// The page's words without its foot, "Page n of total" on its last line; `footed` tells whether
// that foot was there.
inline std::vector<PdfWord> without_footer(std::vector<PdfWord> words, int n, int total, bool& footed) {
    const std::map<long, QString> lines = page_lines(words);
    footed = !lines.empty() && lines.rbegin()->second == QStringLiteral("Page %1 of %2").arg(n).arg(total);
    if (footed) {
        const long last = lines.rbegin()->first;
        words.erase(std::remove_if(words.begin(), words.end(), [last](const PdfWord& w) { return std::lround(w.y) == last; }),
                    words.end());
    }
    return words;
}

// Every page of a print without its foot; empty when a page lacks the foot it should have.
inline std::vector<std::vector<PdfWord>> without_footers(const std::vector<std::vector<PdfWord>>& pages) {
    std::vector<std::vector<PdfWord>> bodies;
    const int total = static_cast<int>(pages.size());
    for (int n = 1; n <= total; ++n) {
        bool footed = false;
        bodies.push_back(without_footer(pages[static_cast<std::size_t>(n - 1)], n, total, footed));
        if (!footed && total > 1) return {};
    }
    return bodies;
}

// A text without any white space: what is left to compare when blanks are not kept by the reader.
inline QString squeezed(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

struct PrintAllRun {
    bool enabled = false;  // Print All was enabled in the window
    int asked = 0;         // print dialogs shown
    std::vector<std::vector<PdfWord>> pages;
};

// Print All (Ctrl+L) from the window, made active, into the PDF file.
inline PrintAllRun print_all_from(GuiFixture& gui, QMdiSubWindow* window, const QString& pdf) {
    PrintAllRun run;
    gui.frame()->activate_document_window(window);
    gui.frame()->update_command_ui();
    run.enabled = gui.frame()->command(cmd::FilePrintAll)->isEnabled();
    print_into(*CPrinting::of(gui.frame()), pdf, &run.asked);
    gui.key(QKeySequence("Ctrl+L"));
    run.pages = pdf_pages(pdf);
    return run;
}

}  // namespace vrx::test
