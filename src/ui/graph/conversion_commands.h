#pragma once
// The conversion commands of a state graph window (Convert to State Table, Convert to PLA
// Table) and the checks it runs on its own (Check Syntax), the window a conversion made, the conversion options dialog 300, the label conflicts
// and label editor the checks show on the graph, and File > Import KISS2 as State Graph.
// The commands register themselves with the graph windows (graph_view_registry.h).

#include <QDialog>
#include <QPointer>

#include <optional>

#include "graph/to_state_table.h"

class QRadioButton;

namespace vrx {

class CDocWindow;
class CStGraph;
class CVrxApp;
class Cgraph;

// Dialog 300: "CONVERSION OPTIONS:", the column headings of the new state table.
class CConversionDialog : public QDialog {
    Q_OBJECT
public:
    explicit CConversionDialog(QWidget* parent = nullptr);
    ColumnMode mode() const;
    void set_mode(ColumnMode mode);

private:
    QRadioButton* combinations_ = nullptr;
    QRadioButton* cubes_ = nullptr;
};

// The state graph view of a graph window, or nullptr for the other kinds.
CStGraph* state_graph_view(const Cgraph& window);

// What the conversion checks show on the state graph view: framed conflicting labels, the
// refused element in blue, the label editor of an arc.
class GraphConversionView final : public ConversionView {
public:
    explicit GraphConversionView(Cgraph& window);
    void show_conflicts(int state, const std::vector<GraphPlace>& labels) override;
    void clear_conflicts() override;
    void edit_label(GraphPlace arc) override;
    void highlight(GraphPlace element) override;
    void clear_highlight() override;

private:
    Cgraph& window_;
};

// The window made by the last conversion of the graph window, while it is open.
QPointer<CDocWindow> conversion_window(const Cgraph& window);
void set_conversion_window(Cgraph& window, CDocWindow* made);
// A window from an earlier conversion is asked to close first (string 1024); false ends the
// command.
bool close_previous_conversion(Cgraph& window);

// The title of a window made from the graph: its title up to the first '.' and the suffix.
QString derived_graph_title(const Cgraph& window, const char* suffix);

// File > Import KISS2 as State Graph: a KISS2 machine opens as a graph laid out automatically.
void import_kiss2_graph(CVrxApp& app);

}  // namespace vrx
