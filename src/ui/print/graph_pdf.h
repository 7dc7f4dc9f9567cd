#pragma once
// The graph part of `vrx-cli print`: a state graph, SM chart or Karnaugh map document opened in
// its graph window on the offscreen platform, never shown, and its printed pages written as a
// PDF file. vrx-cli runs it as the program vrx-cli-print-graph next to itself, so only printing a
// graph loads the window classes.

namespace vrx {

// The program's work: arguments IN.vlx OUT.pdf [--landscape]. Answers the exit status: 0 written,
// 1 the document was refused or has nothing to print (the reason on stderr), 2 usage error or
// an unreadable or unwritable file.
int graph_pdf_main(int argc, char** argv);

}  // namespace vrx
