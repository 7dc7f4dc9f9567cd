#include "ui/state/state_view.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextOption>

#include <algorithm>

#include "app/state_table_document.h"
#include "sequential/table_storage.h"
#include "sequential/table_text.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/text_convert.h"
#include "ui/shell/vrx_app.h"
#include "ui/state/state_dialogs.h"
#include "ui/text/cin.h"

namespace vrx {

namespace {

// Byte offset in the document text of a position in the view's text (a line break is two bytes).
std::size_t byte_offset(const QString& text, int position) {
    return document_bytes(text.left(position)).size();
}

// The view position of a byte offset in the document text.
int view_position(const std::string& bytes, std::size_t offset) {
    return static_cast<int>(view_text(std::string_view(bytes).substr(0, std::min(offset, bytes.size()))).size());
}

}  // namespace

// The text window makes this body for the State Table kind.
const CInputView::Registration registration(DocKind::StateTable,
                                            [](Cin& window, const QFont& font) { return new CStateView(window, font); });

CStateView* state_view_of(const Cin& window) { return dynamic_cast<CStateView*>(window.body()); }

CState* CStateView::machine() {
    pull();
    return &model_;
}

CStateView::CStateView(Cin& window, const QFont& font) : CInputView(window, font) {
    passwords = [this] { return std::make_unique<QtPasswordSource>(window_.app().mainFrame()); };
    // Ctrl held while choosing Save protects the table; the Ctrl of the Ctrl+S accelerator does not,
    // or a keyboard user could never save a table unprotected.
    control_down = [this] {
        const CMainFrame* frame = window_.app().mainFrame();
        return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier) &&
               !(frame && frame->command_by_accelerator());
    };
    // Every edit of the text takes the formatted mark away.
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (!updating_) model_.formatted = false;
    });
    apply_tab_stops(*this);
}

void CStateView::set_state(CState table) {
    model_ = std::move(table);
    updating_ = true;
    set_text(view_text(model_.text));
    updating_ = false;
    apply_tab_stops(*this);
}

void CStateView::pull() {
    const QString plain = toPlainText();
    model_.text = document_bytes(plain);
    const QTextCursor cursor = textCursor();
    model_.selection = {byte_offset(plain, cursor.selectionStart()), byte_offset(plain, cursor.selectionEnd())};
}

void CStateView::show_model_text() {
    const QString wanted = view_text(model_.text);
    if (wanted != toPlainText()) {
        updating_ = true;
        QTextCursor all(document());
        all.select(QTextCursor::Document);
        all.insertText(wanted);  // one undoable edit
        updating_ = false;
    }
    QTextCursor caret(document());
    caret.setPosition(std::min(view_position(model_.text, model_.selection.start), static_cast<int>(wanted.size())));
    caret.setPosition(std::min(view_position(model_.text, model_.selection.end), static_cast<int>(wanted.size())),
                      QTextCursor::KeepAnchor);
    setTextCursor(caret);
    apply_tab_stops(*this);
}

void CStateView::apply_tab_stops(QPlainTextEdit& pane) const {
    const qreal width = QFontMetricsF(font()).horizontalAdvance(QLatin1Char('X'));
    QList<QTextOption::Tab> tabs;
    for (int stop : model_.TabStops()) tabs << QTextOption::Tab(stop * width, QTextOption::LeftTab);
    QTextOption option = pane.document()->defaultTextOption();
    option.setTabs(tabs);
    pane.document()->setDefaultTextOption(option);
}

void CStateView::attach_header(QPlainTextEdit& header) {
    if (header_ != &header) {
        // The header shows the columns of the body, so it is cut, not wrapped, and follows the
        // body's horizontal scrolling.
        header.setLineWrapMode(QPlainTextEdit::NoWrap);
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, header.horizontalScrollBar(), &QScrollBar::setValue);
        header_ = &header;
    }
    align_header();
}

void CStateView::align_header() {
    if (!header_) return;
    apply_tab_stops(*header_);
    header_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
}

bool CStateView::event(QEvent* event) {
    // Ctrl+A is State Assignment in a table window, not Select All.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
            event->ignore();
            return false;
        }
    }
    return CInputView::event(event);
}

template <typename Key>
void CStateView::run_key(Key key) {
    pull();
    key(model_);
    show_model_text();
    ensureCursorVisible();
}

void CStateView::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Tab && modifiers == Qt::NoModifier) {
        run_key([](CState& table) { PressTab(table); });
    } else if (event->key() == Qt::Key_Backspace && modifiers == Qt::NoModifier) {
        run_key([this](CState& table) { PressBackspace(table, window_.app().prompter()); });
    } else if (event->text() == QStringLiteral("{")) {
        run_key([](CState& table) { PressOpenBrace(table); });
    } else {
        CInputView::keyPressEvent(event);
        // Only the first line is aligned, and the view is touched only when that changed its
        // text, so the key's own selection is kept.
        if (textCursor().blockNumber() != 0) return;
        pull();
        const std::string before = model_.text;
        model_.AlignFirstLine();
        if (model_.text != before) show_model_text();
    }
}

void CStateView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) align_header();
    CInputView::mousePressEvent(event);
}

bool CStateView::show_check(const CheckResult& result) {
    show_model_text();
    return finish(result);
}

bool CStateView::check(TermIntake*, Prompter& prompter) {
    pull();
    const CheckResult result = model_.CheckTable(nullptr, OutputLayout::Packed, check_command::Plain, prompter);
    model_.FreeRows();
    if (result.ok) show_model_text();  // the formatted table
    return finish(result);
}

bool CStateView::load(const VlxDocument& doc) {
    std::unique_ptr<PasswordSource> source = passwords();
    std::optional<CState> table = OpenStateTable(stored_state_table(doc), /*asSolution=*/false, *source, window_.app().prompter());
    if (!table) return false;
    table->selection = {};
    set_state(std::move(*table));
    return true;
}

void CStateView::store(VlxDocument& doc) const {
    // Storing formats an unprotected table's text: a copy keeps the view as it is.
    CState copy = model_;
    copy.text = document_bytes(toPlainText());
    store_into(doc, StoreStateTable(copy));
}

bool CStateView::store_for_save(VlxDocument& doc) {
    pull();
    std::unique_ptr<PasswordSource> source = passwords();
    std::optional<SavedStateTable> saved = SaveStateTable(model_, control_down(), *source);
    if (!saved) return false;
    store_into(doc, saved->stored);
    modifiedAfterSave_ = saved->textModified;
    show_model_text();
    return true;
}

std::optional<QString> CStateView::header_text() const { return view_text(model_.HeaderText()); }
std::optional<QString> CStateView::footer_text() const { return view_text(model_.FooterText()); }

}  // namespace vrx
