#pragma once
// The link-path walk of Convert to PLA Table: every path from every state box through condition
// boxes and conditional output boxes to the next state box becomes one PLA line
// "present code, input cube, two blanks, next code, outputs".

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vrx {

class CNames;
class Prompter;
struct SmChart;

// Condition boxes shared by many paths multiply the lines; past this many the walk stops with
// a message instead of exhausting memory.
inline constexpr std::size_t kMaxSmPlaLines = std::size_t{1} << 20;

struct SmWalkSetup {
    const CNames& names;            // input and function names the box texts must use
    int inputCount = 1;
    int outputCount = 1;
    std::vector<std::uint16_t> codes;  // one per state box, in list order
    int stateVarCount = 1;          // binary digits of a code
    std::size_t maxLines = kMaxSmPlaLines;
};

// One path of the walk, from a state box through condition and output boxes to the next.
struct SmPath {
    std::uint32_t from = 0;  // state boxes by their position in the chart
    std::uint32_t to = 0;
    std::string inputs;   // inputCount characters: the values the path's exits fix, '-' elsewhere
    std::string outputs;  // outputCount characters: the state box's and the output boxes' outputs
};

// The paths of the chart in walk order, or none after showing the message that ended the walk
// (the setup's codes are not used).
std::optional<std::vector<SmPath>> SmChartPaths(const SmChart& chart, const SmWalkSetup& setup, Prompter& prompter);

// The PLA line of a path under the codes of the setup.
std::string SmPlaLine(const SmPath& path, const SmWalkSetup& setup);

// The PLA lines of the chart in walk order, or none after showing the message that ended the walk.
std::optional<std::vector<std::string>> SmChartPlaLines(const SmChart& chart, const SmWalkSetup& setup,
                                                        Prompter& prompter);

}  // namespace vrx
