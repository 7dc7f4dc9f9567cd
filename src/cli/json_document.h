#pragma once
// The JSON form of documents: what `dump` prints and `new --from-json` reads back, the same
// schema both ways (docs/json.md). The common keys (kind, kindCode, versionCode, ownerText) are
// handled here; parameters, names, body and fields by one mapping per kind family, each in its
// own file (json_text_kinds.cpp, json_graph.cpp, ...) and listed once in json_document.cpp.
//
// Reading checks every value's type and range and answers the first fault as a JsonError; a
// document read from JSON is also written and read back as a file, so that it opens.

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/vlx_document.h"
#include "graph/geometry.h"

namespace vrx::cli {

using Json = nlohmann::ordered_json;

// A fault of the JSON: what it is and where ("states[2].arcs[0].to must be ...").
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct JsonMapping {
    bool (*handles)(DocKind kind);
    // Adds "parameters", "names", "body" and "fields" to the common keys.
    void (*write)(const VlxDocument& doc, bool crlf, Json& json);
    // Fills a new document of the kind from the same keys.
    void (*read)(const Json& json, VlxDocument& doc);
};

// The mapping of each kind family (defined in its json_*.cpp).
JsonMapping text_kinds_json_mapping();
JsonMapping state_graph_json_mapping();
JsonMapping sm_chart_json_mapping();
JsonMapping kmap_json_mapping();

Json document_to_json(const VlxDocument& doc, bool crlf);

// The document the JSON describes, or the message saying what is wrong with it.
struct JsonDocument {
    std::optional<VlxDocument> document;
    std::string error;
};
JsonDocument document_from_json(std::string_view utf8);

// ---- helpers of the mapping files. `where` names the value in messages.

// Document texts are Latin-1, JSON strings UTF-8.
std::string utf8_text(std::string_view latin1);
Json utf8_list(const std::vector<std::string>& latin1);
Json rect_json(const Rect& rect);

const Json& member(const Json& object, std::string_view key, std::string_view where);
const Json& object_member(const Json& object, std::string_view key, std::string_view where);
const Json& array_member(const Json& object, std::string_view key, std::string_view where);
std::string text_value(const Json& value, const std::string& where);
std::string text_member(const Json& object, std::string_view key, std::string_view where);
std::vector<std::string> text_list_member(const Json& object, std::string_view key, std::string_view where);
// An integer in [low, high].
std::int64_t integer_value(const Json& value, std::int64_t low, std::int64_t high, const std::string& where);
std::int64_t integer_member(const Json& object, std::string_view key, std::int64_t low, std::int64_t high,
                            std::string_view where);
bool bool_member(const Json& object, std::string_view key, std::string_view where);
// A one-character code among the allowed characters ("0" to "3", ...).
char code_member(const Json& object, std::string_view key, std::string_view allowed, std::string_view where);
// One of two words, answering the code given for it.
char choice_member(const Json& object, std::string_view key, std::string_view first, char firstCode,
                   std::string_view second, char secondCode, std::string_view where);
Rect rect_value(const Json& value, const std::string& where);
Point point_value(const Json& value, const std::string& where);

std::string path(std::string_view where, std::string_view key);
std::string path(std::string_view where, std::size_t index);

}  // namespace vrx::cli
