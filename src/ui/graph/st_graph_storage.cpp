// The state graph view and its document: taking an opened document apart into the window's
// part and the graph, and putting both back into the payload before a save.

#include "app/vlx_document.h"
#include "graph/state_graph_payload.h"
#include "ui/graph/cgraph.h"
#include "ui/graph/st_graph.h"

namespace vrx {

std::unique_ptr<CGraphView> open_state_graph(Cgraph& window) {
    VlxDocument* document = window.document().input();
    auto* payload = document ? std::get_if<StateGraphPayload>(&document->payload) : nullptr;
    if (!payload) return nullptr;
    window.window_data() = payload->window;
    return std::make_unique<CStGraph>(window, payload->graph);
}

bool CStGraph::store(VlxDocument& document) const {
    auto* payload = std::get_if<StateGraphPayload>(&document.payload);
    if (!payload) return false;
    payload->window = window_.window_data();
    payload->graph = graph_;
    return true;
}

}  // namespace vrx
