#include "ui/sm/csm.h"

#include <QDialog>
#include <QGuiApplication>

#include "app/state_table_document.h"
#include "app/vrx_doc.h"
#include "base/prompter.h"
#include "graph/tool_mode.h"
#include "sm/sm_chart_payload.h"
#include "sm/sm_format_dialog.h"
#include "sm/sm_to_pla.h"
#include "sm/sm_validate.h"
#include "ui/graph/cgraph.h"
#include "ui/graph/graph_assignment.h"
#include "ui/graph/graph_coords.h"
#include "ui/graph/graph_view_registry.h"
#include "ui/shell/command_ids.h"
#include "ui/graph/tool_palette.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/text_convert.h"
#include "ui/shell/vrx_app.h"
#include "ui/sm/csm_format_dialog.h"
#include "ui/state/state_dialogs.h"
#include "ui/text/cin.h"
#include "ui/text/input_views.h"

namespace vrx {

CSM::CSM(Cgraph& window, SmChart chart) : CGraphView(window), chart_(std::move(chart)) {}

// --- Palette -------------------------------------------------------------------------------------

QStringList CSM::palette_rows() const { return tool_palette_rows(PaletteKind::SmChart); }

int CSM::mode_of_row(int row) const { return tool_palette_mode(PaletteKind::SmChart, row); }

int CSM::row_of_mode(int mode) const { return tool_palette_row(PaletteKind::SmChart, mode); }

void CSM::tool_changed(int) {
    drop_arc();
    hover_.reset();
    drag_ = {};
    window_.refresh();
}

// --- Commands ------------------------------------------------------------------------------------

std::optional<bool> CSM::command_enabled(int id) const {
    const bool editing = window_.editor() != nullptr;
    const bool hasState = !chart_.stateBoxes.empty();
    switch (id) {
    case cmd::Stop: return true;
    case cmd::ChangeParameters: return !editing;
    case cmd::CheckSyntax:
    case cmd::StateAssignment:
    case cmd::ConvertToPla:
    case cmd::FileSave:
    case cmd::FileSaveAs: return hasState && !editing;
    case cmd::ConvertToStateTable: return false;  // SM charts become PLA tables only
    default: return std::nullopt;
    }
}

void CSM::on_command(int id) {
    switch (id) {
    case cmd::Stop: drop_arc(); break;
    case cmd::CheckSyntax:
        if (validate()) window_.show_status(QObject::tr("No errors"));
        break;
    case cmd::StateAssignment: {
        if (!validate()) break;
        NameList names;
        for (const CGrfState_SM& state : chart_.stateBoxes) names.push_back(state.name);
        run_graph_state_assignment(window_, names);
        break;
    }
    case cmd::ConvertToPla: convert_to_pla(); break;
    case cmd::ChangeParameters: {
        CSmFormatDialog dialog(SmFormatDialog::From(window_.params()), window_.prompter(), &window_);
        if (dialog.exec() != QDialog::Accepted) break;
        std::any before = window_.snapshot();
        QtStateDialogHost host(window_.prompter(), &window_);
        ApplySmChartParameters(window_.params(), chart_, dialog.values(), host, window_.prompter());
        window_.push_edit(QObject::tr("Change Parameters"), std::move(before));
        break;
    }
    case cmd::FileSave: window_.save(); break;
    case cmd::FileSaveAs: window_.save_as(); break;
    default: break;
    }
}

std::set<int> CSM::menu_commands() const {
    return {cmd::ChangeParameters, cmd::CheckSyntax, cmd::StateAssignment, cmd::ConvertToPla};
}

bool CSM::validate() {
    // The element a message is about is drawn in blue while the message is up.
    return ValidateSmChart(chart_, window_.prompter(), [this](std::optional<ElementRef> element) {
        highlight_ = element;
        window_.refresh();
    });
}

void CSM::convert_to_pla() {
    Prompter& prompter = window_.prompter();
    if (!validate()) return;  // its messages show the element they are about
    if (conversionWindow_) {
        if (!AskClosePreviousConversion(conversionWindow_->title().toStdString(), prompter)) return;
        if (!conversionWindow_->close()) return;  // its save question was cancelled
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::any before = window_.snapshot();
    std::optional<PlaConversion> pla = ConvertSmChartToPla(chart_, window_.params(), prompter);
    QGuiApplication::restoreOverrideCursor();
    if (!pla) return;
    CVrxApp& app = window_.app();
    std::optional<CVrxDoc> document = CVrxDoc::new_document(DocKind::PlaTable);
    Cin* pla_window = nullptr;
    if (document) {  // a converted window joins its source's group
        *document->input() = pla_conversion_document(*pla);
        pla_window = Cin::create_opened(app, std::move(*document), window_.group_colour());
    }
    if (!pla_window) {
        prompter.show("Failed to create empty document.");
        return;
    }
    pla_window->set_untitled_title(app.next_untitled_title(DocKind::PlaTable));
    pla_window->body()->set_edit_modified(true);  // a new window's text is unsaved work
    conversionWindow_ = pla_window;
    app.add_document_window(pla_window);
}

// --- Undo ----------------------------------------------------------------------------------------

// While an arc's end is redrawn the arc is out of its slot; undo steps and saved files get it as
// it was.
SmChart CSM::settled_chart() const {
    SmChart chart = chart_;
    if (newArc_ && newArc_->redrawn) *chart.slot(newArc_->slot) = newArc_->redrawn;
    return chart;
}

std::any CSM::snapshot() const { return settled_chart(); }

void CSM::restore(const std::any& snapshot) {
    const auto* chart = std::any_cast<SmChart>(&snapshot);
    if (!chart) return;
    chart_ = *chart;
    newArc_.reset();
    hover_.reset();
    edited_.reset();
    highlight_.reset();
    highlightArc_.reset();
    drag_ = {};
}

// --- Document ------------------------------------------------------------------------------------

bool CSM::store(VlxDocument& document) const {
    auto* payload = std::get_if<SmChartPayload>(&document.payload);
    if (!payload) return false;
    payload->window = window_.window_data();
    payload->chart = settled_chart();
    return true;
}

std::unique_ptr<CGraphView> open_sm_chart(Cgraph& window) {
    VlxDocument* document = window.document().input();
    auto* payload = document ? std::get_if<SmChartPayload>(&document->payload) : nullptr;
    if (!payload) return nullptr;
    window.window_data() = payload->window;
    return std::make_unique<CSM>(window, payload->chart);
}

namespace {

std::optional<std::any> ask_sm_chart_format(CVrxApp& app) {
    CSmFormatDialog dialog(SmFormatDialog{}, app.prompter(), app.mainFrame());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.values();
}

std::unique_ptr<CGraphView> new_sm_chart(Cgraph& window, const std::any& values) {
    const auto* format = std::any_cast<SmFormatDialog>(&values);
    if (!format) return nullptr;
    QtStateDialogHost host(window.prompter(), &window);
    window.params() = NewSmChartParams(*format, host, window.prompter());
    return std::make_unique<CSM>(window, SmChart());
}

const GraphViewRegistration registration(DocKind::SmChart, {ask_sm_chart_format, new_sm_chart, open_sm_chart});

}  // namespace

}  // namespace vrx
