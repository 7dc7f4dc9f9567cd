/*
 * Opens graph windows for new and opened documents and hands each finished one to the application.
 * Both paths first take a free group colour from the main frame, and a missing colour or a failed
 * creation ends in the same message and nullptr.
 */
#include "ui/graph/graph_documents.h"

#include "app/vrx_doc.h"
#include "base/prompter.h"
#include "ui/graph/cgraph.h"
#include "ui/graph/graph_view_registry.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/platform_messages.h"
#include "ui/shell/vrx_app.h"

namespace vrx {

Cgraph* new_graph_window(CVrxApp& app, DocKind kind) {
    const GraphViewFactory* factory = graph_view_factory(kind);
    if (!factory) return nullptr;
    std::optional<std::any> values = factory->ask_format(app);
    if (!values) return nullptr;
    const std::optional<QColor> colour = app.mainFrame()->free_group_colour();
    // Without a free colour create_new is never called, so the null window takes the failure
    // branch below.
    Cgraph* window = colour ? Cgraph::create_new(app, kind, *values, *colour, app.next_untitled_title(kind)) : nullptr;
    if (!window) {
        app.prompter().show(kFailedToCreate);
        return nullptr;
    }
    app.add_document_window(window);
    return window;
}

Cgraph* open_graph_window(CVrxApp& app, CVrxDoc document) {
    const std::optional<QColor> colour = app.mainFrame()->free_group_colour();
    Cgraph* window = colour ? Cgraph::create_opened(app, std::move(document), *colour) : nullptr;
    if (!window) {
        app.prompter().show(kFailedToCreate);
        return nullptr;
    }
    app.add_document_window(window);
    return window;
}

}  // namespace vrx
