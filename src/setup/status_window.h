#pragma once
// What the installation steps show while they work, and how the user stops them.

#include <string>

namespace vrx::setup {

class StatusWindow {
public:
    virtual ~StatusWindow() = default;
    virtual void set_operation(const std::string& text) = 0;  // the line of operation text
    virtual void set_item(const std::string& text) = 0;       // the current directory or file title
    virtual void set_range(int range) = 0;                    // the gauge
    virtual void set_position(int position) = 0;
    // Lets pending window messages be handled, among them a click on Cancel.
    virtual void handle_pending() = 0;
    // Whether the user has confirmed Cancel.
    virtual bool cancelled() const = 0;
};

}  // namespace vrx::setup
