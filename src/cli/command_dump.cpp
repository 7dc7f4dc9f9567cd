#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/vrx_doc.h"
#include "cli/cli.h"
#include "cli/document_source.h"
#include "cli/latin1_text.h"
#include "cli/state_table_source.h"
#include "input/names.h"

namespace vrx::cli {

namespace {

using nlohmann::ordered_json;

// Document texts are 8-bit (Latin-1); JSON strings are UTF-8.
std::string utf8(std::string_view latin1) { return latin1_to_utf8(latin1); }

ordered_json utf8_list(const std::vector<std::string>& texts) {
    ordered_json list = ordered_json::array();
    for (const auto& text : texts) list.push_back(utf8(text));
    return list;
}

std::string line_ends(std::string_view text, bool crlf) {
    std::string out;
    for (char ch : text)
        if (crlf || ch != '\r') out += ch;
    return out;
}

// The fields a kind stores besides its parameters, names and text.
ordered_json own_fields(const VlxPayload& payload) {
    return std::visit(
        [](const auto& p) {
            ordered_json fields = ordered_json::object();
            if constexpr (std::is_base_of_v<TableFields, std::decay_t<decltype(p)>>) {
                fields["outputFormat"] = std::string(1, p.output_format);
                fields["remainingRows"] = std::string(1, p.remaining_rows);
                fields["stateVariables"] = p.state_vars;
            }
            if constexpr (std::is_same_v<StateTablePayload, std::decay_t<decltype(p)>>) {
                // The password is never shown, not even scrambled.
                fields["columns"] = p.columnCount;
                fields["nameLength"] = p.nameLength;
                fields["machineType"] = p.machineType == machine_type::Moore ? "Moore" : "Mealy";
                fields["headingMode"] = std::string(1, p.headingMode);
                ordered_json headings = ordered_json::array();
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
                fields["protected"] = p.isProtected != 0;
            }
            return fields;
        },
        payload);
}

ordered_json to_json(const VlxDocument& doc, bool crlf) {
    // Default names are not stored: the document shows the defaults for its counts.
    std::vector<std::string> inputs = doc.names.inputs;
    std::vector<std::string> functions = doc.names.functions;
    if (doc.params.names == names_code::Default) {
        CNames defaults(doc.params.variables, doc.params.functions, 0);
        inputs = defaults.names(names_list::Variables);
        functions = defaults.names(names_list::Functions);
    }
    ordered_json json;
    json["kind"] = std::string(kind_name(doc.kind()));
    json["kindCode"] = kind_code(doc.kind());
    json["versionCode"] = doc.versionCode;
    json["ownerText"] = utf8(doc.ownerText);
    json["parameters"] = {{"functions", doc.params.functions},
                          {"variables", doc.params.variables},
                          {"format", std::string(1, doc.params.format)},
                          {"names", std::string(1, doc.params.names)}};
    json["names"] = {{"inputs", utf8_list(inputs)}, {"functions", utf8_list(functions)}};
    const std::string* body = body_text(doc);
    json["body"] = body ? ordered_json(utf8(line_ends(*body, crlf))) : ordered_json();
    json["fields"] = own_fields(doc.payload);
    return json;
}

}  // namespace

int run_dump(Context& context) {
    const auto& args = context.options.positional();
    if (args.size() != 1) return context.usage_error("dump takes one FILE");
    const std::string& path = args.front();
    const bool crlf = context.options.has("crlf");

    LoadResult loaded = load_input(context, path);
    if (!loaded.document) return loaded.status;
    std::optional<VlxDocument>& doc = loaded.document;
    if (auto* table = std::get_if<StateTablePayload>(&doc->payload); table && table->isProtected) {
        // A protected table shows its text once the password is right.
        std::optional<CState> opened = open_state_table(*doc, context.options, context.prompter);
        if (!opened) return kRefused;
        table->text = opened->text;
    }
    context.out << to_json(*doc, crlf).dump(2) << '\n';
    return kSuccess;
}

}  // namespace vrx::cli
