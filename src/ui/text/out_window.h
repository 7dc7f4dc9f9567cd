#pragma once
// The output window: a read-only text view (Cout) that reports are appended to, with the
// colour bar of its input window's group at the left. It takes in the result of a background
// simplification and refuses to close while that runs.

#include <QFutureWatcher>
#include <QPointer>

#include <memory>

#include "minimize/output_text.h"
#include "minimize/report_writer.h"
#include "ui/shell/doc_window.h"
#include "ui/shell/help_browser.h"
#include "ui/text/deferred_prompter.h"
#include "ui/text/edit_view.h"

namespace vrx {

class CColorBar;
class CSimplify;
class Cin;

inline constexpr char kSimplificationRunning[] =
    "Simplification is running in background.\nStop simplification with Ctrl + .";

// The view: its text is an OutputText that the report writers append to; the view shows it.
class Cout final : public CEditView {
    Q_OBJECT
public:
    explicit Cout(const QFont& font, QWidget* parent = nullptr);

    OutputText& output() { return output_; }
    const OutputText& output() const { return output_; }
    // Replaces the whole text (an opened file).
    void set_output(OutputText output);
    // Shows what was written into the output since the last call; the view scrolls to the end
    // and counts as modified when text was added.
    void show_written();

    // The input window whose routines write here (cleared when that window closes).
    Cin* input_window() const;
    void set_input_window(Cin* window);
    int input_kind() const { return inputKind_; }
    void set_input_kind(int kind) { inputKind_ = kind; }
    // True when the last report was made by the PI chart routine (the JEDEC maker asks).
    bool pi_chart_report() const { return piChart_; }
    void set_pi_chart_report(bool piChart) { piChart_ = piChart; }
    // F1: the help topic of what the view holds (JEDEC results have their own).
    int help_context() const override { return helpContext_; }
    void set_help_context(int context) { helpContext_ = context; }

private:
    // The output bytes as the view shows them.
    QString shown_text(std::string_view bytes) const;

    OutputText output_;
    std::size_t shown_ = 0;   // bytes of the output the view shows
    std::string shownText_;   // those bytes
    QPointer<Cin> input_;
    int inputKind_ = 0;
    bool piChart_ = false;
    int helpContext_ = kOutputHelpContext;
};

class COutWnd final : public CDocWindow {
    Q_OBJECT
public:
    // An output window for an input window's results (kind Output) or for an opened ".out"
    // file (its text); `colour` invalid for a window without a group.
    COutWnd(CVrxApp& app, CVrxDoc document, const QColor& colour, const QString& untitledTitle);
    ~COutWnd() override;

    Cout* view() const { return view_; }
    CEditView* edit_view() const override { return view_; }
    CColorBar* colour_bar() const { return bar_; }

    // Starts the minimization of `simplifier` on a worker thread; the report is written with
    // `report` once the worker's result is back on the window thread.
    void start_simplification(std::unique_ptr<CSimplify> simplifier, ReportSetup report);
    bool simplification_running() const { return static_cast<bool>(simplifier_); }

    std::set<int> menu_commands() const override;

signals:
    // The result of a background run has been taken in (report written or run dropped).
    void simplification_done();

protected:
    bool store_view() override;
    bool may_close() override;

private:
    void take_result();

    CColorBar* bar_;
    Cout* view_;
    std::unique_ptr<CSimplify> simplifier_;
    ReportSetup report_;
    DeferredPrompter workerPrompter_;
    QFutureWatcher<int> watcher_;
};

// A text window (kind Text, ".txt"): a plain editable text view, no colour bar, no menu of its own.
class Ctxt final : public CEditView {
    Q_OBJECT
public:
    using CEditView::CEditView;
};

class CTextWnd final : public CDocWindow {
    Q_OBJECT
public:
    CTextWnd(CVrxApp& app, CVrxDoc document, const QString& untitledTitle);
    CEditView* edit_view() const override { return view_; }

private:
    Ctxt* view_;
};

}  // namespace vrx
