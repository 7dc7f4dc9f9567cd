#pragma once

namespace vrx {

// The application's title: main window caption and the caption of message boxes that name none.
inline constexpr char kAppTitle[] = "Vorlix";

}  // namespace vrx
