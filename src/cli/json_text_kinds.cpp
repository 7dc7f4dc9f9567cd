// The JSON of the text kinds (Terms, Equations, Truth Table, PLA Table) and of state tables:
// the window's parameter bytes, its names, the body text and the view's own fields.

#include <type_traits>

#include "cli/input_file.h"
#include "cli/json_document.h"
#include "input/names.h"
#include "sequential/state_table.h"

namespace vrx::cli {

namespace {

bool handles(DocKind kind) { return is_text_input_kind(kind); }

// With crlf the text passes through unchanged. Otherwise every carriage return is dropped, not
// just those before a line feed: "a\r\nb" becomes "a\nb", and a lone one disappears too.
std::string line_ends(std::string_view text, bool crlf) {
    std::string out;
    for (char ch : text)
        if (crlf || ch != '\r') out += ch;
    return out;
}

// The branches are chosen at compile time for each payload type, since the members they use exist
// only in some of them. A payload that matches neither branch gives an empty object, not null.
Json own_fields(const VlxPayload& payload) {
    return std::visit(
        [](const auto& p) {
            Json fields = Json::object();
            using Payload = std::decay_t<decltype(p)>;
            if constexpr (std::is_base_of_v<TableFields, Payload>) {
                // Codes are characters and go out as one-character strings, the form in which
                // code_member takes them back.
                fields["outputFormat"] = std::string(1, p.output_format);
                fields["remainingRows"] = std::string(1, p.remaining_rows);
                fields["stateVariables"] = p.state_vars;
            }
            if constexpr (std::is_same_v<StateTablePayload, Payload>) {
                // The password is never shown, not even scrambled.
                fields["columns"] = p.columnCount;
                fields["nameLength"] = p.nameLength;
                // Only Moore is tested for, so any other stored value is written as "Mealy".
                fields["machineType"] = p.machineType == machine_type::Moore ? "Moore" : "Mealy";
                fields["headingMode"] = std::string(1, p.headingMode);
                Json headings = Json::array();
                // Values and masks are two parallel lists joined into pairs. The loop ends with
                // the shorter one, so four values and three masks give three headings and no read
                // past the end.
                for (std::size_t c = 0; c < p.headingValues.size() && c < p.headingMasks.size(); ++c) {
                    headings.push_back({{"value", p.headingValues[c]}, {"care", p.headingMasks[c]}});
                }
                fields["headings"] = headings;
                fields["stateVariables"] = p.stateVarCount;
                fields["defaultAssignment"] = std::string(1, p.defaultAssignment);
                fields["stateCodes"] = p.stateCodes;
                fields["stateVarNamesMode"] = std::string(1, p.stateVarNamesMode);
                fields["stateVarNames"] = utf8_list(p.stateVarNames);
                fields["assignmentShown"] = p.assignmentShown != 0;
                fields["formatted"] = p.formatted != 0;
                // A protected table can be written as JSON, but read_state_table_fields refuses
                // the result while this member is true.
                fields["protected"] = p.isProtected != 0;
            }
            return fields;
        },
        payload);
}

void write(const VlxDocument& doc, bool crlf, Json& json) {
    // Default names are not stored: the document shows the defaults for its counts.
    std::vector<std::string> inputs = doc.names.inputs;
    std::vector<std::string> functions = doc.names.functions;
    if (doc.params.names == names_code::Default) {
        CNames defaults(doc.params.variables, doc.params.functions, 0);
        inputs = defaults.names(names_list::Variables);
        functions = defaults.names(names_list::Functions);
    }
    json["parameters"] = {{"functions", doc.params.functions},
                          {"variables", doc.params.variables},
                          {"format", std::string(1, doc.params.format)},
                          {"names", std::string(1, doc.params.names)}};
    json["names"] = {{"inputs", utf8_list(inputs)}, {"functions", utf8_list(functions)}};
    const std::string* body = body_text(doc);
    // The body is null for a payload that has no body text, which differs from an empty string for
    // a body with nothing in it. Line ends are settled before the conversion to UTF-8.
    json["body"] = body ? Json(utf8_text(line_ends(*body, crlf))) : Json();
    json["fields"] = own_fields(doc.payload);
}

// Each string of digits lists the characters accepted for that code, so a new code must be added
// here before JSON holding it can be read.
void read_table_fields(const Json& f, TableFields& p) {
    p.output_format = code_member(f, "outputFormat", "0123", "fields");
    p.remaining_rows = code_member(f, "remainingRows", "012", "fields");
    p.state_vars = static_cast<std::uint16_t>(integer_member(f, "stateVariables", 0, 32, "fields"));
}

// Headings, masks and state codes are appended, so the payload must arrive with those lists empty;
// otherwise the old entries would stay in front of the new ones.
void read_state_table_fields(const Json& f, StateTablePayload& p) {
    // This test comes first, so a protected table is refused before any field of the payload is
    // changed.
    if (bool_member(f, "protected", "fields"))
        throw JsonError("fields.protected: a protected state table is made with new --password, not from JSON");
    p.columnCount = static_cast<std::uint8_t>(integer_member(f, "columns", 1, kMaxColumns, "fields"));
    p.nameLength = static_cast<std::uint8_t>(integer_member(f, "nameLength", 1, kMaxNameLength, "fields"));
    p.machineType = choice_member(f, "machineType", "Mealy", machine_type::Mealy, "Moore", machine_type::Moore, "fields");
    p.headingMode = code_member(f, "headingMode", "012", "fields");
    const Json& headings = array_member(f, "headings", "fields");
    for (std::size_t i = 0; i < headings.size(); ++i) {
        const std::string where = path("fields.headings", i);
        // Value and mask are added in the same pass, which keeps the two lists equal in length.
        // The range is that of a full 32-bit word, 0 to 4294967295, so the cast loses no bits.
        p.headingValues.push_back(static_cast<std::uint32_t>(integer_member(headings[i], "value", 0, 0xFFFFFFFF, where)));
        p.headingMasks.push_back(static_cast<std::uint32_t>(integer_member(headings[i], "care", 0, 0xFFFFFFFF, where)));
    }
    p.stateVarCount = static_cast<std::uint16_t>(integer_member(f, "stateVariables", 0, kMaxStateVariables, "fields"));
    p.defaultAssignment = code_member(f, "defaultAssignment", "012", "fields");
    const Json& codes = array_member(f, "stateCodes", "fields");
    for (std::size_t i = 0; i < codes.size(); ++i)
        p.stateCodes.push_back(static_cast<std::uint16_t>(integer_value(codes[i], 0, 0xFFFF, path("fields.stateCodes", i))));
    p.stateVarNamesMode = code_member(f, "stateVarNamesMode", "012", "fields");
    p.stateVarNames = text_list_member(f, "stateVarNames", "fields");
    p.assignmentShown = bool_member(f, "assignmentShown", "fields") ? 1 : 0;
    p.formatted = bool_member(f, "formatted", "fields") ? 1 : 0;
}

// The document must already hold the payload of the right kind, because the visit below fills
// whichever one it finds and doesn't choose it. The parameters are read first, as the names code
// decides whether the names are read at all.
void read(const Json& json, VlxDocument& doc) {
    const Json& params = object_member(json, "parameters", "");
    doc.params.functions = static_cast<std::uint8_t>(integer_member(params, "functions", 0, 255, "parameters"));
    doc.params.variables = static_cast<std::uint8_t>(integer_member(params, "variables", 0, 255, "parameters"));
    doc.params.format = code_member(params, "format", "01234", "parameters");
    doc.params.names = code_member(params, "names", "012", "parameters");
    // With default names the "names" object is not even looked at. The writer still lists the
    // defaults there, so editing them in the JSON has no effect unless the names code is changed
    // as well.
    if (doc.params.names != names_code::Default) {
        const Json& names = object_member(json, "names", "");
        doc.names = {text_list_member(names, "inputs", "names"), text_list_member(names, "functions", "names")};
    }
    const Json& fields = object_member(json, "fields", "");
    std::visit(
        [&](auto& p) {
            using Payload = std::decay_t<decltype(p)>;
            if constexpr (std::is_base_of_v<TableFields, Payload>) read_table_fields(fields, p);
            if constexpr (std::is_same_v<StateTablePayload, Payload>) read_state_table_fields(fields, p);
        },
        doc.payload);
    // The counterpart of line_ends: the JSON may hold bare line feeds, so line ends are put into
    // CRLF form before the text is stored. For a payload without a body, the "body" member is not
    // read.
    if (std::string* body = body_text(doc)) *body = crlf_line_ends(text_member(json, "body", ""));
}

}  // namespace

JsonMapping text_kinds_json_mapping() { return {handles, write, read}; }

}  // namespace vrx::cli
