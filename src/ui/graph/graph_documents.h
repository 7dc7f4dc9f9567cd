#pragma once
// New and opened graph documents: the shell's entry points to the graph windows.

#include "storage/document_kind.h"

namespace vrx {

class CVrxApp;
class CVrxDoc;
class Cgraph;

// An Input command of a graph kind: the kind's format dialog, then a new untitled graph window
// (nullptr on Cancel, when busy, or when the window could not be made; the reason was shown).
Cgraph* new_graph_window(CVrxApp& app, DocKind kind);

// A graph window for a document read from a file; nullptr when none was made (reason shown).
Cgraph* open_graph_window(CVrxApp& app, CVrxDoc document);

}  // namespace vrx
