/*
 * Keeps the tables of view factories and extra commands that static registration objects fill and
 * the lookups read.
 */
#include "ui/graph/graph_view_registry.h"

#include <map>

namespace vrx {

namespace {

// Function-local tables: registrations run during static initialisation in any order.
std::map<DocKind, GraphViewFactory>& factories() {
    static std::map<DocKind, GraphViewFactory> table;
    return table;
}

std::vector<GraphCommand>& commands() {
    static std::vector<GraphCommand> table;
    return table;
}

}  // namespace

const GraphViewFactory* graph_view_factory(DocKind kind) {
    const auto it = factories().find(kind);
    // The pointer stays valid while other kinds are added, since std::map does not move its
    // entries.
    return it == factories().end() ? nullptr : &it->second;
}

std::vector<DocKind> graph_view_kinds() {
    std::vector<DocKind> kinds;
    for (const auto& entry : factories()) kinds.push_back(entry.first);
    return kinds;
}

GraphViewRegistration::GraphViewRegistration(DocKind kind, GraphViewFactory factory) {
    // A second registration of a kind replaces the first.
    factories()[kind] = std::move(factory);
}

const std::vector<GraphCommand>& graph_commands() { return commands(); }

// Commands keep their registration order, and a repeated id is not merged.
GraphCommandRegistration::GraphCommandRegistration(GraphCommand command) { commands().push_back(std::move(command)); }

}  // namespace vrx
