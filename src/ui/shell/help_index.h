#pragma once
// Which help page describes each command of the menus and keys: F1 on a window opens its page,
// and every command a user can reach is explained on one of them.

namespace vrx {

// The page (with its anchor) that describes the command, or nullptr for a command without one.
const char* command_help_page(int command);

}  // namespace vrx
