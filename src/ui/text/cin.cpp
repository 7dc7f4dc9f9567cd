/*
 * Builds the text input windows and keeps their panes, parameters and names in step with the
 * document. Each factory goes through the private constructor, which makes the names from the
 * counts and then the panes; the body is filled after that, and write_header() belongs last
 * because it reads what the body and names then hold. Commands are handled here, passed to the
 * body, or left to the base class when the id is not one of the window's. Storing for a save lets
 * the body go first, since it can refuse, while a snapshot writes into a copy.
 */
#include "ui/text/cin.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QResizeEvent>

#include <algorithm>

#include "base/prompter.h"
#include "ui/shell/command_ids.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/text_convert.h"
#include "ui/shell/vrx_app.h"
#include "ui/text/color_bar.h"
#include "ui/text/format_dialog.h"
#include "ui/text/input_views.h"
#include "ui/text/interchange_commands.h"
#include "ui/text/names_dialog.h"
#include "ui/text/out_window.h"

namespace vrx {

namespace {

constexpr int kColourBarWidth = 18;
constexpr char kCheckNotImplemented[] = "Check Syntax is not implemented";
constexpr char kChangeNotImplemented[] = "Change Parameters is not implemented";

// The client area of the window; it lays its panes out itself on every size change.
class PaneHost final : public QWidget {
public:
    explicit PaneHost(Cin& window) : window_(window) {}

protected:
    void resizeEvent(QResizeEvent*) override { window_.rearrange(); }

private:
    Cin& window_;
};

// Lines a text takes when wrapped at word boundaries to `columns` characters, as the header
// pane shows it.
int wrapped_line_count(const QString& text, int columns) {
    // With zero columns the loop that breaks long words would subtract nothing and never end, so a
    // pane too narrow for one character counts as one column.
    columns = std::max(columns, 1);
    int count = 0;
    // An empty text still splits into one empty line, so the result is at least 1.
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        int used = 0;
        int lines = 1;
        for (const QString& word : line.split(QLatin1Char(' '))) {
            const int length = static_cast<int>(word.size());
            // The 1 is the space before the word. At 10 columns, "alpha beta gamma" gives 5, then
            // 5 + 1 + 4 = 10, which fits, then 16, which does not: gamma starts a second line with
            // 5 used.
            const int needed = used == 0 ? length : used + 1 + length;
            if (used > 0 && needed > columns) {
                ++lines;
                used = length;
            } else {
                used = needed;
            }
            while (used > columns) {  // a word longer than the line breaks anywhere
                // At 10 columns a word of 25 characters takes used from 25 to 15 to 5, adding two
                // lines, and the next word continues after those 5.
                ++lines;
                used -= columns;
            }
        }
        count += lines;
    }
    return count;
}

QPlainTextEdit* make_read_only_pane(const QFont& font, QWidget* parent) {
    auto* pane = new QPlainTextEdit(parent);
    pane->setFont(font);
    pane->setReadOnly(true);
    pane->setFocusPolicy(Qt::NoFocus);
    pane->setTextInteractionFlags(Qt::NoTextInteraction);
    pane->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The hidden bar can still be moved from code, which is how a state table's header follows the
    // body sideways.
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setBackgroundRole(QPalette::Window);
    QPalette palette = pane->palette();
    // A text edit fills its background from the Base role, so that role takes the window colour to
    // make the pane look like part of the frame.
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    pane->setPalette(palette);
    return pane;
}

}  // namespace

Cin::Cin(CVrxApp& app, CVrxDoc document, const QColor& colour, const QString& untitledTitle)
    : CDocWindow(app, std::move(document), untitledTitle) {
    set_group_colour(colour);
    const InputParams& p = params();
    // These names come from the counts alone and stay in use unless a factory replaces them.
    names_ = std::make_unique<CNames>(p.variables, p.functions, 0);
    build_panes();
}

Cin::~Cin() = default;

const InputParams& Cin::params() const { return document().input()->params; }
InputParams& Cin::params() { return document().input()->params; }

CEditView* Cin::edit_view() const { return body_; }

COutWnd* Cin::output_window() const { return output_; }
void Cin::set_output_window(COutWnd* window) { output_ = window; }

void Cin::build_panes() {
    const QFont& font = app_.mainFrame()->display_font();
    // The host is the Qt parent of the bar, header, body and footer and deletes them with itself,
    // so the member pointers do not own them.
    panes_ = new PaneHost(*this);
    bar_ = new CColorBar(panes_);
    bar_->set_colour(group_colour(), /*outputWindow=*/false);
    header_ = make_read_only_pane(font, panes_);
    header_->setObjectName(QStringLiteral("header"));
    body_ = CInputView::create(*this, kind(), font);
    body_->setParent(panes_);
    body_->setObjectName(QStringLiteral("body"));
    if (kind() == DocKind::StateTable) {
        footer_ = make_read_only_pane(font, panes_);
        // Without wrapping, one text block is one shown line, which rearrange() relies on when it
        // sizes the footer.
        footer_->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    setWidget(panes_);
    setFocusProxy(body_);
    watch_view(body_);
}

Cin* Cin::create_new(CVrxApp& app, DocKind kind, const FormatDialogValues& values, const QColor& colour,
                     const QString& untitledTitle) {
    std::optional<CVrxDoc> document = CVrxDoc::new_document(kind);
    if (!document || !document->input()) return nullptr;
    // Both counts are kept in one byte, so the dialog values must lie between 0 and 255.
    document->input()->params.variables = static_cast<std::uint8_t>(values.variables);
    document->input()->params.functions = static_cast<std::uint8_t>(values.functions);
    auto* window = new Cin(app, std::move(*document), colour, untitledTitle);
    *window->names_ = names_for_new_document(values);
    // A cancelled names dialog keeps the default names; the header shows them all the same.
    apply_format_dialog(values, kind_code(kind), window->params(), window->body_->table(), *window->names_,
                        [window](CNames& names) { return window->edit_names(names); });
    // The body starts only once the dialog's values have reached the parameters, table settings
    // and names.
    window->body_->start_new(values);
    window->write_header();
    return window;
}

Cin* Cin::create_opened(CVrxApp& app, CVrxDoc document, const QColor& colour) {
    if (!document.input()) return nullptr;
    auto* window = new Cin(app, std::move(document), colour, QString());
    const VlxDocument& doc = *window->document().input();
    // With default names the lists in the file are ignored and the generated names stay;
    // write_view_names() clears the lists in the same case.
    if (doc.params.names != names_code::Default) {
        window->names_->set_names(names_list::Variables, doc.names.inputs);
        window->names_->set_names(names_list::Functions, doc.names.functions);
        // Names that do not match the counts are completed or cut to them.
        window->names_->resize_names(names_list::Variables, doc.params.variables);
        window->names_->resize_names(names_list::Functions, doc.params.functions);
    }
    // Nobody else holds the window yet, so a refused load deletes it here and the caller gets only
    // nullptr.
    if (!window->body_->load(doc)) {
        delete window;
        return nullptr;
    }
    window->write_header();
    return window;
}

Cin* Cin::create_empty(CVrxApp& app, DocKind kind, int variables, int functions, const QColor& colour,
                       const QString& untitledTitle) {
    std::optional<CVrxDoc> document = CVrxDoc::new_document(kind);
    if (!document || !document->input()) return nullptr;
    document->input()->params.variables = static_cast<std::uint8_t>(variables);
    document->input()->params.functions = static_cast<std::uint8_t>(functions);
    return new Cin(app, std::move(*document), colour, untitledTitle);
}

void Cin::write_header() {
    // A body with header text of its own, such as a state table, takes the place of the names. The
    // text is set before attach_header(), which aligns the scroll position, and rearrange() comes
    // last because the height depends on the text.
    if (std::optional<QString> header = body_->header_text()) {
        header_->setPlainText(*header);
        if (footer_) footer_->setPlainText(body_->footer_text().value_or(QString()));
        body_->attach_header(*header_);
        rearrange();
        return;
    }
    const std::string lines =
        text_header_lines(names_->names(names_list::Variables), names_->names(names_list::Functions));
    header_->setPlainText(view_text(lines));
    rearrange();
}

void Cin::rearrange() {
    // A resize can arrive while build_panes() is still creating the panes.
    if (!panes_ || !header_ || !body_) return;
    const QRect area = panes_->rect();
    const int lineHeight = QFontMetrics(header_->font()).lineSpacing();
    const int width = std::max(0, area.width() - kColourBarWidth);
    bar_->setGeometry(0, 0, kColourBarWidth, area.height());

    // The header gets one line more than its wrapped lines, but never more than half the window.
    const int frame = 2 * header_->frameWidth() + 2 * static_cast<int>(header_->document()->documentMargin());
    // The width of an X stands for every character, so the line count is exact only for a
    // fixed-width font. A negative result in a very narrow window is raised to 1 by
    // wrapped_line_count().
    const int columns = (width - frame) / std::max(1, QFontMetrics(header_->font()).horizontalAdvance(QLatin1Char('X')));
    const int headerLines = wrapped_line_count(header_->toPlainText(), columns);
    // With a height of 400, lines of 16, a frame of 10 and two header lines this is min(200, 58) =
    // 58; at a height of 100 it is cut to 50.
    const int headerHeight = std::min(area.height() / 2, lineHeight * (headerLines + 1) + frame);
    header_->setGeometry(kColourBarWidth, 0, width, headerHeight);

    int footerHeight = 0;
    if (footer_) {
        // Three footer lines get the height of four, plus the frame.
        footerHeight = lineHeight * (footer_->document()->blockCount() + 1) + 2 * footer_->frameWidth();
        footer_->setGeometry(kColourBarWidth, area.height() - footerHeight, width, footerHeight);
    }
    // The footer's height has no upper limit, so in a low window the remainder can be negative and
    // the body then gets zero height.
    body_->setGeometry(kColourBarWidth, headerHeight, width, std::max(0, area.height() - headerHeight - footerHeight));
}

void Cin::resizeEvent(QResizeEvent* event) {
    CDocWindow::resizeEvent(event);
    rearrange();
}

bool Cin::edit_names(CNames& names) {
    CNamesDialog dialog(names, params().variables, params().functions, app_.prompter(), app_.mainFrame());
    return dialog.exec() == QDialog::Accepted;
}

bool Cin::check_syntax() {
    if (!body_) {
        app_.prompter().show(kCheckNotImplemented);
        return false;
    }
    return body_->check(nullptr, app_.prompter());
}

bool Cin::change_parameters() {
    if (!body_) {
        app_.prompter().show(kChangeNotImplemented);
        return false;
    }
    // A body that runs its own dialog answers true or false; an empty answer means the common
    // format dialog below is to be used.
    if (std::optional<bool> changed = body_->change_parameters()) return *changed;
    CFormatDialog dialog(body_->format_dialog(), app_.prompter(), app_.mainFrame());
    if (dialog.exec() != QDialog::Accepted) return false;
    // apply_format_dialog() changes the parameters and table settings in place, so copies are
    // needed to tell afterwards whether anything changed.
    const InputParams before = params();
    const TableSettings tableBefore = body_->table() ? *body_->table() : TableSettings{};
    const FormatApplied applied = apply_format_dialog(dialog.values(), kind_code(kind()), params(), body_->table(),
                                                      *names_, [this](CNames& names) { return edit_names(names); });
    if (applied.rewrite_header) write_header();
    // Changed parameters are part of the document: they make it modified.
    if (params() != before || (body_->table() && *body_->table() != tableBefore) || applied.rewrite_header)
        body_->set_edit_modified(true);
    // Commands can depend on the new settings, so their state is refreshed even when applying did
    // not succeed.
    app_.mainFrame()->update_command_ui();
    return applied.ok;
}

std::optional<bool> Cin::command_enabled(int id) const {
    switch (id) {
    case cmd::CheckSyntax:
    case cmd::Simplification: return body_ && body_->has_text();
    case cmd::ChangeParameters: return true;
    case cmd::FileExport: return body_ && body_->has_text();
    case cmd::StateReduction:
    case cmd::StateAssignment:
    case cmd::FlipFlopEquations:
    case cmd::StateChecker:
    case cmd::ConvertToPla:
    // An empty answer from the body means the command is not its own and counts as disabled: a PLA
    // table gives one for State Reduction.
    case cmd::ConvertToStateTable: return body_ && body_->command_enabled(id).value_or(false);
    case cmd::EndAutoEntry: {
        // The cast gives null for another kind of body, and the command is then disabled.
        auto* table = dynamic_cast<CTruth*>(body_);
        return table && table->auto_entry_active();
    }
    default: return CDocWindow::command_enabled(id);
    }
}

void Cin::on_command(int id) {
    switch (id) {
    case cmd::CheckSyntax:
        // A clean check has no message of its own: the status bar says so for a moment.
        if (check_syntax()) app_.mainFrame()->flash_status(tr("No errors"));
        break;
    case cmd::ChangeParameters: change_parameters(); break;
    case cmd::Simplification: simplification(); break;
    case cmd::FileExport: export_input_document(app_, *this); break;
    case cmd::StateReduction:
    case cmd::StateAssignment:
    case cmd::FlipFlopEquations:
    case cmd::StateChecker:
    case cmd::ConvertToPla:
    case cmd::ConvertToStateTable:
        if (body_) body_->run_command(id);
        break;
    case cmd::EndAutoEntry:
        if (auto* table = dynamic_cast<CTruth*>(body_)) table->end_auto_entry(app_.prompter());
        break;
    default: CDocWindow::on_command(id); break;
    }
}

std::set<int> Cin::menu_commands() const {
    // These three are listed for every kind of document; the body adds its own.
    std::set<int> commands{cmd::CheckSyntax, cmd::ChangeParameters, cmd::Simplification};
    if (body_) body_->add_menu_commands(commands);
    return commands;
}

bool Cin::store_view() {
    VlxDocument& doc = *document().input();
    // The body can refuse, for example when a password is cancelled; the names are then left
    // unwritten and the save is reported as failed.
    if (!body_->store_for_save(doc)) return false;
    write_view_names(doc);
    return true;
}

VlxDocument Cin::snapshot() const {
    // Working on a copy leaves the window's document as it was, and store() is used instead of
    // store_for_save(), so a state table asks for no password.
    VlxDocument doc = *document().input();
    write_view(doc);
    return doc;
}

void Cin::write_view(VlxDocument& doc) const {
    body_->store(doc);
    write_view_names(doc);
}

void Cin::write_view_names(VlxDocument& doc) const {
    if (body_->keeps_names()) return;  // a state table keeps its names in its model
    // Empty lists go with the default code, so names from an earlier setting do not linger in the
    // document.
    if (doc.params.names == names_code::Default)
        doc.names = {};
    else
        doc.names = {names_->names(names_list::Variables), names_->names(names_list::Functions)};
}

void Cin::after_save() {
    if (auto* table = dynamic_cast<CTruth*>(body_)) table->saved(*document().input());
    // A protected save stores scrambled text: the window's plain text is still unsaved.
    if (body_->take_modified_after_save()) document().SetModifiedFlag(true);
}

}  // namespace vrx
