#pragma once
// The SM chart (algorithmic state machine chart) as a document holds it: state boxes, condition
// boxes and conditional output boxes, each owning the arcs that leave it. An arc names its
// destination by list position, so a chart is a plain value: copied for undo, compared after a
// round trip, stored as it stands.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "graph/geometry.h"

namespace vrx {

inline constexpr std::size_t kMaxStateBoxes = 256;
// Condition and conditional output boxes together: sixteen for each possible state box, far
// beyond any chart drawn by hand, and a bound on what reading a file may allocate.
inline constexpr std::size_t kMaxBoxes = 4096;

// The kind byte stored with an arc end: which list the index points into.
enum class ElementKind : std::uint8_t { StateBox = 0, Box = 10 };

struct ElementRef {
    ElementKind kind = ElementKind::StateBox;
    std::uint32_t index = 0;
    friend bool operator==(const ElementRef&, const ElementRef&) = default;
};

// Which exit of its source an arc is; the stored byte.
enum class ExitKind : std::uint8_t { ConditionExit0 = 0, ConditionExit1 = 1, OutputExit = 2, StateExit = 3 };

struct CLabel_SM {
    bool value = false;  // true (" T " / " 1 ") or false (" F " / " 0 ")
    Rect rect;
    friend bool operator==(const CLabel_SM&, const CLabel_SM&) = default;
};

struct CArc_SM {
    std::vector<Point> points;
    std::optional<ElementRef> destination;  // none: the arc dangles
    std::optional<CLabel_SM> label;
    friend bool operator==(const CArc_SM&, const CArc_SM&) = default;
};

struct CGrfState_SM {
    std::string name;
    std::string outputText;  // names of the outputs that are 1 in this state, as typed
    std::string outputBits;  // outputCount characters "0"/"1" computed from outputText
    Rect box;
    std::string reserved;    // always empty; kept as stored
    std::optional<CArc_SM> exit;

    // name + "/" + outputText; empty for a state box without a name.
    std::string text() const;
    // Splits at the first "/": the name before it, the output text after it; without "/" the
    // whole text is the name.
    void set_text(const std::string& text);

    friend bool operator==(const CGrfState_SM&, const CGrfState_SM&) = default;
};

enum class BoxKind : std::uint8_t { Condition = 1, Output = 2 };

struct CCondOut {
    BoxKind kind = BoxKind::Condition;
    std::string text;
    // Condition box: inputCount characters, "-" but for "1" ("0" complemented) at the variable
    // tested. Output box: outputCount characters "0"/"1".
    std::string bits;
    std::vector<std::string> cubes;  // condition box: the condition's cubes
    Rect box;
    std::string reserved;            // always empty; kept as stored
    std::optional<CArc_SM> exit1;    // condition box: first arc drawn; output box: its exit
    std::optional<CArc_SM> exit0;    // condition box: second arc drawn

    bool condition() const { return kind == BoxKind::Condition; }
    friend bool operator==(const CCondOut&, const CCondOut&) = default;
};

// Where an arc lives: its source element and the exit slot it fills.
struct ArcSlot {
    ElementRef source;
    ExitKind exit = ExitKind::StateExit;
    friend bool operator==(const ArcSlot&, const ArcSlot&) = default;
};

struct SmChart {
    std::vector<CGrfState_SM> stateBoxes;  // the first is the reset state
    std::vector<CCondOut> boxes;
    std::uint32_t nextStateNumber = 0;

    // The arc in a slot; none when the slot is free or names no element.
    CArc_SM* arc(const ArcSlot& slot);
    const CArc_SM* arc(const ArcSlot& slot) const;
    std::optional<CArc_SM>* slot(const ArcSlot& slot);

    // Visits every arc: each state box's exit in list order, then each box's exit1 and exit0.
    void for_each_arc(const std::function<void(const ArcSlot&, const CArc_SM&)>& visit) const;
    void for_each_arc(const std::function<void(const ArcSlot&, CArc_SM&)>& visit);

    // The box of an element, or none for an index outside its list.
    std::optional<Rect> element_box(const ElementRef& element) const;
    // True when the reference names a state box or box of the chart.
    bool names_element(const std::optional<ElementRef>& element) const {
        return element && element_box(*element).has_value();
    }

    friend bool operator==(const SmChart&, const SmChart&) = default;
};

// The exit slot a new arc from the element takes, or none when its exits are all used:
// a state box's exit, an output box's exit, a condition box's exit1 and then its exit0.
std::optional<ArcSlot> free_exit(const SmChart& chart, const ElementRef& element);

// The slot of the other exit of the same condition box, for a condition box exit.
std::optional<ArcSlot> sibling_exit(const ArcSlot& slot);

}  // namespace vrx
