/*
 * Carries out the print commands of the main frame. Print, Print All and Print Preview first build
 * a job, a function from page geometry to pages, and open a dialog only if there is one; the pages
 * are laid out afterwards, for the paper and orientation then in force. One printer object serves
 * all commands. The orientation is remembered beside it: printing and setup write it to the
 * printer before their dialog and take it back only when the dialog is accepted.
 */
#include "ui/print/printing.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>

#include <cstdlib>

#include <deque>
#include <memory>

#include "base/prompter.h"
#include "print/printed_text.h"
#include "ui/print/graph_page_source.h"
#include "ui/print/page_source.h"
#include "ui/shell/command_ids.h"
#include "ui/shell/group_colour.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/vrx_app.h"

namespace vrx {

namespace {

constexpr char kPrintingFailed[] = "The document could not be printed.";

// The functions fill PrintDialogs by position. The first two have the same signature, so swapping
// them would still compile, and printing would open the page setup.
PrintDialogs platform_dialogs() {
    return {
        [](QPrinter& printer, QWidget* parent) {
            QPrintDialog dialog(&printer, parent);
            return dialog.exec() == QDialog::Accepted;
        },
        [](QPrinter& printer, QWidget* parent) {
            QPageSetupDialog dialog(&printer, parent);
            return dialog.exec() == QDialog::Accepted;
        },
        [](QPrinter& printer, QWidget* parent, const std::function<void(QPrinter*)>& paint) {
            QPrintPreviewDialog dialog(&printer, parent);
            // The dialog asks for the pages whenever it has to rebuild its preview, so paint can
            // run several times before exec() returns.
            QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, paint);
            dialog.exec();
        },
    };
}

// The default printer's paper, else the paper of the user's locale.
QPageSize default_paper() {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull() && printer.defaultPageSize().isValid()) return printer.defaultPageSize();
    return page_size_of(paper_of_environment(std::getenv("LC_ALL"), std::getenv("LC_PAPER"), std::getenv("LANG")));
}

// A window's group colour; invalid for windows without a group (text windows).
QColor colour_of(QMdiSubWindow* window) {
    // The cast also gives null for a null window, so having no active window counts as having no
    // colour.
    const auto* coloured = dynamic_cast<const GroupColoured*>(window);
    return coloured ? coloured->group_colour() : QColor();
}

// The pages a printer is to print: all, or the range chosen in the print dialog.
std::vector<PagePainter> chosen_pages(const QPrinter& printer, std::vector<PagePainter> pages) {
    // A first page of 0 means that no range was set.
    if (printer.printRange() != QPrinter::PageRange || printer.fromPage() < 1) return pages;
    // The range becomes a zero-based start and an exclusive end: pages 2 to 3 of 5 give 1 and 3,
    // which selects the second and third painter.
    const auto from = static_cast<std::size_t>(printer.fromPage() - 1);
    // An end before the start is raised to the start, so 4 to 2 prints page 4 alone; an end past
    // the last page is cut to the last.
    const auto to = std::min(pages.size(), static_cast<std::size_t>(std::max(printer.toPage(), printer.fromPage())));
    // A start past the end, such as page 7 of 5, gives 6 and 5. Returning here keeps the iterators
    // below from forming a reversed range.
    if (from >= to) return {};
    return {pages.begin() + static_cast<std::ptrdiff_t>(from), pages.begin() + static_cast<std::ptrdiff_t>(to)};
}

// The pages of a text window printed alone.
JobPages window_text_job(PrintedText text) {
    // The job owns its text and lays it out anew at each call, so a preview can repeat it for
    // another paper or orientation.
    return [text = std::move(text)](const PrintGeometry& geometry) {
        return text_page_painters(layout_window(text, geometry.grid()));
    };
}

}  // namespace

Orientation orientation_of(const QPrinter& printer) {
    return printer.pageLayout().orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                         : Orientation::Portrait;
}

// The main frame is the parent and deletes this object. of() finds it among the frame's direct
// children by the object name set here, so the two names must stay the same.
CPrinting::CPrinting(CVrxApp& app) : QObject(app.mainFrame()), dialogs(platform_dialogs()), app_(app) {
    setObjectName(QStringLiteral("printing"));
    // The painters place the page on the paper themselves.
    printer_.setFullPage(true);
    printer_.setPageSize(default_paper());
    printer_.setPageOrientation(QPageLayout::Portrait);
}

CPrinting::~CPrinting() = default;

CPrinting* CPrinting::of(const CMainFrame* frame) {
    return frame ? frame->findChild<CPrinting*>(QStringLiteral("printing"), Qt::FindDirectChildrenOnly) : nullptr;
}

PrintGeometry CPrinting::geometry() { return print_geometry(printer_, orientation_); }

// Takes over the printer's orientation after an accepted dialog. The signal goes out only on a
// real change, and after the member is set, so a slot that asks for the geometry already gets the
// new one.
void CPrinting::take_orientation() {
    const Orientation taken = orientation_of(printer_);
    if (taken == orientation_) return;
    orientation_ = taken;
    emit orientation_changed(orientation_);
}

bool CPrinting::prepare_printing() {
    // The printer may still carry another orientation from a preview or a cancelled dialog, so the
    // remembered one is written back before the dialog shows it.
    printer_.setPageOrientation(orientation_ == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!dialogs.print(printer_, app_.mainFrame())) return false;
    take_orientation();
    return true;
}

// With no active window page_source answers none, so the command is disabled. The source is made
// just for this question and dropped again.
bool CPrinting::can_print() const {
    const std::unique_ptr<PageSource> source = page_source(app_.mainFrame()->active_document_window());
    return source && source->printable();
}

// Print All needs a second window in the active window's group colour. No page source is asked, so
// print_all_job can still refuse what this allows.
bool CPrinting::can_print_all() const {
    const CMainFrame* frame = app_.mainFrame();
    QMdiSubWindow* active = frame->active_document_window();
    const QColor colour = colour_of(active);
    if (!colour.isValid()) return false;
    for (QMdiSubWindow* window : frame->mdi_area()->subWindowList())
        if (window != active && colour_of(window) == colour) return true;
    return false;
}

// The source is held by a shared pointer because a job is a std::function, which must be copyable.
// A text is fetched now and stays fixed while the dialog is open; a drawing keeps its source and
// is asked for its pages when the job runs.
std::optional<JobPages> CPrinting::window_job(QMdiSubWindow* window) const {
    std::shared_ptr<const PageSource> source = page_source(window);
    if (!source || !source->printable()) return std::nullopt;
    if (std::optional<PrintedText> text = source->text()) return window_text_job(std::move(*text));
    return [source](const PrintGeometry& geometry) { return source->drawing_pages(geometry, 1); };
}

// Collects the windows of the active window's group and decides whether they can print together.
// Every refusal shows its message and answers no job, so print_all() opens no dialog after it. The
// checks come before the returned function, which only lays out and cannot refuse.
std::optional<JobPages> CPrinting::print_all_job() {
    CMainFrame* frame = app_.mainFrame();
    QMdiSubWindow* active = frame->active_document_window();
    const QColor colour = colour_of(active);
    if (!colour.isValid()) return std::nullopt;
    Prompter& prompter = app_.prompter();

    // From the top of the window order down: graphs apart, the input window's text at the head
    // of the list, output windows after it in window order.
    const TextGrid grid = geometry().grid();
    std::vector<std::shared_ptr<const PageSource>> graphs;
    std::deque<PrintedText> texts;
    const QList<QMdiSubWindow*> order = frame->mdi_area()->subWindowList(QMdiArea::StackingOrder);
    // The stacking order lists the bottom window first, so it is walked backwards to begin at the
    // top.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (colour_of(*it) != colour) continue;
        std::shared_ptr<const PageSource> source = page_source(*it);
        if (!source) {
            // A window without a source is reported and skipped, and the others still print.
            prompter.show(kPrintAllNotEditView);
            continue;
        }
        // Built once: a state table window formats its table to make it.
        std::optional<PrintedText> printed = source->text();
        // Having no text is what marks a drawing.
        if (!printed) {
            graphs.insert(graphs.begin(), source);
            continue;
        }
        PrintedText& text = *printed;
        if (source->is_input_text()) {
            // One wide input text gives up the whole job, including windows already collected.
            if (is_wide(text, grid)) {
                prompter.show(kPrintAllWideTable);
                return std::nullopt;
            }
            texts.push_front(std::move(text));
        } else {
            // With output A on top, then input I, then output B, the list becomes I, A, B.
            texts.push_back(std::move(text));
        }
    }
    if (graphs.size() > 1) {
        prompter.show(kPrintAllMoreThanOneGraph);
        return std::nullopt;
    }
    if (graphs.empty() && texts.empty()) {
        prompter.show(kPrintAllEmpty);
        return std::nullopt;
    }
    // At most one graph is left at this point, so the front one is the only one.
    std::shared_ptr<const PageSource> graph = graphs.empty() ? nullptr : graphs.front();
    if (!graph && texts.size() == 1) return window_text_job(texts.front());  // one view prints as it does alone
    // The texts are copied into the function and not changed by it, so it can run more than once
    // with the same result.
    return [graph, texts = std::vector<PrintedText>(texts.begin(), texts.end())](const PrintGeometry& geometry) {
        // The graph prints first with its own page headers; the texts follow on new pages.
        std::vector<PagePainter> pages = graph ? graph->drawing_pages(geometry, 1) : std::vector<PagePainter>{};
        if (texts.empty()) return pages;
        // The texts continue the graph's numbering: after a graph of two pages they start at page
        // 3.
        const int next = static_cast<int>(pages.size()) + 1;
        for (PagePainter& page : text_page_painters(layout_print_all(texts, geometry.grid(), next, graph != nullptr)))
            pages.push_back(std::move(page));
        return pages;
    };
}

// Lays out and prints a job on the printer as the dialog left it. True also covers a range that
// selects nothing.
bool CPrinting::run_job(const JobPages& job) {
    printer_.setFullPage(true);
    const PrintGeometry geometry = print_geometry(printer_, orientation_);
    // Footers are added before the range is cut, so printing only page 3 of 5 still shows 3 of 5
    // at its foot.
    const std::vector<PagePainter> pages = chosen_pages(printer_, numbered_pages(job(geometry)));
    // Leaves before the painter is started, so no print job begins for an empty selection.
    if (pages.empty()) return true;
    if (print_pages(printer_, geometry, pages)) return true;
    app_.prompter().show(kPrintingFailed);
    return false;
}

void CPrinting::print() {
    const std::optional<JobPages> job = window_job(app_.mainFrame()->active_document_window());
    // The job is tested first, so the dialog appears only when there is something to print.
    if (job && prepare_printing()) run_job(*job);
}

void CPrinting::print_all() {
    // Any message about the windows is shown here, before the print dialog.
    const std::optional<JobPages> job = print_all_job();
    if (job && prepare_printing()) run_job(*job);
}

void CPrinting::print_preview() {
    const std::optional<JobPages> job = window_job(app_.mainFrame()->active_document_window());
    if (!job) return;
    printer_.setFullPage(true);
    // The function holds its own copy of the job. It works from the printer it is handed and that
    // printer's own orientation, since the user can turn the page inside the preview; the
    // remembered orientation is not touched.
    dialogs.preview(printer_, app_.mainFrame(), [job](QPrinter* printer) {
        printer->setFullPage(true);
        const PrintGeometry geometry = print_geometry(*printer, orientation_of(*printer));
        print_pages(*printer, geometry, numbered_pages((*job)(geometry)));
    });
}

void CPrinting::print_setup() {
    printer_.setPageOrientation(orientation_ == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // A cancelled dialog leaves the remembered orientation alone, and the next print or setup
    // writes it back to the printer.
    if (dialogs.setup(printer_, app_.mainFrame())) take_orientation();
}

// Makes the one printing object and connects the menu commands to it. The frame owns it as its
// parent, so the plain pointer held by the handlers is valid as long as the frame exists.
void install_print_commands(CVrxApp& app) {
    CMainFrame* frame = app.mainFrame();
    auto* printing = new CPrinting(app);
    link_graph_page_size(*printing);
    frame->set_command_handler(cmd::FilePrint, [printing] { printing->print(); }, [printing] { return printing->can_print(); });
    frame->set_command_handler(cmd::FilePrintPreview, [printing] { printing->print_preview(); },
                               [printing] { return printing->can_print(); });
    // Setup works on the printer alone and needs no document, so no enabling test is passed.
    frame->set_command_handler(cmd::FilePrintSetup, [printing] { printing->print_setup(); });
    frame->set_command_handler(cmd::FilePrintAll, [printing] { printing->print_all(); },
                               [printing] { return printing->can_print_all(); });
}

}  // namespace vrx
