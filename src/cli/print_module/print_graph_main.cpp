// vrx-cli-print-graph: the program vrx-cli print runs for graph documents (graph_pdf.h).

#include "ui/print/graph_pdf.h"

int main(int argc, char** argv) { return vrx::graph_pdf_main(argc, argv); }
