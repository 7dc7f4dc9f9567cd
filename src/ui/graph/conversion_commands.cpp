/*
 * Runs the state graph window's checks and conversions, and the import that builds a new graph
 * window from KISS2 text. A conversion first closes the window left by the previous one, then
 * passes the graph to a conversion routine together with a GraphConversionView, through which that
 * routine frames labels, highlights elements or opens a label editor. A result becomes a new
 * document window, and a ConversionLink child of the graph window remembers it for the next
 * conversion. Commands and the label conflict check are installed by namespace-scope objects
 * during static initialization, so nothing here calls them directly.
 */
#include "ui/graph/conversion_commands.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/state_table_document.h"
#include "app/vrx_doc.h"
#include "app/file_io.h"
#include "base/messages.h"
#include "base/prompter.h"
#include "graph/auto_layout_kiss2.h"
#include "graph/graph_messages.h"
#include "graph/to_pla.h"
#include "interchange/interchange_file.h"
#include "sequential/table_setup.h"
#include "ui/graph/cgraph.h"
#include "ui/graph/graph_documents.h"
#include "ui/graph/graph_view_registry.h"
#include "ui/graph/st_graph.h"
#include "ui/shell/command_ids.h"
#include "ui/shell/dialog_parts.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/platform_messages.h"
#include "ui/shell/vrx_app.h"
#include "ui/shell/wait_cursor.h"
#include "ui/text/cin.h"
#include "ui/text/input_views.h"

namespace vrx {

namespace {

// Kept as a child of the graph window, so the link ends with the window.
class ConversionLink : public QObject {
public:
    // The class has no Q_OBJECT of its own, so link_of finds it by this object name. No other
    // direct child of the graph window may use the same name, or it would be cast to
    // ConversionLink.
    explicit ConversionLink(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("conversionLink")); }
    // A QPointer turns null when the window is destroyed, so a closed conversion needs no explicit
    // unlinking.
    QPointer<CDocWindow> window;
};

ConversionLink* link_of(const Cgraph& window) {
    return window.findChild<ConversionLink*>(QStringLiteral("conversionLink"), Qt::FindDirectChildrenOnly);
}

// Also false for windows whose view is not a state graph. The command handlers dereference
// state_graph_view without a null test, so they need this condition to hold when they run.
bool has_states(const Cgraph& window) {
    const CStGraph* view = state_graph_view(window);
    return view && !view->graph().states.empty();
}

bool is_state_graph(const Cgraph& window) { return window.kind() == DocKind::StateGraph; }

// Shows the window a conversion made, modified and linked to the graph, or says it could not be made.
void open_conversion(Cgraph& window, Cin* made) {
    CVrxApp& app = window.app();
    // Null arrives here when the document or its window could not be created. Nothing is linked
    // then, and an earlier link stays as it was.
    if (!made) {
        app.prompter().show(kFailedToCreate);
        return;
    }
    made->body()->set_edit_modified(true);
    // Linking replaces the remembered window, which is how close_previous_conversion finds this
    // one next time.
    set_conversion_window(window, made);
    app.add_document_window(made);
}

void convert_to_state_table(Cgraph& window) {
    CStGraph& view = *state_graph_view(window);
    CVrxApp& app = window.app();
    Prompter& prompter = app.prompter();
    // Asked before any conversion work, so a refusal leaves both the graph and the earlier window
    // alone.
    if (!close_previous_conversion(window)) return;
    GraphConversionView shown(window);
    TableConversion converted;
    {
        WaitCursor wait;
        // Handed to the conversion as a callback that supplies the column mode. An empty result
        // means the dialog was cancelled.
        auto choose = [&]() -> std::optional<ColumnMode> {
            QApplication::restoreOverrideCursor();  // the dialog is answered with the arrow
            CConversionDialog dialog(app.mainFrame());
            const bool accepted = dialog.exec() == QDialog::Accepted;
            // Puts back the override cursor popped above, before the accept test, so that both
            // outcomes leave Qt's cursor stack balanced for the enclosing WaitCursor.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            if (!accepted) return std::nullopt;
            return dialog.mode();
        };
        converted = ConvertStateGraphToTable(view.graph(), window.params(), window.title().toStdString(), choose, prompter, shown);
    }
    // Done before the result is tested, so the graph is also redrawn after a refused conversion.
    window.refresh();
    if (!converted.window) return;
    // A converted window joins its source's group.
    Cin* table = app.create_state_table_window(std::move(converted.window->table), window.group_colour(),
                                               QString::fromStdString(converted.window->title));
    open_conversion(window, table);
}

void convert_to_pla(Cgraph& window) {
    CStGraph& view = *state_graph_view(window);
    CVrxApp& app = window.app();
    Prompter& prompter = app.prompter();
    if (!close_previous_conversion(window)) return;
    GraphConversionView shown(window);
    // Declared outside the block so that the result outlives the WaitCursor, whose scope ends
    // before any window is made.
    std::optional<PlaConversion> pla;
    {
        WaitCursor wait;
        pla = ConvertStateGraphToPla(view.graph(), window.params(), prompter, shown);
    }
    window.refresh();
    if (!pla) return;
    std::optional<CVrxDoc> document = CVrxDoc::new_document(DocKind::PlaTable);
    // Stays null when no document could be created, and open_conversion then reports the failure.
    Cin* made = nullptr;
    if (document) {
        *document->input() = pla_conversion_document(*pla);
        made = Cin::create_opened(app, std::move(*document), window.group_colour());
    }
    // Unlike the state table, whose title comes with the conversion result, the PLA window takes
    // the next untitled title.
    if (made) made->set_untitled_title(app.next_untitled_title(DocKind::PlaTable));
    open_conversion(window, made);
}

// The label conflict check over the graph as it stands.
bool labels_without_conflict(Cgraph& window, GraphConversionView& shown) {
    return LabelConflictCheck(SnapshotGraph(state_graph_view(window)->graph(), window.params()), window.app().prompter(), shown);
}

// Check Syntax: the label conflict check, the element check, then what the conversions would
// refuse (dangling arcs, labels of one state that overlap); "No errors" in the status bar when
// all pass.
void check_syntax(Cgraph& window) {
    GraphConversionView shown(window);
    StateGraph& graph = state_graph_view(window)->graph();
    Prompter& prompter = window.app().prompter();
    // The && chain stops at the first check that fails, so later checks show nothing. The second
    // snapshot is taken after the first two checks have passed and so reads the graph as they left
    // it, including labels edited through shown.
    const bool passed = labels_without_conflict(window, shown) && ElementCheck(graph, window.params(), prompter, shown) &&
                        ConversionRefusals(SnapshotGraph(graph, window.params()), prompter, shown);
    window.refresh();
    if (passed) window.show_status(QObject::tr("No errors"));
}

// State Assignment starts with the label conflict check.
bool state_assignment_conflict_check(Cgraph& window) {
    // The refresh comes after the check and before the return, so the window is redrawn whether or
    // not a conflict was found.
    GraphConversionView shown(window);
    const bool passed = labels_without_conflict(window, shown);
    window.refresh();
    return passed;
}

// Its constructor hands the check to CStGraph, so the view can run it without including this
// file's header.
struct ConflictCheckInstaller {
    ConflictCheckInstaller() { CStGraph::set_label_conflict_check(state_assignment_conflict_check); }
} const conflictCheckInstaller;

// The state and the arc at a place the checks name, or nullptr when the graph has none there.
CGrfState* state_at(CStGraph& view, GraphPlace place) {
    const auto& states = view.graph().states;
    // Tests both ends because a place may carry a negative index. With 3 states, 0 to 2 pass while
    // -1 and 3 give nullptr.
    if (place.state < 0 || place.state >= static_cast<int>(states.size())) return nullptr;
    return states[static_cast<std::size_t>(place.state)].get();
}

CArc* arc_at(CStGraph& view, GraphPlace place) {
    CGrfState* state = state_at(view, place);
    // The state test must come first, since the arc count is read through that pointer. An arc
    // index of -1, which highlight takes to mean the state itself, gives nullptr here.
    if (!state || place.arc < 0 || place.arc >= static_cast<int>(state->arcs.size())) return nullptr;
    return state->arcs[static_cast<std::size_t>(place.arc)].get();
}

// Each registration carries the command id, the has_states condition, the handler and the window
// kind test, in that order.
const GraphCommandRegistration checkSyntax({cmd::CheckSyntax, has_states, check_syntax, is_state_graph});
const GraphCommandRegistration toStateTable(
    {cmd::ConvertToStateTable, has_states, convert_to_state_table, is_state_graph});
const GraphCommandRegistration toPla({cmd::ConvertToPla, has_states, convert_to_pla, is_state_graph});

}  // namespace

CConversionDialog::CConversionDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("CONVERSION OPTIONS:"));
    auto* group = new QGroupBox(tr("Column Headings:"), this);
    // Both radio buttons share the group box as parent, which makes them mutually exclusive in Qt.
    // With one checked from the start, mode() can decide by looking at cubes_ alone.
    combinations_ = new QRadioButton(tr("Use '0' and '1'"), group);
    cubes_ = new QRadioButton(tr("Use '0', '1', and '-'"), group);
    combinations_->setChecked(true);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(combinations_);
    groupLayout->addWidget(cubes_);
    QDialogButtonBox* buttons = ok_cancel_buttons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

ColumnMode CConversionDialog::mode() const { return cubes_->isChecked() ? ColumnMode::Cubes : ColumnMode::Combinations; }

// Checking one button unchecks the other, so neither has to be cleared by hand.
void CConversionDialog::set_mode(ColumnMode mode) {
    (mode == ColumnMode::Cubes ? cubes_ : combinations_)->setChecked(true);
}

// A window without a view also gives nullptr, as dynamic_cast passes null through.
CStGraph* state_graph_view(const Cgraph& window) { return dynamic_cast<CStGraph*>(window.view()); }

// Keeps a reference, so the window must outlive this object. The view is looked up again in each
// call rather than stored.
GraphConversionView::GraphConversionView(Cgraph& window) : window_(window) {}

void GraphConversionView::show_conflicts(int /*state*/, const std::vector<GraphPlace>& labels) {
    CStGraph* view = state_graph_view(window_);
    if (!view) return;
    std::vector<const CLabel*> framed;
    for (const GraphPlace& place : labels) {
        // Indexes without range checks, unlike arc_at, so the places must come from the graph as
        // it stands now.
        const CArc& arc = *view->graph().states[static_cast<std::size_t>(place.state)]->arcs[static_cast<std::size_t>(place.arc)];
        // Arcs without a label list are skipped. The pointers refer to the labels inside the
        // graph, not to copies.
        if (arc.labels) framed.push_back(&arc.labels->labels[static_cast<std::size_t>(place.label)]);
    }
    view->show_label_conflict(std::move(framed));
    window_.refresh();
    QApplication::processEvents();  // drawn before the message shows
}

void GraphConversionView::clear_conflicts() {
    if (CStGraph* view = state_graph_view(window_)) view->clear_label_conflict();
    window_.refresh();
}

// The label index in place is ignored, because the editor opens on the arc's whole list. A place
// that names no arc does nothing.
void GraphConversionView::edit_label(GraphPlace place) {
    CStGraph* view = state_graph_view(window_);
    if (CArc* arc = view ? arc_at(*view, place) : nullptr) view->edit_label_list(*arc);
}

void GraphConversionView::highlight(GraphPlace place) {
    CStGraph* view = state_graph_view(window_);
    if (!view) return;
    // A negative arc index stands for the state: state 2 with arc -1 highlights state 2, while
    // state 2 with arc 0 goes on to its first arc.
    if (place.arc < 0) {
        if (const CGrfState* state = state_at(*view, place)) view->highlight_state(*state);
    } else if (const CArc* arc = arc_at(*view, place)) {
        // An arc without a label list is shown itself.
        if (place.label == GraphPlace::kWholeArc || !arc->labels) view->highlight_arc(*arc);
        else view->highlight_label_list(*arc);
    }
}

void GraphConversionView::clear_highlight() {
    if (CStGraph* view = state_graph_view(window_)) view->clear_highlight();
}

// Null both when nothing was ever converted and when the converted window is gone.
QPointer<CDocWindow> conversion_window(const Cgraph& window) {
    const ConversionLink* link = link_of(window);
    return link ? link->window : QPointer<CDocWindow>();
}

void set_conversion_window(Cgraph& window, CDocWindow* made) {
    ConversionLink* link = link_of(window);
    // The link is created once and then reused, so a graph window remembers just its latest
    // conversion.
    if (!link) link = new ConversionLink(&window);
    link->window = made;
}

bool close_previous_conversion(Cgraph& window) {
    QPointer<CDocWindow> previous = conversion_window(window);
    if (!previous) return true;
    const std::string text = format_message(graph_text::ClosePreviousConversion, {previous->title().toStdString()});
    const Answer answer = window.app().prompter().ask(Prompt{text, Buttons::OkCancel, Icon::Question, {}, Answer::Ok});
    if (answer != Answer::Ok) return false;
    // The result of close() is passed on, so a window that refuses to close stops the new
    // conversion just as Cancel does.
    return previous->close();
}

QString derived_graph_title(const Cgraph& window, const char* suffix) {
    return QString::fromStdString(derived_title(window.title().toStdString(), suffix));
}

void import_kiss2_graph(CVrxApp& app) {
    const QString path = app.file_dialogs().open(QObject::tr("Import KISS2 as State Graph"),
                                                 QStringLiteral("KISS2 (*.kiss2 *.kiss);;All Files (*.*)"));
    if (path.isEmpty()) return;
    InterchangeFile read = read_interchange_file(path.toStdString());
    if (!read.text) {
        app.prompter().show(read.error);
        return;
    }
    std::string text = std::move(*read.text);
    // Turns CRLF line ends into plain LF before the text is parsed.
    std::erase(text, '\r');
    GraphFromKiss2 graph = ReadKiss2Graph(text);
    // Missing params mark a failed read, and the message is then in graph.error. Notes, by
    // contrast, are shown as information and the import goes on.
    if (!graph.params) {
        app.prompter().show(graph.error);
        return;
    }
    for (const std::string& note : graph.notes) app.prompter().show(note, Icon::Information);
    std::optional<CVrxDoc> document = CVrxDoc::new_document(DocKind::StateGraph);
    if (!document || !document->input()) {
        app.prompter().show(kFailedToCreate);
        return;
    }
    // std::get throws if the payload is of another kind, so this relies on the document having
    // been created as a StateGraph. It must be filled before the document is moved into the
    // window.
    auto& payload = std::get<StateGraphPayload>(document->input()->payload);
    payload.window.params = std::move(*graph.params);
    payload.graph = std::move(graph.graph);
    Cgraph* window = open_graph_window(app, std::move(*document));
    if (!window) return;
    window->set_untitled_title(app.next_untitled_title(DocKind::StateGraph));
    // The graph exists in no file of this format yet, so the window starts out modified.
    window->mark_modified();
}

}  // namespace vrx
