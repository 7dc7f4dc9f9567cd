#pragma once
// The body views of the text input window, one per kind: CTerms (Terms), CEqu (Equations) and
// CTruth (Truth and PLA tables). Each reads its text with its language, for Check Syntax and
// to hand the terms to a simplifier, and keeps its part of the stored document.

#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "app/vlx_document.h"
#include "input/auto_entry.h"
#include "input/format_dialogs.h"
#include "input/table_language.h"
#include "ui/text/edit_view.h"

namespace vrx {

class Cin;
class Prompter;
class TermIntake;
struct CState;

class CInputView : public CEditView {
    Q_OBJECT
public:
    // The body view of the kind.
    static CInputView* create(Cin& window, DocKind kind, const QFont& font);
    // A window family's body for its kind (State Table), registered by the family itself so
    // that the text window knows no body beyond its own kinds.
    using Factory = std::function<CInputView*(Cin& window, const QFont& font)>;
    struct Registration {
        Registration(DocKind kind, Factory factory);
    };

    // Reads the whole text; with an intake every term is handed over. A failure shows its one
    // message and puts the caret at the offending text.
    virtual bool check(TermIntake* intake, Prompter& prompter) = 0;
    // The format dialog of Change Parameters, filled from the window.
    virtual FormatDialogValues format_dialog() const = 0;
    // The table's own fields (tables only).
    virtual TableSettings* table() { return nullptr; }

    // The payload of the stored document: read into the view (false when the document is not
    // to be shown), written from it.
    virtual bool load(const VlxDocument& doc);
    virtual void store(VlxDocument& doc) const;
    // The document as a save writes it; false gives the save up.
    virtual bool store_for_save(VlxDocument& doc) {
        store(doc);
        return true;
    }
    // The header and footer panes' text when the view makes them (state tables); none: the
    // window writes the names.
    virtual std::optional<QString> header_text() const { return std::nullopt; }
    virtual std::optional<QString> footer_text() const { return std::nullopt; }
    // A new document: the pending format dialog's table fields (tables only).
    virtual void start_new(const FormatDialogValues&) {}

    // The commands a body adds to its window's (the state table's routines): whether one is
    // enabled (none: not the body's), running it (false: not the body's), the menu's entries.
    virtual std::optional<bool> command_enabled(int) const { return std::nullopt; }
    virtual bool run_command(int) { return false; }
    virtual void add_menu_commands(std::set<int>&) const {}
    // Change Parameters and Simplification by the body's own dialogs; none or false: the
    // window's apply.
    virtual std::optional<bool> change_parameters() { return std::nullopt; }
    virtual bool simplify() { return false; }
    // The state machine the body holds, its text taken in first; nullptr for other kinds.
    virtual CState* machine() { return nullptr; }
    // Whether the names live in the body's model rather than in the window's names.
    virtual bool keeps_names() const { return false; }
    // The window's header pane, for a body that lines it up with its own columns.
    virtual void attach_header(QPlainTextEdit&) {}
    // Whether the last save asked for the text to stay marked modified (protected saves).
    virtual bool take_modified_after_save() { return false; }

protected:
    CInputView(Cin& window, const QFont& font);
    bool finish(const CheckResult& result);

    Cin& window_;
};

class CTerms final : public CInputView {
    Q_OBJECT
public:
    CTerms(Cin& window, const QFont& font) : CInputView(window, font) {}
    bool check(TermIntake* intake, Prompter& prompter) override;
    FormatDialogValues format_dialog() const override;
    int help_context() const override { return 0x20001; }
};

class CEqu final : public CInputView {
    Q_OBJECT
public:
    CEqu(Cin& window, const QFont& font) : CInputView(window, font) {}
    bool check(TermIntake* intake, Prompter& prompter) override;
    FormatDialogValues format_dialog() const override;
    // 0x20009 for Sum-of-Products documents, 0x2000A for Product-of-Sums.
    int help_context() const override;
};

class CTruth final : public CInputView {
    Q_OBJECT
public:
    CTruth(Cin& window, const QFont& font, TableKind kind);
    bool check(TermIntake* intake, Prompter& prompter) override;
    FormatDialogValues format_dialog() const override;
    TableSettings* table() override { return &table_; }
    int help_context() const override { return 0x20000 + static_cast<int>(table_.kind); }

    bool load(const VlxDocument& doc) override;
    void store(VlxDocument& doc) const override;
    void start_new(const FormatDialogValues& values) override;

    // Automatic entry of a new truth table (input format '4').
    bool auto_entry_active() const { return autoEntry_ && autoEntry_->active(); }
    // F12: ends automatic entry; the input format becomes binary.
    void end_auto_entry(Prompter& prompter);
    // The document was saved: a save ends automatic entry (the document is binary now).
    void saved(const VlxDocument& doc);

    // Convert to State Table, enabled for a table made from a state machine.
    std::optional<bool> command_enabled(int id) const override;
    bool run_command(int id) override;
    void add_menu_commands(std::set<int>& commands) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void leave_auto_entry();
    void drop_unfinished_label();

    TableSettings table_;
    std::optional<AutoEntry> autoEntry_;
};

}  // namespace vrx
