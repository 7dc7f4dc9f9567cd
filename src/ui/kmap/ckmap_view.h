#pragma once
// The Karnaugh-map view of a graph window: the map drawn on the window's drawing area, the
// tutorial's prompt area beside it and the equation pane below. The core CKMap holds every
// rule; this view turns the palette, mouse, keys and commands into calls on it and repaints.

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <optional>

#include "base/stop_flag.h"
#include "ui/shell/help_browser.h"
#include "ui/shell/storable_edit.h"
#include "kmap/ckmap.h"
#include "kmap/kmap_geometry.h"
#include "ui/graph/graph_view.h"

namespace vrx {

class CKMapView;
class CVrxApp;

// The prompt area: yellow with the tutorial's lines while the mode is on, teal otherwise.
class CKMapPrompt : public QWidget {
public:
    explicit CKMapPrompt(CKMapView& view, QWidget* parent);
    QSize sizeHint() const override { return {240, 140}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CKMapView& view_;
};

// The equation pane: an Equations edit view whose typed keys pass the tutorial's filter.
class CKMapEquationPane : public CStorableEdit {
public:
    explicit CKMapEquationPane(CKMapView& view, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CKMapView& view_;
};

class CKMapView : public CGraphView {
public:
    CKMapView(Cgraph& window, CKMap model);
    ~CKMapView() override;

    CKMap& model() { return model_; }
    const CKMap& model() const { return model_; }
    CKMapPrompt* prompt_area() const { return prompt_; }
    CKMapEquationPane* pane() const { return pane_; }
    // The map's geometry in logical units (paint coordinates: y down from the drawing's top).
    MapGeometry geometry() const;

    // The pane's text goes into the model before a command reads it and back after.
    void pull_pane();
    void push_pane();
    // An edit of the model: `change` runs with the pane pulled; it answers whether the
    // document changed, which makes one undo step. Everything is redrawn.
    template <typename Change>
    void edit(const QString& what, Change&& change);

    // The commands, with their dialogs, and without for callers that have the answers.
    void enter_loop();
    void end_step();
    void derive(EquationForm form);
    void plot(PlotOption option);
    void check_solution();
    void enter_tutorial(const TutorialOptions& options);
    void clear(ClearOption option, const KMapFormatValues* format = nullptr);

    // CGraphView.
    QStringList palette_rows() const override;
    bool accepts_row(int row) const override;
    void tool_changed(int mode) override;
    void paint(QPainter& painter, PaintTarget target) const override;
    QRectF content_bounds() const override;
    void mouse_press(const GraphMouse& mouse) override;
    void mouse_move(const GraphMouse& mouse) override;
    void mouse_release(const GraphMouse& mouse) override;
    bool key_press(QKeyEvent& event) override;
    std::optional<bool> command_enabled(int id) const override;
    void on_command(int id) override;
    std::set<int> menu_commands() const override;
    // In tutorial mode F1 explains the tutor.
    int help_context() const override { return model_.tutorial_on() ? kTutorHelpContext : 0x20008; }
    bool prints_tutorial_flag() const override { return model_.tutorial_on(); }
    bool store(VlxDocument& document) const override;
    std::any snapshot() const override;
    void restore(const std::any& snapshot) override;

    // Shows the model: pane text and its read-only state, the tool, the map and the prompt.
    void refresh();

    // A practice map's tutorial run: timed from now, summed up when it is solved.
    void start_practice();
    bool practising() const { return practiceClock_.isValid(); }
    // Once the run is solved: the summary of mistakes, hints and time (once).
    void sum_up_practice();

private:
    void sync_tool();
    // Where the printed equation starts: below the map, at the grid's left edge.
    QPointF equation_origin() const;
    // Before the tutorial removes loops or an equation the user made: Yes to go on.
    bool confirm_tutorial();
    // The enabled state and texts of the commands that depend on the map and its pane.
    void update_commands();
    void show_tutor_status();
    void clear_dialog();

    CKMap model_;
    StopFlag stop_;
    QPointer<QWidget> panes_;
    CKMapPrompt* prompt_ = nullptr;
    CKMapEquationPane* pane_ = nullptr;
    std::optional<QPointF> press_;  // paint coordinates of a press of tools 0 to 3
    QPointF drag_;
    bool syncing_tool_ = false;
    bool paneWasEmpty_ = true;
    bool statusShown_ = false;     // the status bar shows the tutor's line
    QElapsedTimer practiceClock_;  // running while a practice map is worked on
};

// Installs New Practice Map: its dialog, then a new map window in tutorial mode.
void install_practice_command(CVrxApp& app);

}  // namespace vrx
