#include "base/messages.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vrx {

namespace {

// Sorted by number.
constexpr std::array<std::pair<int, std::string_view>, 16> kTable{{
    {msg::Version, "Version 1.05"},
    {msg::UnbalancedComment, "Unbalanced Comment Bracket."},
    {msg::MissingNumber, "Missing a number or string!"},
    {msg::BinaryLength, "Improper length of the Binary String!"},
    {msg::TooLong, "Input term or a number exceeds the maximum length!"},
    {msg::TooLarge, "Input term or a number exceeds maximum value!"},
    {msg::ContainsDash, "Number contains a dash!"},
    {msg::IsZero, "Number is zero!"},
    {msg::NotDecimal, "Nondecimal character!"},
    {msg::NotHexadecimal, "Nonhexadecimal character!"},
    {msg::NotOctal, "Nonoctal character!"},
    {msg::NotBinary, "Non-binary character--Binary character required!"},
    {msg::SimplificationRunning, "Ready. (Simplification is running in background.)"},
    {msg::NotRecommendedTryEspresso,
     "%1 is not recommended for more than %2 variables.\nDo you want to try again using Espresso?\n"
     "(If necessary, convert State table to PLA table first.)"},
    {msg::NotRecommendedCancel,
     "%1 is not recommended for more than %2 variables.\nDo you want to cancel simplification?"},
    {msg::IdleStatus, "For Help, press F1"},
}};

}  // namespace

std::string_view message_text(int id) {
    auto it = std::lower_bound(kTable.begin(), kTable.end(), id,
                               [](const auto& entry, int key) { return entry.first < key; });
    return it != kTable.end() && it->first == id ? it->second : std::string_view{};
}

std::string format_message(std::string_view text, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            std::size_t index = static_cast<std::size_t>(text[i + 1] - '1');
            if (index < args.size()) {
                out += *(args.begin() + index);
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace vrx
