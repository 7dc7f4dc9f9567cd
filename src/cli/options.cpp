#include "cli/options.h"

#include <algorithm>
#include <array>

namespace vrx::cli {

namespace {

constexpr auto kFlags = std::to_array<std::string_view>({"testbench", "where",      "crlf",       "verbose",  "print",
                                                  "moore",      "complemented", "all-primes", "essentials",
                                                  "costs",      "overwrite",  "single",   "clocked",
                                                  "no-clock",   "help",       "quiet",    "force",
                                                  "classic",    "verdict-exit", "keep-names", "exact", "chart",
                                                  "keep-x",     "landscape", "all",  "dont-cares"});

}  // namespace

bool Options::is_flag(std::string_view name) {
    return std::find(kFlags.begin(), kFlags.end(), name) != kFlags.end();
}

std::optional<std::string> Options::parse(std::span<const std::string> args, std::span<const std::string_view> accepted) {
    auto known = [&](std::string_view name) {
        return std::find(accepted.begin(), accepted.end(), name) != accepted.end();
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-o") {
            if (!known("o")) return "option -o is not taken by this command";
            if (i + 1 >= args.size()) return "option -o needs a file name";
            values_["o"] = args[++i];
            continue;
        }
        if (arg.size() <= 2 || arg.rfind("--", 0) != 0) {
            positional_.push_back(arg);  // includes "-" for stdin
            continue;
        }
        std::string name = arg.substr(2);
        std::optional<std::string> inline_value;
        if (auto eq = name.find('='); eq != std::string::npos) {
            inline_value = name.substr(eq + 1);
            name.erase(eq);
        }
        if (!known(name)) return "unknown option --" + name;
        if (is_flag(name)) {
            if (inline_value) return "option --" + name + " takes no value";
            values_[name] = "";
        } else if (inline_value) {
            values_[name] = *inline_value;
        } else if (i + 1 < args.size()) {
            values_[name] = args[++i];
        } else {
            return "option --" + name + " needs a value";
        }
    }
    return std::nullopt;
}

std::optional<std::string> Options::value(std::string_view name) const {
    auto it = values_.find(std::string(name));
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string Options::value_or(std::string_view name, std::string fallback) const {
    auto v = value(name);
    return v ? *v : std::move(fallback);
}

}  // namespace vrx::cli
