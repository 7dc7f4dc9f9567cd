#pragma once

#include <QIcon>

class QPainter;

namespace vrx {

// The program's icon, drawn in the colours of the start-up view.
QIcon program_icon();

// The drawings behind the icons, on a square of `size` units: the program, and a Vorlix document
// (a page carrying the program's mark). The installed PNG and SVG icons come from these too.
void paint_program_icon(QPainter& painter, int size);
void paint_document_icon(QPainter& painter, int size);

}  // namespace vrx
