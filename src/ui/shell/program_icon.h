#pragma once

#include <QIcon>

namespace vrx {

// The program's icon, drawn in the colours of the start-up view.
QIcon program_icon();

}  // namespace vrx
