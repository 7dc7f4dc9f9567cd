/*
 * Moves documents between input windows and interchange files. On export, the suffix of the chosen
 * path picks the format, the window's state machine or a minimized form of its document becomes
 * the design, and a writer turns that into bytes before the file is touched. On import, the file's
 * text gets LF line ends, goes to the reader its suffix names, and the result opens in a new
 * window. Both directions share the application's stop flag, which is cleared before minimizing
 * and before collapsing a BLIF model. An empty optional ends an export quietly, because the user
 * cancelled or the step has reported its own failure.
 */
#include "ui/text/interchange_commands.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>

#include <QCheckBox>
#include <QProgressDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>

#include "app/file_io.h"
#include "base/prompter.h"
#include "base/stop_flag.h"
#include "interchange/blif.h"
#include "interchange/blif_collapse.h"
#include "interchange/csv_truth_table.h"
#include "interchange/interchange_file.h"
#include "interchange/machine_model.h"
#include "interchange/pla_table_import.h"
#include "interchange/sop_design.h"
#include "sequential/kiss2.h"
#include "ui/shell/dialog_parts.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/platform_messages.h"
#include "ui/shell/vrx_app.h"
#include "ui/text/cin.h"
#include "ui/text/input_views.h"

namespace vrx {

namespace {

constexpr char kExportFilters[] = "Verilog (*.v);;BLIF (*.blif);;CSV Truth Table (*.csv)";
// The filter only narrows what the dialog lists; the suffix of the chosen file decides how it is
// read, so "All Files" can still lead to a refusal.
constexpr char kImportFilters[] = "Interchange Files (*.blif *.csv *.pla *.kiss2 *.kiss);;BLIF (*.blif);;"
                                  "CSV Truth Table (*.csv);;Berkeley PLA (*.pla);;KISS2 (*.kiss2 *.kiss);;"
                                  "All Files (*.*)";

enum class Format { Verilog, Blif, Csv, Pla, Kiss2 };

// Only the part after the last dot counts, in either case: "adder.min.PLA" gives "pla" and so
// Format::Pla. A name without a suffix gives none, which both callers refuse with a message.
std::optional<Format> format_of(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("v")) return Format::Verilog;
    if (suffix == QLatin1String("blif")) return Format::Blif;
    if (suffix == QLatin1String("csv")) return Format::Csv;
    if (suffix == QLatin1String("pla")) return Format::Pla;
    if (suffix == QLatin1String("kiss2") || suffix == QLatin1String("kiss")) return Format::Kiss2;
    return std::nullopt;
}

// What the Verilog and BLIF writers take: the machine of a state table, else the minimized
// Sum-of-Products by the chosen routine. None after the message.
std::optional<std::variant<SopDesign, Machine>> export_design(CVrxApp& app, Cin& window, Routine routine,
                                                              const std::string& title) {
    if (CState* held = window.body()->machine()) {
        CState table = *held;  // reading the machine releases the rows of its table
        // Both ends of the selection go to the end of the text, so nothing is selected when the
        // copy is formatted; the window's own table keeps its selection.
        table.selection = {table.text.size(), table.text.size()};
        table.FormatTable();
        std::optional<Machine> machine = read_machine(table, title, app.prompter());
        if (!machine) return std::nullopt;
        return std::move(*machine);
    }
    const VlxDocument doc = window.snapshot();
    // Clears a stop request left over from earlier work, which could otherwise end this
    // minimization as it starts.
    app.stopFlag().take();
    std::optional<SopDesign> design = minimized_design(doc, routine, title, app.prompter(), app.stopFlag());
    if (!design) return std::nullopt;
    return std::move(*design);
}

// CSV is written straight from the document, with no options dialog and no minimizing here. For
// the other formats, none means a cancelled dialog or a design that could not be made, and the
// caller then writes no file.
std::optional<std::string> export_bytes(CVrxApp& app, Cin& window, Format format, const std::string& title) {
    if (format == Format::Csv) return write_csv_truth_table(window.snapshot(), app.prompter());
    // For a state machine the dialog still returns a routine, but export_design takes its machine
    // branch first and never uses it.
    CExportOptionsDialog dialog(format == Format::Verilog, window.body()->machine() != nullptr,
                                default_routine(window.kind()), app.mainFrame());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const VerilogOptions options = dialog.options();
    auto design = export_design(app, window, dialog.routine(), title);
    if (!design) return std::nullopt;
    if (const auto* machine = std::get_if<Machine>(&*design))
        return format == Format::Verilog ? write_verilog_machine(*machine, options) : write_blif_machine(*machine);
    const auto& sop = std::get<SopDesign>(*design);
    return format == Format::Verilog ? write_verilog(sop, options) : write_blif(sop);
}

// CR LF line ends become LF, as the readers take them.
std::string lf_lines(std::string text) {
    // A CR is dropped only when an LF follows directly: "a\r\nb\rc" becomes "a\nb\rc", and a CR at
    // the very end of the text stays.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != '\r' || i + 1 >= text.size() || text[i + 1] != '\n') out += text[i];
    return out;
}

// Collapsing a large multi-level model takes a while: it runs on a worker thread while a
// progress dialog shows how far it has come; its Cancel button, Esc or Ctrl+period stop it.
BlifReading read_blif_showing_progress(CVrxApp& app, const std::string& text) {
    QProgressDialog progress(QObject::tr("Collapsing the BLIF model into a PLA table..."), QObject::tr("Cancel"), 0, 100,
                             app.mainFrame());
    progress.setWindowTitle(QObject::tr("Import"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    app.stopFlag().take();  // an old stop request must not end this import
    std::atomic<std::size_t> done{0};
    // Starts at 1, and the callback never stores less, so the percentage below cannot divide by
    // zero before the first report or for an empty total.
    std::atomic<std::size_t> total{1};
    // The callback only stores two numbers and touches no widget, since widgets belong to the main
    // thread. The stores are separate, so the loop may briefly pair a new count with an old total;
    // that affects only the percentage shown.
    const CollapseControl control{&app.stopFlag(), [&](std::size_t now, std::size_t all) {
                                      done.store(now, std::memory_order_relaxed);
                                      total.store(std::max<std::size_t>(all, 1), std::memory_order_relaxed);
                                  }};
    // The worker uses text, control and the counters by reference, so this function must not
    // return before the worker has ended.
    std::future<BlifReading> work = std::async(std::launch::async, [&] { return read_blif(text, control); });
    while (work.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        // Done 50 of 200 shows 25. The cap at 99 keeps the bar below its maximum, where
        // QProgressDialog would reset and hide itself while the worker is still busy.
        progress.setValue(static_cast<int>(std::min<std::size_t>(99, done.load() * 100 / total.load())));
        // A stop is only requested here; the loop goes on waiting until the worker notices it and
        // returns its reading.
        if (progress.wasCanceled() || app.IsStopRequested()) app.stopFlag().request();
    }
    return work.get();
}

// The imported document in a new input window, untitled and modified like a new document.
void open_imported(CVrxApp& app, DocKind kind, std::variant<VlxDocument, CState> content) {
    const std::optional<QColor> colour = app.mainFrame()->free_group_colour();
    // Stays null when no group colour is free, when the new document cannot be made or holds no
    // input part, or when creating the window fails; all of these end in the one message below.
    Cin* window = nullptr;
    if (colour) {
        // The content decides the path, so the caller must pass a kind that matches it: StateTable
        // with a CState, a table kind with a VlxDocument.
        if (auto* table = std::get_if<CState>(&content)) {
            window = app.create_state_table_window(std::move(*table), *colour, app.next_untitled_title(kind));
        } else if (std::optional<CVrxDoc> document = CVrxDoc::new_document(kind); document && document->input()) {
            *document->input() = std::move(std::get<VlxDocument>(content));
            window = Cin::create_opened(app, std::move(*document), *colour);
            if (window) window->set_untitled_title(app.next_untitled_title(kind));
        }
    }
    if (!window) {
        app.prompter().show(kFailedToCreate);
        return;
    }
    window->body()->set_edit_modified(true);
    app.add_document_window(window);
}

}  // namespace

// Options that do not apply are disabled rather than hidden, and they keep their initial values
// for options() and routine() to read.
CExportOptionsDialog::CExportOptionsDialog(bool verilog, bool machine, Routine routine, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(verilog ? tr("Verilog Export") : tr("BLIF Export"));
    routine_ = new QComboBox(this);
    routine_->setObjectName(QStringLiteral("routine"));
    const std::pair<const char*, Routine> routines[] = {
        {"PI chart", Routine::PiChart},          {"Petrick, all solutions", Routine::PetrickAll},
        {"Petrick, 5 solutions", Routine::Petrick5}, {"Espresso II, multiple output", Routine::EspressoMultiple},
        {"Espresso II, single output", Routine::EspressoSingle}};
    // Each entry carries its enum value as item data, so the order and wording of the list can
    // change without changing what routine() returns.
    for (const auto& [text, value] : routines) routine_->addItem(tr(text), static_cast<int>(value));
    routine_->setCurrentIndex(routine_->findData(static_cast<int>(routine)));
    routine_->setEnabled(!machine);  // a machine is written as its table stands
    testbench_ = new QCheckBox(tr("With a self-checking &testbench"), this);
    testbench_->setObjectName(QStringLiteral("testbench"));
    testbench_->setEnabled(verilog);
    reset_ = new QComboBox(this);
    reset_->setObjectName(QStringLiteral("reset"));
    reset_->addItem(tr("Synchronous"), static_cast<int>(ResetKind::Synchronous));
    reset_->addItem(tr("Asynchronous"), static_cast<int>(ResetKind::Asynchronous));
    // Only a machine written as Verilog has a choice of reset; otherwise the first entry,
    // Synchronous, stays current.
    reset_->setEnabled(verilog && machine);
    QDialogButtonBox* buttons = ok_cancel_buttons(this);
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("R&outine:"), routine_);
    layout->addRow(testbench_);
    layout->addRow(tr("&Reset of the state machine:"), reset_);
    layout->addRow(buttons);
}

VerilogOptions CExportOptionsDialog::options() const {
    VerilogOptions options;
    options.testbench = testbench_->isChecked();
    options.reset = static_cast<ResetKind>(reset_->currentData().toInt());
    return options;
}

Routine CExportOptionsDialog::routine() const { return static_cast<Routine>(routine_->currentData().toInt()); }

void export_input_document(CVrxApp& app, Cin& window) {
    // Only the last suffix is replaced: a window titled "count.v2.pla" suggests "count.v2.v".
    const QString suggested = QFileInfo(window.title()).completeBaseName() + QStringLiteral(".v");
    const QString path = app.file_dialogs().save(QObject::tr("Export"), suggested, QString::fromLatin1(kExportFilters));
    if (path.isEmpty()) return;
    const std::optional<Format> format = format_of(path);
    // PLA and KISS2 are known suffixes but can only be imported.
    if (!format || *format == Format::Pla || *format == Format::Kiss2) {
        app.prompter().show("Export writes files ending in .v, .blif or .csv.");
        return;
    }
    // The design is titled after the file chosen, not after the window: "adder.min.v" gives
    // "adder.min".
    const std::string title = QFileInfo(path).completeBaseName().toStdString();
    // The whole output is built in memory first, so a cancelled or failed export leaves an
    // existing file of that name as it was.
    std::optional<std::string> bytes = export_bytes(app, window, *format, title);
    if (!bytes) return;
    const SaveResult saved = save_interchange_file(path.toStdString(), *bytes);
    if (!saved.ok) app.prompter().show(saved.error);
}

void import_document_file(CVrxApp& app) {
    const QString path = app.file_dialogs().open(QObject::tr("Import"), QString::fromLatin1(kImportFilters));
    if (path.isEmpty()) return;
    const std::optional<Format> format = format_of(path);
    if (!format || *format == Format::Verilog) {
        app.prompter().show("Import reads files ending in .blif, .csv, .pla, .kiss2 or .kiss.");
        return;
    }
    InterchangeFile read = read_interchange_file(path.toStdString());
    if (!read.text) {
        app.prompter().show(read.error);
        return;
    }
    const std::string text = lf_lines(std::move(*read.text));
    // Each reader returns either a document or an error text. Only BLIF goes through the worker
    // thread; the other formats are read directly on this one.
    switch (*format) {
    case Format::Blif: {
        BlifReading blif = read_blif_showing_progress(app, text);
        if (!blif.document) return app.prompter().show(blif.error);
        return open_imported(app, DocKind::PlaTable, std::move(*blif.document));
    }
    case Format::Csv: {
        CsvReading csv = read_csv_truth_table(text);
        if (!csv.document) return app.prompter().show(csv.error);
        return open_imported(app, DocKind::TruthTable, std::move(*csv.document));
    }
    case Format::Pla: {
        PlaTableReading pla = read_pla_table(text);
        if (!pla.document) return app.prompter().show(pla.error);
        return open_imported(app, DocKind::PlaTable, std::move(*pla.document));
    }
    case Format::Kiss2: {
        Kiss2Reading kiss2 = ReadKiss2(text);
        if (!kiss2.table) return app.prompter().show(kiss2.error);
        return open_imported(app, DocKind::StateTable, std::move(*kiss2.table));
    }
    // Refused above already; the case is here so that the switch names every format.
    case Format::Verilog: break;
    }
}

}  // namespace vrx
