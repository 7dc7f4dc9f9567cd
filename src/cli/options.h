#pragma once
// A small long-option parser: "--name value", "--name=value", flags, "-o FILE" and positionals.

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vrx::cli {

class Options {
public:
    // Parses args against the accepted options; flags are the options that take no value.
    // Answers an error text, or nothing on success.
    std::optional<std::string> parse(std::span<const std::string> args, std::span<const std::string_view> accepted);

    bool has(std::string_view name) const { return values_.count(std::string(name)) != 0; }
    std::optional<std::string> value(std::string_view name) const;
    std::string value_or(std::string_view name, std::string fallback) const;
    const std::vector<std::string>& positional() const { return positional_; }
    // Gives an option a value, as if it had been written on the command line.
    void set(std::string_view name, std::string value) { values_[std::string(name)] = std::move(value); }

    static bool is_flag(std::string_view name);

private:
    std::map<std::string, std::string> values_;
    std::vector<std::string> positional_;
};

}  // namespace vrx::cli
