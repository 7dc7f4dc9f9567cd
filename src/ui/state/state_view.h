#pragma once
// The body view of a State Table window: an edit view with tab-stop columns over a CState, the
// table model that every sequential routine works on. The view keeps the model's text in step
// with what is typed and shows what the routines write back.

#include <QPointer>

#include <functional>
#include <memory>
#include <utility>
#include <optional>

#include "sequential/state_table.h"
#include "ui/text/input_views.h"

class QPlainTextEdit;

namespace vrx {

class Cin;
class PasswordSource;

class CStateView final : public CInputView {
    Q_OBJECT
public:
    CStateView(Cin& window, const QFont& font);

    // The model as the routines see it; call pull() first when the text may have been edited.
    CState& state() { return model_; }
    const CState& state() const { return model_; }
    // Replaces the model and shows its text (unmodified).
    void set_state(CState table);
    // Takes the view's text and selection into the model.
    void pull();
    // Shows the model's text when a routine changed it, the caret kept at the model's selection;
    // the change counts as an edit.
    void show_model_text();
    // Shows the model's text after a routine's check; a failed check puts the caret at the
    // offending text. Answers whether the check passed.
    bool show_check(const CheckResult& result);
    // Tab stops of the model on a pane (the body and the header pane share them).
    void apply_tab_stops(QPlainTextEdit& pane) const;
    // The header pane of the window: it takes the body's tab stops and scrolls sideways with it.
    void attach_header(QPlainTextEdit& header) override;
    // The header's tab stops and scroll position follow the body (the right mouse button).
    void align_header();

    bool check(TermIntake* intake, Prompter& prompter) override;
    FormatDialogValues format_dialog() const override { return {}; }
    int help_context() const override { return 0x20005; }

    // Opening asks for the password of a protected table; false when the user gave up.
    bool load(const VlxDocument& doc) override;
    void store(VlxDocument& doc) const override;
    // Save: protected while the Control key is down (asks for the password; Cancel: false).
    bool store_for_save(VlxDocument& doc) override;
    // Whether the last save asked for the text to stay marked modified (protected saves).
    bool take_modified_after_save() override { return std::exchange(modifiedAfterSave_, false); }

    std::optional<QString> header_text() const override;

    // The table's routines (state_commands.cpp): State Reduction (dialog 124), State Assignment
    // (dialog 123), Flip-Flop Equations (dialog 115), the StateTable Checker, Convert to PLA
    // Table; Change Parameters (dialog 107) and Simplification (dialog 201) of a state table.
    std::optional<bool> command_enabled(int id) const override;
    bool run_command(int id) override;
    void add_menu_commands(std::set<int>& commands) const override;
    std::optional<bool> change_parameters() override;
    bool simplify() override;
    CState* machine() override;
    bool keeps_names() const override { return true; }
    std::optional<QString> footer_text() const override;

    // Where the password dialog comes from and whether Control is down at a save (tests
    // replace them).
    std::function<std::unique_ptr<PasswordSource>()> passwords;
    std::function<bool()> control_down;

    // The PLA Table window made by the last Convert to PLA Table of this table (cleared when it closes).
    QPointer<Cin> conversionWindow;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void reduction();
    void assignment();
    void flip_flop_equations();
    void checker();
    void convert_to_pla();

    // Runs a key of the table's own handling on the model and shows the result.
    template <typename Key>
    void run_key(Key key);

    CState model_;
    bool updating_ = false;  // the view's text is being set from the model
    bool modifiedAfterSave_ = false;
    QPlainTextEdit* header_ = nullptr;
};

// The State Table body of a window, or nullptr for other kinds.
CStateView* state_view_of(const Cin& window);

}  // namespace vrx
