#pragma once
// The text input window: colour bar, header pane with the names, the kind's body view and,
// for state tables, a footer pane. It owns the document's parameters and names, links itself
// to its output window, and runs Check Syntax, Change Parameters and Simplification.

#include <QPointer>

#include <memory>
#include <optional>
#include <set>

#include "input/format_dialogs.h"
#include "input/names.h"
#include "ui/shell/doc_window.h"

class QPlainTextEdit;

namespace vrx {

class CColorBar;
class CInputView;
class COutWnd;

class Cin : public CDocWindow {
    Q_OBJECT
public:
    // A new document of the kind from its confirmed format dialog (names dialog included).
    static Cin* create_new(CVrxApp& app, DocKind kind, const FormatDialogValues& values, const QColor& colour,
                           const QString& untitledTitle);
    // A window for a document read from a file (its parameters and names come from the file);
    // nullptr when the document is not to be shown (a protected table whose password was not given).
    static Cin* create_opened(CVrxApp& app, CVrxDoc document, const QColor& colour);
    // A window for a new document that its body fills (the shell's state tables): the kind's
    // empty document of these counts; the caller writes the header once the body is filled.
    static Cin* create_empty(CVrxApp& app, DocKind kind, int variables, int functions, const QColor& colour,
                             const QString& untitledTitle);
    ~Cin() override;

    DocKind kind() const { return document().kind(); }
    const InputParams& params() const;
    InputParams& params();
    CNames& names() { return *names_; }
    const CNames& names() const { return *names_; }

    CInputView* body() const { return body_; }
    CEditView* edit_view() const override;
    QPlainTextEdit* header_pane() const { return header_; }
    QPlainTextEdit* footer_pane() const { return footer_; }
    CColorBar* colour_bar() const { return bar_; }

    // The output window of this input window (cleared when it closes), or nullptr.
    COutWnd* output_window() const;
    void set_output_window(COutWnd* window);
    // The output window of a simplification: this window's own, activated, or a new one ("_O"),
    // linked to this window; nullptr when none could be made.
    COutWnd* simplification_output(bool pi_chart_report);

    bool is_input_window() const override { return true; }

    // Rewrites the header lines from the names and rearranges the panes.
    void write_header();
    void rearrange();

    // The document as the window holds it now: parameters, names and the body's text.
    VlxDocument snapshot() const;

    // The commands of the window.
    bool check_syntax();
    bool change_parameters();
    void simplification();
    // The commands of the kind's body beyond these (the state table's routines, Convert to
    // State Table) are the body's: CInputView::run_command.
    // Runs the names dialog on the names; true on OK.
    bool edit_names(CNames& names);

    std::optional<bool> command_enabled(int id) const override;
    void on_command(int id) override;
    std::set<int> menu_commands() const override;

protected:
    bool store_view() override;
    void after_save() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Cin(CVrxApp& app, CVrxDoc document, const QColor& colour, const QString& untitledTitle);
    void build_panes();
    void write_view(VlxDocument& doc) const;
    void write_view_names(VlxDocument& doc) const;

    std::unique_ptr<CNames> names_;
    CColorBar* bar_ = nullptr;
    QPlainTextEdit* header_ = nullptr;
    QPlainTextEdit* footer_ = nullptr;
    CInputView* body_ = nullptr;
    QWidget* panes_ = nullptr;
    QPointer<COutWnd> output_;
};

}  // namespace vrx
