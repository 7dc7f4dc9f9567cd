// The JSON of state graphs (kind 6): the graph window's part, then the states in list order,
// each with its arcs (points, source and destination by position, null for a dangling arc)
// and their label lists.

#include "cli/json_graph.h"

#include "graph/state_graph_payload.h"

namespace vrx::cli {

namespace {

// Indexed by moore() on writing; on reading, word 0 gives machine type '0' and word 1 gives '1'.
constexpr std::string_view kMachineWords[2] = {"Mealy", "Moore"};

// A bare char would become a JSON number, '1' as 49, so it is wrapped in a one-character string,
// the form code_member expects.
Json code(char c) { return std::string(1, c); }

}  // namespace

// Machine settings are written only if the parameters store a machine; a Karnaugh map therefore
// has no "outputs" key, and the reader takes 1 for it.
void write_graph_window_json(const GraphWindowData& window, Json& json) {
    const GraphParams& p = window.params;
    Json params;
    params["inputs"] = p.inputCount;
    if (p.storesMachine()) params["outputs"] = p.outputCount;
    params["namesMode"] = code(p.namesMode);
    if (p.storesMachine()) {
        params["labelFormat"] = p.binaryLabels() ? "binary" : "alphanumeric";
        params["machineType"] = kMachineWords[p.moore() ? 1 : 0];
        params["defaultStateNames"] = p.defaultStateNames;
        params["stateVariables"] = p.stateVarCount;
        params["defaultAssignment"] = code(p.defaultAssignment);
        params["stateVarNamesMode"] = code(p.stateVarNamesMode);
        params["assignmentOption"] = code(p.assignmentOption);
    }
    json["parameters"] = params;
    // Default names are not stored: the document shows the defaults for its counts.
    Json names;
    names["inputs"] = utf8_list(p.names.names(names_list::Variables));
    names["functions"] = utf8_list(p.names.names(names_list::Functions));
    if (p.storesMachine()) names["stateVariables"] = utf8_list(p.names.names(names_list::StateVariables));
    json["names"] = names;
    // Present but null; read_graph_window_json does not look at it.
    json["body"] = nullptr;

    Json fields;
    // Under assignment '1' the codes are null, and the reader skips them. Under the other settings
    // an array is written, even if empty, because the reader then insists on one.
    if (p.storesMachine()) fields["stateCodes"] = p.defaultAssignment == '1' ? Json() : Json(p.stateCodes);
    Json comments = Json::array();
    for (const CComment& c : window.comments) comments.push_back({{"text", utf8_text(c.text)}, {"rect", rect_json(c.rect)}});
    fields["comments"] = comments;
    json["fields"] = fields;
}

// The new parameters are gathered in `p` and moved into the window as the last step, so a fault on
// the way leaves window.params as it was. The kind must be set beforehand, because it decides
// which keys are required.
void read_graph_window_json(const Json& json, GraphWindowData& window) {
    const DocKind kind = window.params.kind;
    const Json& params = object_member(json, "parameters", "");
    const int inputs = static_cast<int>(integer_member(params, "inputs", 1, kMaxGraphVariables, "parameters"));
    const bool machine = kind != DocKind::KMap;
    const int outputs = machine ? static_cast<int>(integer_member(params, "outputs", 1, kMaxGraphVariables, "parameters")) : 1;
    GraphParams p = GraphParams::ForNewDocument(kind, inputs, outputs);
    p.namesMode = code_member(params, "namesMode", "01", "parameters");
    if (machine) {
        p.labelFormat = choice_member(params, "labelFormat", "binary", label_format::Binary, "alphanumeric",
                                      label_format::Alphanumeric, "parameters");
        p.machineType = choice_member(params, "machineType", kMachineWords[0], '0', kMachineWords[1], '1', "parameters");
        p.defaultStateNames = static_cast<std::uint32_t>(integer_member(params, "defaultStateNames", 0, 0xFFFFFFFF, "parameters"));
        p.stateVarCount = static_cast<std::uint16_t>(integer_member(params, "stateVariables", 0, 16, "parameters"));
        p.defaultAssignment = code_member(params, "defaultAssignment", "012", "parameters");
        p.stateVarNamesMode = code_member(params, "stateVarNamesMode", "012", "parameters");
        p.assignmentOption = code_member(params, "assignmentOption", "0123", "parameters");
    }
    const Json& names = object_member(json, "names", "");
    // The lists count only in mode '1'; otherwise they are ignored, though the "names" object
    // itself must be there. With 3 inputs and 2 outputs, exactly 3 input names and 2 function
    // names are demanded.
    if (p.namesMode == '1') {
        const NameList in = text_list_member(names, "inputs", "names");
        const NameList out = text_list_member(names, "functions", "names");
        if (in.size() != static_cast<std::size_t>(inputs) || out.size() != static_cast<std::size_t>(outputs))
            throw JsonError("names must give one input name per input and one function name per output");
        p.names.set_names(names_list::Variables, in);
        p.names.set_names(names_list::Functions, out);
    }
    // Modes '1' and '2' both take the names from the JSON; in mode '0' the list is not read.
    if (machine && p.stateVarNamesMode != '0')
        p.names.set_names(names_list::StateVariables, text_list_member(names, "stateVariables", "names"));

    const Json& fields = object_member(json, "fields", "");
    if (machine && p.defaultAssignment != '1') {
        const Json& codes = array_member(fields, "stateCodes", "fields");
        for (std::size_t i = 0; i < codes.size(); ++i)
            p.stateCodes.push_back(static_cast<std::uint16_t>(integer_value(codes[i], 0, 0xFFFF, path("fields.stateCodes", i))));
    }
    // Comments the window already held are dropped, so the result has just those of the JSON.
    window.comments.clear();
    const Json& comments = array_member(fields, "comments", "fields");
    for (std::size_t i = 0; i < comments.size(); ++i) {
        const std::string where = path("fields.comments", i);
        window.comments.push_back({text_member(comments[i], "text", where), rect_value(member(comments[i], "rect", where), path(where, "rect"))});
    }
    window.params = std::move(p);
}

namespace {

// This and the write and read below share their names with functions in json_kmap.cpp; the unnamed
// namespace keeps them apart at link time.
bool handles(DocKind kind) { return kind == DocKind::StateGraph; }

Json label_list_json(const CLabelList& list) {
    Json labels = Json::array();
    for (const CLabel& l : list.labels)
        labels.push_back({{"text", utf8_text(l.text)}, {"inputBits", utf8_text(l.inputBits)}, {"outputBits", utf8_text(l.outputBits)}});
    return {{"rect", rect_json(list.rect)}, {"labels", labels}};
}

void write(const VlxDocument& doc, bool, Json& json) {
    const auto& payload = std::get<StateGraphPayload>(doc.payload);
    // Must come before the states are added: it assigns "fields" as a whole and would wipe out
    // anything already there.
    write_graph_window_json(payload.window, json);
    const StateGraph& graph = payload.graph;
    Json states = Json::array();
    for (const auto& state : graph.states) {
        Json arcs = Json::array();
        for (const auto& arc : state->arcs) {
            Json points = Json::array();
            for (Point pt : arc->points) points.push_back(Json::array({pt.x, pt.y}));
            // Arcs hold pointers, which JSON cannot, so states are named by their position in the
            // list. A negative index means the arc leads to no state and is written as null.
            const int to = graph.index_of(arc->to);
            // An arc without a label list gets null, one with an empty list an object whose
            // "labels" is []; the reader keeps the two apart.
            arcs.push_back({{"points", points},
                            {"from", graph.index_of(arc->from)},
                            {"to", to < 0 ? Json() : Json(to)},
                            {"labels", arc->labels ? label_list_json(*arc->labels) : Json()}});
        }
        states.push_back({{"name", utf8_text(state->name)},
                          {"box", rect_json(state->box)},
                          {"outputBits", utf8_text(state->outputBits)},
                          {"outputText", utf8_text(state->outputText)},
                          {"arcs", arcs}});
    }
    json["fields"]["states"] = states;
}

// Reads everything but the destination pointer. The target may be a state that is not built yet,
// so its position goes out through `to`, with -1 for a dangling arc, and read() links it later.
std::unique_ptr<CArc> read_arc(const Json& a, const std::string& where, std::size_t owner, std::size_t stateCount,
                               std::int64_t& to) {
    auto arc = std::make_unique<CArc>();
    const Json& points = array_member(a, "points", where);
    for (std::size_t i = 0; i < points.size(); ++i) arc->points.push_back(point_value(points[i], path(path(where, "points"), i)));
    // The position repeats what the nesting already says, so it is only checked: an arc inside
    // states[2] must give 2.
    if (integer_member(a, "from", 0, kMaxGraphStates, where) != static_cast<std::int64_t>(owner))
        throw JsonError(path(where, "from") + " must be " + std::to_string(owner) + ", the position of the state that holds the arc");
    const Json& target = member(a, "to", where);
    // With 3 states the positions 0 to 2 pass, so read() can index the state list without a
    // further test.
    to = target.is_null() ? -1 : integer_value(target, 0, static_cast<std::int64_t>(stateCount) - 1, path(where, "to"));
    const Json& labels = member(a, "labels", where);
    if (!labels.is_null()) {
        const std::string at = path(where, "labels");
        CLabelList list;
        list.rect = rect_value(member(labels, "rect", at), path(at, "rect"));
        const Json& items = array_member(labels, "labels", at);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string item = path(path(at, "labels"), i);
            // The last two members of the label have no key in the JSON and start empty.
            list.labels.push_back(CLabel{text_member(items[i], "text", item), text_member(items[i], "inputBits", item),
                                         text_member(items[i], "outputBits", item), {}, {}});
        }
        arc->labels = std::move(list);
    }
    return arc;
}

// Works in two passes: the first builds all states with their arcs and notes the destinations as
// positions, the second turns the positions into pointers.
void read(const Json& json, VlxDocument& doc) {
    auto& payload = std::get<StateGraphPayload>(doc.payload);
    // read_graph_window_json takes the kind from here, so this has to be set first.
    payload.window.params.kind = DocKind::StateGraph;
    read_graph_window_json(json, payload.window);
    const Json& states = array_member(object_member(json, "fields", ""), "states", "fields");
    if (states.size() > kMaxGraphStates) throw JsonError("fields.states: at most 256 states are possible");
    StateGraph graph;
    // Parallel to the arcs: destinations[s][a] belongs to arc `a` of state `s`, which holds
    // because both grow together in the loop below.
    std::vector<std::vector<std::int64_t>> destinations(states.size());
    for (std::size_t s = 0; s < states.size(); ++s) {
        const std::string where = path("fields.states", s);
        const Json& js = states[s];
        auto state = std::make_unique<CGrfState>();
        state->name = text_member(js, "name", where);
        state->box = rect_value(member(js, "box", where), path(where, "box"));
        state->outputBits = text_member(js, "outputBits", where);
        state->outputText = text_member(js, "outputText", where);
        const Json& arcs = array_member(js, "arcs", where);
        for (std::size_t a = 0; a < arcs.size(); ++a) {
            std::int64_t to = -1;
            state->add_arc(read_arc(arcs[a], path(path(where, "arcs"), a), s, states.size(), to));
            destinations[s].push_back(to);
        }
        graph.add_state(std::move(state));
    }
    // Runs once every state exists, so an arc may point forward: with state 0 leading to state 2,
    // destinations[0][0] is 2 and the arc gets the address of the third state. For -1 the pointer
    // is left as the new arc had it.
    for (std::size_t s = 0; s < states.size(); ++s)
        for (std::size_t a = 0; a < destinations[s].size(); ++a)
            if (destinations[s][a] >= 0) graph.states[s]->arcs[a]->to = graph.states[static_cast<std::size_t>(destinations[s][a])].get();
    // The payload's graph is replaced only after everything was read. Each state sits behind its
    // own owning pointer, so the addresses stored in the arcs stay good when the graph is moved.
    payload.graph = std::move(graph);
}

}  // namespace

// The order must match the members of JsonMapping: handles, write, read.
JsonMapping state_graph_json_mapping() { return {handles, write, read}; }

}  // namespace vrx::cli
