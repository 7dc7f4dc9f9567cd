#pragma once
// The views that a graph window can hold, one per document kind (6 State Graph, 7 SM Chart,
// 8 KMAP), and extra commands of graph windows. Each view family registers itself from its own
// file with a static GraphViewRegistration, so the window and the shell know no view class.
//
//   static const GraphViewRegistration registration(DocKind::SmChart, {ask_format, create_new, create_opened});

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "storage/document_kind.h"

namespace vrx {

class CGraphView;
class CVrxApp;
class Cgraph;

struct GraphViewFactory {
    // Runs the kind's format dialog for a new document; none on Cancel.
    std::function<std::optional<std::any>(CVrxApp& app)> ask_format;
    // The view of a new document from the confirmed dialog values (the names dialog, when the
    // values ask for it, runs here); nullptr gives the new window up.
    std::function<std::unique_ptr<CGraphView>(Cgraph& window, const std::any& values)> create_new;
    // The view of an opened document: the window's document holds what was read.
    std::function<std::unique_ptr<CGraphView>(Cgraph& window)> create_opened;
};

// The factory of a kind, or nullptr when no view of that kind is built in.
const GraphViewFactory* graph_view_factory(DocKind kind);
// The kinds with a registered view, in kind order.
std::vector<DocKind> graph_view_kinds();

struct GraphViewRegistration {
    GraphViewRegistration(DocKind kind, GraphViewFactory factory);
};

// A command a graph window takes besides those of its view and its own (conversions, checkers).
// The view sees a command first; the window asks these next.
struct GraphCommand {
    int id = 0;
    std::function<bool(const Cgraph& window)> enabled;
    std::function<void(Cgraph& window)> run;
    // Shown in the menus while a graph window of a kind it takes is active.
    std::function<bool(const Cgraph& window)> shown;
};

const std::vector<GraphCommand>& graph_commands();

struct GraphCommandRegistration {
    explicit GraphCommandRegistration(GraphCommand command);
};

}  // namespace vrx
