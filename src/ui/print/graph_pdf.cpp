/*
 * Turns one graph document into a PDF file from the command line. The arguments are checked before
 * any Qt object exists; then an offscreen application opens the document in its window, and that
 * window's page source supplies the pages to write_pdf. The PDF is built whole in memory and saved
 * last. Each step that fails returns at once with its exit status, so later steps can rely on the
 * earlier ones.
 */
#include "ui/print/graph_pdf.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>

#include "app/file_io.h"
#include "base/prompter.h"
#include "ui/print/graph_page_source.h"
#include "ui/print/pdf_writer.h"
#include "ui/shell/doc_window.h"
#include "ui/shell/vrx_app.h"

namespace vrx {

namespace {

constexpr int kWritten = 0;
constexpr int kRefused = 1;
constexpr int kUsage = 2;

// Messages go to stderr as their text (Latin-1 shown as UTF-8); questions take the answer that
// goes on, as vrx-cli's do.
class StderrPrompter final : public Prompter {
public:
    Answer ask(const Prompt& prompt) override {
        std::fprintf(stderr, "%s\n", QString::fromLatin1(prompt.text.c_str()).toUtf8().constData());
        return prompt.proceed;
    }
    void beep() override {}
};

int fail(int status, const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    return status;
}

}  // namespace

int graph_pdf_main(int argc, char** argv) {
    constexpr char kUsageText[] = "usage: vrx-cli-print-graph IN.vlx OUT.pdf [--paper a4|letter] [--landscape]";
    if (argc < 3) return fail(kUsage, kUsageText);
    const QString in = QString::fromLocal8Bit(argv[1]);
    const std::string out = argv[2];
    bool landscape = false;
    Paper paper = Paper::A4;
    for (int i = 3; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--landscape") {
            landscape = true;
        } else if (argument == "--paper" && i + 1 < argc && paper_named(argv[i + 1])) {
            // The increment consumes the paper name: for "--paper letter --landscape" at 3, 4 and
            // 5, i becomes 4 here and the loop's own step reaches 5.
            paper = *paper_named(argv[++i]);
        } else {
            // A --paper that comes last or names an unknown paper ends up here too.
            return fail(kUsage, kUsageText);
        }
    }

    // Qt reads the platform when the application object is made, so this has to come before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication application(argc, argv);
    StderrPrompter prompter;
    // A settings file of its own: opening the document must not touch the user's recent files.
    QTemporaryDir settings;
    // Declared after the prompter and the settings directory, so it is destroyed before them and
    // neither vanishes under it.
    CVrxApp app(prompter, CVrxApp::Options{std::chrono::hours(1), settings.filePath(QStringLiteral("vorlix.ini"))});
    if (!app.InitInstance({})) return fail(kUsage, "print: the graph window could not be made");
    CDocWindow* window = app.OpenDocumentFile(in);
    if (!window) return kRefused;  // the reason was shown
    const std::unique_ptr<PageSource> source = graph_page_source(window);
    if (!source) return fail(kRefused, "print: the document is not a graph");
    if (!source->printable()) return fail(kRefused, "print: the drawing is empty");

    const Orientation orientation = landscape ? Orientation::Landscape : Orientation::Portrait;
    std::string pdf;
    std::string error;
    const auto pages = [&source](const PrintGeometry& geometry) { return source->drawing_pages(geometry, 1); };
    if (!write_pdf(orientation, paper, pages, pdf, error)) return fail(kUsage, "print: " + error);
    // Reached only with a complete PDF, so a failed drawing leaves an existing output file as it
    // was.
    const SaveResult saved = save_file_atomically(out, pdf);
    if (!saved.ok) return fail(kUsage, "vrx-cli: " + saved.error);
    return kWritten;
}

}  // namespace vrx
