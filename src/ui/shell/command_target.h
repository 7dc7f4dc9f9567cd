#pragma once
// Commands reach the active document window before the application: a window that takes a
// command decides whether it is enabled and runs it; commands it does not take go on to the
// application's handlers.

#include <optional>
#include <set>

namespace vrx {

class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // Whether the command is enabled in this window; none when the window does not take it.
    virtual std::optional<bool> command_enabled(int id) const = 0;
    // Runs a command the window takes (called only while it is enabled).
    virtual void on_command(int id) = 0;
    // The window-kind commands its menu carries (the Routine, KMap and Input menu entries shown
    // while it is active); the application's own commands are always shown.
    virtual std::set<int> menu_commands() const { return {}; }
};

}  // namespace vrx
