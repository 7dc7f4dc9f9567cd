#pragma once
// What a syntax check answers: success, or failure with the caret at the offending text.

#include <optional>

namespace vrx {

struct Caret {
    int line = 0;    // 0-based line of the body
    int column = 0;  // 0-based character in that line
    friend bool operator==(const Caret&, const Caret&) = default;
};

struct CheckResult {
    bool ok = true;
    std::optional<Caret> caret;  // set on failure where the check knows the place

    static CheckResult success() { return {}; }
    static CheckResult failure(std::optional<Caret> at = std::nullopt) { return {false, at}; }
    explicit operator bool() const { return ok; }
};

}  // namespace vrx
