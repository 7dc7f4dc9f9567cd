// The JSON of SM charts (kind 7): the graph window's part, then the state boxes and the boxes
// in list order, each with its exits; an arc names its destination by list and position (null
// for a dangling arc) and carries its label's value and rectangle. Schema: docs/json_sm_chart.md.

#include "cli/json_graph.h"
#include "sm/sm_chart_payload.h"

namespace vrx::cli {

namespace {

// Both write and read take these words from here, so the words written and the words accepted stay
// the same. The "state box" and "box" pair names an arc's destination list; the "condition" and
// "output" pair names a box's own kind.
constexpr std::string_view kStateBoxWord = "state box";
constexpr std::string_view kBoxWord = "box";
constexpr std::string_view kConditionWord = "condition";
constexpr std::string_view kOutputWord = "output";

bool handles(DocKind kind) { return kind == DocKind::SmChart; }

// Two kinds of absence stay apart: an exit with no arc becomes null as a whole, while an arc that
// leads nowhere is an object whose "to" is null. An unlabelled arc with one point, leading to the
// third box, gives {"points": [[10, 20]], "to": {"kind": "box", "index": 2}, "label": null}.
Json arc_json(const CArc_SM* arc) {
    if (!arc) return Json();
    Json points = Json::array();
    for (Point p : arc->points) points.push_back(Json::array({p.x, p.y}));
    Json to;
    if (arc->destination)
        to = {{"kind", arc->destination->kind == ElementKind::StateBox ? kStateBoxWord : kBoxWord},
              {"index", arc->destination->index}};
    Json label;
    if (arc->label) label = {{"value", arc->label->value}, {"rect", rect_json(arc->label->rect)}};
    return {{"points", points}, {"to", to}, {"label", label}};
}

void write(const VlxDocument& doc, bool, Json& json) {
    const auto& payload = std::get<SmChartPayload>(doc.payload);
    write_graph_window_json(payload.window, json);
    const SmChart& chart = payload.chart;
    Json states = Json::array();
    // An entry's place in the array is the index that arcs use to name it, so each box is written,
    // in list order. Leaving one out or sorting them would make the "to" indexes point at other
    // boxes.
    for (std::uint32_t i = 0; i < chart.stateBoxes.size(); ++i) {
        const CGrfState_SM& s = chart.stateBoxes[i];
        states.push_back({{"name", utf8_text(s.name)},
                          {"box", rect_json(s.box)},
                          {"outputText", utf8_text(s.outputText)},
                          {"reserved", utf8_text(s.reserved)},
                          {"exit", arc_json(chart.arc({{ElementKind::StateBox, i}, ExitKind::StateExit}))}});
    }
    Json boxes = Json::array();
    for (std::uint32_t i = 0; i < chart.boxes.size(); ++i) {
        const CCondOut& b = chart.boxes[i];
        const ElementRef self{ElementKind::Box, i};
        // Both box kinds share the key "exit1": a condition box puts its ConditionExit1 arc there,
        // an output box its only exit. "exit0" belongs to condition boxes, and read refuses an
        // output box where it isn't null.
        boxes.push_back({{"kind", b.condition() ? kConditionWord : kOutputWord},
                         {"text", utf8_text(b.text)},
                         {"bits", utf8_text(b.bits)},
                         {"box", rect_json(b.box)},
                         {"reserved", utf8_text(b.reserved)},
                         {"exit1", arc_json(chart.arc({self, b.condition() ? ExitKind::ConditionExit1 : ExitKind::OutputExit}))},
                         {"exit0", arc_json(chart.arc({self, ExitKind::ConditionExit0}))}});
    }
    // The two lists are set as single members of "fields", so whatever the window part may have
    // put there stays.
    json["fields"]["stateBoxes"] = states;
    json["fields"]["boxes"] = boxes;
}

// Arc ends are checked against the lengths of both lists, known before any arc is read.
struct ListSizes {
    std::size_t stateBoxes = 0;
    std::size_t boxes = 0;
};

// Reads back what arc_json writes. A null exit gives no arc, and a null "to" gives an arc without
// a destination. The paths built along the way serve only the error messages, so that each one
// names the exact member at fault.
std::optional<CArc_SM> read_arc(const Json& owner, std::string_view key, const std::string& where, const ListSizes& sizes) {
    const Json& a = member(owner, key, where);
    const std::string at = path(where, key);
    if (a.is_null()) return std::nullopt;
    CArc_SM arc;
    const Json& points = array_member(a, "points", at);
    for (std::size_t i = 0; i < points.size(); ++i) arc.points.push_back(point_value(points[i], path(path(at, "points"), i)));
    const Json& to = member(a, "to", at);
    if (!to.is_null()) {
        const std::string toAt = path(at, "to");
        const char kind = choice_member(to, "kind", kStateBoxWord, 'S', kBoxWord, 'B', toAt);
        const std::size_t size = kind == 'S' ? sizes.stateBoxes : sizes.boxes;
        // An empty list must be caught before the range is worked out: its highest index would be
        // -1, and no number lies between 0 and -1. With three boxes the accepted range is 0 to 2.
        if (size == 0) throw JsonError(path(toAt, "kind") + " names a list that is empty");
        const auto index = static_cast<std::uint32_t>(integer_member(to, "index", 0, static_cast<std::int64_t>(size) - 1, toAt));
        arc.destination = ElementRef{kind == 'S' ? ElementKind::StateBox : ElementKind::Box, index};
    }
    const Json& label = member(a, "label", at);
    if (!label.is_null()) {
        const std::string labelAt = path(at, "label");
        arc.label = CLabel_SM{bool_member(label, "value", labelAt), rect_value(member(label, "rect", labelAt), path(labelAt, "rect"))};
    }
    return arc;
}

// Throws JsonError on the first bad member. The new chart is built in a local variable, so a
// failure halfway leaves payload.chart as it was, though the window may already have been changed.
void read(const Json& json, VlxDocument& doc) {
    auto& payload = std::get<SmChartPayload>(doc.payload);
    payload.window.params.kind = DocKind::SmChart;
    read_graph_window_json(json, payload.window);
    const Json& fields = object_member(json, "fields", "");
    const Json& states = array_member(fields, "stateBoxes", "fields");
    const Json& boxes = array_member(fields, "boxes", "fields");
    // Both limits are checked before any element is converted, so an oversized list costs no work.
    if (states.size() > kMaxStateBoxes) throw JsonError("fields.stateBoxes: at most 256 state boxes are possible");
    if (boxes.size() > kMaxBoxes)
        throw JsonError("fields.boxes: at most " + std::to_string(kMaxBoxes) + " boxes are possible");
    // The sizes come from the JSON arrays, not from the chart being built, so the first state box
    // may lead to a box that is read much later.
    const ListSizes sizes{states.size(), boxes.size()};
    SmChart chart;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::string where = path("fields.stateBoxes", i);
        CGrfState_SM s;
        s.name = text_member(states[i], "name", where);
        s.box = rect_value(member(states[i], "box", where), path(where, "box"));
        s.outputText = text_member(states[i], "outputText", where);
        s.reserved = text_member(states[i], "reserved", where);
        s.exit = read_arc(states[i], "exit", where, sizes);
        chart.stateBoxes.push_back(std::move(s));
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const std::string where = path("fields.boxes", i);
        CCondOut b;
        b.kind = choice_member(boxes[i], "kind", kConditionWord, 'C', kOutputWord, 'O', where) == 'C' ? BoxKind::Condition
                                                                                                       : BoxKind::Output;
        b.text = text_member(boxes[i], "text", where);
        b.bits = text_member(boxes[i], "bits", where);
        b.box = rect_value(member(boxes[i], "box", where), path(where, "box"));
        b.reserved = text_member(boxes[i], "reserved", where);
        b.exit1 = read_arc(boxes[i], "exit1", where, sizes);
        b.exit0 = read_arc(boxes[i], "exit0", where, sizes);
        // An output box keeps its one arc in exit1, as write does, so an arc in exit0 would have
        // no exit to belong to.
        if (!b.condition() && b.exit0) throw JsonError(path(where, "exit0") + " must be null: an output box has one exit");
        chart.boxes.push_back(std::move(b));
    }
    // Needs both complete lists and the window's parameters, so it runs after the loops and after
    // the window has been read, and before the chart is handed over.
    finish_loaded_chart(chart, payload.window.params);
    payload.chart = std::move(chart);
}

}  // namespace

JsonMapping sm_chart_json_mapping() { return {handles, write, read}; }

}  // namespace vrx::cli
