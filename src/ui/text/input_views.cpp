/*
 * Provides the input view for each document kind and ties its text to the document, the checker
 * and the format dialog. create() picks the class; load() and store() carry text and table
 * settings between view and document; each check() passes the text and the window's parameters to
 * its checker and lets finish() place the caret on an error. Table views can also be in automatic
 * entry, where autoEntry_ follows the typing and writes row labels. That state starts in
 * start_new() and lasts as long as autoEntry_ holds a value.
 */
#include "ui/text/input_views.h"

#include <QKeyEvent>
#include <QTextBlock>

#include <map>

#include "input/equations_language.h"
#include "input/terms_language.h"
#include "ui/shell/storable_edit.h"
#include "ui/shell/text_convert.h"
#include "ui/shell/vrx_app.h"
#include "ui/text/cin.h"

namespace vrx {

namespace {

// Both table payloads are reached through their shared TableFields part; any other payload gives
// null, which load() and store() take as nothing to copy.
const TableFields* table_fields(const VlxDocument& doc) {
    if (const auto* truth = std::get_if<TruthTablePayload>(&doc.payload)) return truth;
    return std::get_if<PlaTablePayload>(&doc.payload);
}

TableFields* table_fields(VlxDocument& doc) {
    if (auto* truth = std::get_if<TruthTablePayload>(&doc.payload)) return truth;
    return std::get_if<PlaTablePayload>(&doc.payload);
}

std::map<DocKind, CInputView::Factory>& body_factories() {
    // Created on first use, so a Registration that is a static object in another source file finds
    // the map ready whatever the order of initialization.
    static std::map<DocKind, CInputView::Factory> factories;
    return factories;
}

}  // namespace

CInputView::CInputView(Cin& window, const QFont& font) : CEditView(font), window_(window) {}

// The four kinds in the switch are settled before the map is looked at, so registering a factory
// for one of them has no effect. A kind found in neither place gives nullptr, which the caller
// must expect.
CInputView* CInputView::create(Cin& window, DocKind kind, const QFont& font) {
    switch (kind) {
    case DocKind::Terms: return new CTerms(window, font);
    case DocKind::Equations: return new CEqu(window, font);
    case DocKind::TruthTable: return new CTruth(window, font, TableKind::Truth);
    case DocKind::PlaTable: return new CTruth(window, font, TableKind::Pla);
    default: break;
    }
    const auto& more = body_factories();
    const auto found = more.find(kind);
    return found == more.end() ? nullptr : found->second(window, font);
}

// Registering a kind a second time replaces its earlier factory.
CInputView::Registration::Registration(DocKind kind, Factory factory) { body_factories()[kind] = std::move(factory); }

// A document without a body text leaves the view's text as it is and still counts as loaded.
bool CInputView::load(const VlxDocument& doc) {
    if (const std::string* text = body_text(doc)) set_text(view_text(*text));
    return true;
}

void CInputView::store(VlxDocument& doc) const {
    if (std::string* text = body_text(doc)) *text = document_bytes(this->text());
}

// The caret moves only for a failed check that names a place; a failure without one leaves caret
// and focus alone. The result passes through, so each check() can return this call directly.
bool CInputView::finish(const CheckResult& result) {
    if (!result.ok && result.caret) {
        place_caret(*result.caret);
        setFocus();
    }
    return result.ok;
}

// --- Terms --------------------------------------------------------------------------------

bool CTerms::check(TermIntake* intake, Prompter& prompter) {
    return finish(check_terms(text_lines(text()), window_.params(), intake, prompter));
}

FormatDialogValues CTerms::format_dialog() const {
    return format_dialog_from_window(FormatDialogKind::Terms, window_.params());
}

// --- Equations ----------------------------------------------------------------------------

bool CEqu::check(TermIntake* intake, Prompter& prompter) {
    return finish(check_equations(text_lines(text()), window_.params(), window_.names(), intake, prompter).result);
}

FormatDialogValues CEqu::format_dialog() const {
    return format_dialog_from_window(FormatDialogKind::Equations, window_.params());
}

// Reads the format on every call, so the help topic follows a change made in the format dialog.
int CEqu::help_context() const {
    return window_.params().format == equation_form::ProductOfSums ? 0x2000A : 0x20009;
}

// --- Truth and PLA tables -----------------------------------------------------------------

CTruth::CTruth(Cin& window, const QFont& font, TableKind kind) : CInputView(window, font) { table_.kind = kind; }

bool CTruth::check(TermIntake* intake, Prompter& prompter) {
    // Without an intake there is nowhere to put terms, so the table is only checked for syntax.
    const TableMode mode = intake ? TableMode::Simplification : TableMode::CheckSyntax;
    return finish(check_table(text_lines(text()), window_.params(), table_, mode, intake, prompter).result);
}

FormatDialogValues CTruth::format_dialog() const {
    // A table's settings lie in two places, the window's parameters and table_, so this dialog
    // needs both.
    return format_dialog_from_window(FormatDialogKind::Table, window_.params(), &table_);
}

bool CTruth::load(const VlxDocument& doc) {
    CInputView::load(doc);
    // table_ mirrors the fields that the window's parameters do not carry; store() writes the same
    // three back.
    if (const TableFields* fields = table_fields(doc)) {
        table_.output_format = fields->output_format;
        table_.rest = fields->remaining_rows;
        table_.state_variables = fields->state_vars;
    }
    // A stored table is never in automatic entry mode (it is saved binary).
    autoEntry_.reset();
    return true;
}

void CTruth::store(VlxDocument& doc) const {
    CInputView::store(doc);
    if (TableFields* fields = table_fields(doc)) {
        fields->output_format = table_.output_format;
        fields->remaining_rows = table_.rest;
        fields->state_vars = static_cast<std::uint16_t>(table_.state_variables);
    }
}

// The window's parameters must be set before this call, since its format decides whether automatic
// entry begins and its counts set up the entry. Other formats only take over the two table
// settings.
void CTruth::start_new(const FormatDialogValues& values) {
    table_.output_format = values.output_format;
    table_.rest = values.rest;
    if (window_.params().format != format_code::StraightBinary) return;
    autoEntry_.emplace(window_.params().variables, window_.params().functions);
    insertPlainText(QString::fromLatin1(autoEntry_->start()));
    // The first label was inserted by the program, so a new table with nothing typed must not
    // count as edited.
    set_edit_modified(false);
}

// Once labels are no longer written, the text is an ordinary binary table, and the window's format
// has to say so for later checks and saves.
void CTruth::leave_auto_entry() {
    window_.params().format = format_code::Binary;
    autoEntry_.reset();
}

void CTruth::end_auto_entry(Prompter& prompter) {
    if (!auto_entry_active()) return;
    // The order matters: removing the label needs autoEntry_ to know what was written, and
    // leave_auto_entry() destroys it.
    drop_unfinished_label();
    autoEntry_->finish(prompter);
    leave_auto_entry();
}

void CTruth::drop_unfinished_label() {
    // The label written for the next row has no output yet: left in, it would make the table
    // fail its check. Only the label goes; a row the user began typing stays as typed.
    // Each line's label is that line's row number.
    QTextCursor cursor(document()->lastBlock());
    const auto row = static_cast<std::uint64_t>(cursor.blockNumber());
    // Lines count from zero, so a last line numbered 5 needs at least 6 labels written. Its text
    // must equal the label exactly; one more typed character keeps the line.
    if (row >= autoEntry_->labels_written() || cursor.block().text() != QString::fromLatin1(autoEntry_->label(row))) return;
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    if (cursor.block().previous().isValid()) {
        // Also the line end that led to it.
        cursor.movePosition(QTextCursor::StartOfBlock);
        // Steps back over the line end, then selects to the end of the text. With a last label 01
        // under a complete row 00, the line end and 01 go, and row 00 becomes the last line. A
        // label on the very first line has no line end before it and is removed alone.
        cursor.movePosition(QTextCursor::PreviousCharacter);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    }
    cursor.removeSelectedText();
}

// Goes by the format in the saved document: one still in straight binary lets automatic entry
// continue, any other ends it. The window's own format is not changed here.
void CTruth::saved(const VlxDocument& doc) {
    if (auto_entry_active() && doc.params.format != format_code::StraightBinary) autoEntry_.reset();
}

void CTruth::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString typed = event->text();
    // A character a document cannot hold goes to the edit, which refuses it and says so.
    const bool character = enter || (!typed.isEmpty() && typed.at(0).isPrint() && !has_unstorable(typed));
    // Caret moves, deletions and other keys that type no character bypass the entry, as does
    // everything while it is inactive or the view is read-only.
    if (!auto_entry_active() || !character || isReadOnly()) {
        CInputView::keyPressEvent(event);
        return;
    }
    // The place has to be recorded before the base class handles the key, because the insertion
    // changes the caret, the line length and whether the caret is at the end.
    const QTextCursor before = textCursor();
    TypingPlace place;
    place.line = before.blockNumber();
    place.line_length = static_cast<std::size_t>(before.block().length() - 1);
    place.at_text_end = before.atEnd();
    // Either Enter key is reported as a line feed, whatever text the key event carries.
    const char ch = enter ? '\n' : typed.at(0).toLatin1();

    CInputView::keyPressEvent(event);
    const AutoEntryStep step = autoEntry_->typed(ch, place, window_.app().prompter());
    // Inserting directly does not pass through keyPressEvent(), so the added text is not reported
    // to the entry as typing. Ending comes last because it destroys autoEntry_.
    if (!step.insert_after.empty()) insertPlainText(QString::fromLatin1(step.insert_after));
    if (step.ended) leave_auto_entry();
}

}  // namespace vrx
