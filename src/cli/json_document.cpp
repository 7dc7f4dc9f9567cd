/*
 * Turns a document into JSON and JSON back into a document, with the checked readers that the
 * mappings of the separate kinds share. Both directions handle the common keys here and hand the
 * rest to the mapping that accepts the kind. On reading, kindCode comes first, since it selects
 * both the new document and the mapping that fills it. The filled document then goes through
 * write_vlx and read_vlx, and the copy read back is the one returned. The readers throw JsonError
 * with the path of the value at fault, which document_from_json turns into its error text.
 */
#include "cli/json_document.h"

#include <array>
#include <limits>

#include "cli/latin1_text.h"

namespace vrx::cli {

namespace {

// Built on first use and constant from then on, so the pointers mapping_for hands out stay valid.
const std::vector<JsonMapping>& mappings() {
    static const std::vector<JsonMapping> all{text_kinds_json_mapping(), state_graph_json_mapping(),
                                              sm_chart_json_mapping(), kmap_json_mapping()};
    return all;
}

// The first mapping that accepts the kind wins. On null the writer leaves just the common keys,
// while the reader refuses the document.
const JsonMapping* mapping_for(DocKind kind) {
    for (const JsonMapping& m : mappings())
        if (m.handles(kind)) return &m;
    return nullptr;
}

std::string type_name(const Json& value) { return value.type_name(); }

}  // namespace

// An empty `where` is the top level, so the key stands alone: "kind", but "parameters.inputs" one
// level down.
std::string path(std::string_view where, std::string_view key) {
    return where.empty() ? std::string(key) : std::string(where) + "." + std::string(key);
}

std::string path(std::string_view where, std::size_t index) {
    return std::string(where) + "[" + std::to_string(index) + "]";
}

std::string utf8_text(std::string_view latin1) { return latin1_to_utf8(latin1); }

Json utf8_list(const std::vector<std::string>& latin1) {
    // Starts as an array so that an empty list gives [] and not null, which array_member would
    // refuse.
    Json list = Json::array();
    for (const auto& text : latin1) list.push_back(utf8_text(text));
    return list;
}

Json rect_json(const Rect& r) { return Json::array({r.left, r.top, r.right, r.bottom}); }

// The reference points into `object`, which must outlive it. The type is tested first because find
// on a non-object just answers end(), and the message would then call the key missing.
const Json& member(const Json& object, std::string_view key, std::string_view where) {
    if (!object.is_object()) throw JsonError((where.empty() ? std::string("the document") : std::string(where)) + " must be an object");
    auto it = object.find(key);
    if (it == object.end()) throw JsonError(path(where, key) + " is missing");
    return *it;
}

const Json& object_member(const Json& object, std::string_view key, std::string_view where) {
    const Json& value = member(object, key, where);
    if (!value.is_object()) throw JsonError(path(where, key) + " must be an object, not " + type_name(value));
    return value;
}

const Json& array_member(const Json& object, std::string_view key, std::string_view where) {
    const Json& value = member(object, key, where);
    if (!value.is_array()) throw JsonError(path(where, key) + " must be an array, not " + type_name(value));
    return value;
}

std::string text_value(const Json& value, const std::string& where) {
    if (!value.is_string()) throw JsonError(where + " must be a string, not " + type_name(value));
    std::optional<std::string> latin1 = utf8_to_latin1(value.get_ref<const std::string&>());
    if (!latin1) throw JsonError(where + " holds a character beyond U+00FF, which a document cannot hold");
    return *latin1;
}

std::string text_member(const Json& object, std::string_view key, std::string_view where) {
    return text_value(member(object, key, where), path(where, key));
}

std::vector<std::string> text_list_member(const Json& object, std::string_view key, std::string_view where) {
    const Json& list = array_member(object, key, where);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < list.size(); ++i) texts.push_back(text_value(list[i], path(path(where, key), i)));
    return texts;
}

// The parser stores non-negative integers as unsigned and negative ones as signed, so each form
// has its own branch. A number with a fraction or exponent, even 3.0, is neither and is refused.
std::int64_t integer_value(const Json& value, std::int64_t low, std::int64_t high, const std::string& where) {
    const std::string range = " must be an integer from " + std::to_string(low) + " to " + std::to_string(high);
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        // Compared before the cast: 18446744073709551615 read as signed would turn into -1 and
        // could pass a range that starts below 0. A negative `high` is ruled out first, as its own
        // cast would make it huge.
        if (high >= 0 && v <= static_cast<std::uint64_t>(high) && static_cast<std::int64_t>(v) >= low)
            return static_cast<std::int64_t>(v);
        throw JsonError(where + range);
    }
    if (!value.is_number_integer()) throw JsonError(where + range);
    const auto v = value.get<std::int64_t>();
    if (v < low || v > high) throw JsonError(where + range);
    return v;
}

std::int64_t integer_member(const Json& object, std::string_view key, std::int64_t low, std::int64_t high,
                            std::string_view where) {
    return integer_value(member(object, key, where), low, high, path(where, key));
}

bool bool_member(const Json& object, std::string_view key, std::string_view where) {
    const Json& value = member(object, key, where);
    if (!value.is_boolean()) throw JsonError(path(where, key) + " must be true or false");
    return value.get<bool>();
}

char code_member(const Json& object, std::string_view key, std::string_view allowed, std::string_view where) {
    const std::string text = text_member(object, key, where);
    // The length test comes first, so text[0] exists when it is looked up. For allowed "012" the
    // message lists "0", "1", "2".
    if (text.size() != 1 || allowed.find(text[0]) == std::string_view::npos) {
        std::string choices;
        for (char c : allowed) choices += std::string(choices.empty() ? "" : ", ") + '"' + c + '"';
        throw JsonError(path(where, key) + " must be one of " + choices);
    }
    return text[0];
}

char choice_member(const Json& object, std::string_view key, std::string_view first, char firstCode,
                   std::string_view second, char secondCode, std::string_view where) {
    const std::string text = text_member(object, key, where);
    if (text == first) return firstCode;
    if (text == second) return secondCode;
    throw JsonError(path(where, key) + " must be \"" + std::string(first) + "\" or \"" + std::string(second) + "\"");
}

// Same order as rect_json writes. The range given to integer_value is that of 32 bits, so the
// narrowing cast loses nothing.
Rect rect_value(const Json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 4) throw JsonError(where + " must be [left, top, right, bottom]");
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    std::array<std::int32_t, 4> v{};
    for (std::size_t i = 0; i < 4; ++i) v[i] = static_cast<std::int32_t>(integer_value(value[i], lo, hi, path(where, i)));
    return {v[0], v[1], v[2], v[3]};
}

Point point_value(const Json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 2) throw JsonError(where + " must be [x, y]");
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return {static_cast<std::int32_t>(integer_value(value[0], lo, hi, path(where, 0))),
            static_cast<std::int32_t>(integer_value(value[1], lo, hi, path(where, 1)))};
}

Json document_to_json(const VlxDocument& doc, bool crlf) {
    Json json;
    json["kind"] = std::string(kind_name(doc.kind()));
    json["kindCode"] = kind_code(doc.kind());
    json["versionCode"] = doc.versionCode;
    json["ownerText"] = utf8_text(doc.ownerText);
    // The mapping adds its keys after the common ones, and ordered_json keeps that order in the
    // output.
    if (const JsonMapping* m = mapping_for(doc.kind())) m->write(doc, crlf, json);
    return json;
}

JsonDocument document_from_json(std::string_view utf8) {
    // With exceptions off, a syntax error gives a discarded value, not a throw, and is answered
    // before any key is read.
    const Json json = Json::parse(utf8, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return {std::nullopt, "the file is not JSON"};
    try {
        const std::int64_t code = integer_member(json, "kindCode", 1, 8, "");
        const std::optional<DocKind> kind = input_kind_from_code(static_cast<std::uint16_t>(code));
        std::optional<VlxDocument> doc = kind ? new_vlx_document(*kind) : std::nullopt;
        const JsonMapping* m = kind ? mapping_for(*kind) : nullptr;
        // A document exists only if the code gave a kind, so past this test `kind` can be
        // dereferenced.
        if (!doc || !m) return {std::nullopt, "documents of kind " + std::to_string(code) + " cannot be made from JSON yet"};
        // The word and the code must agree; a file changed in just one of them is refused rather
        // than read as the wrong kind.
        if (text_member(json, "kind", "") != kind_name(*kind))
            throw JsonError("kind must be \"" + std::string(kind_name(*kind)) + "\" for kindCode " + std::to_string(code));
        doc->versionCode = static_cast<std::uint16_t>(integer_member(json, "versionCode", 0, 0xFFFF, ""));
        doc->ownerText = text_member(json, "ownerText", "");
        m->read(json, *doc);

        // What the JSON describes must open as a file.
        VlxWriteResult written = write_vlx(*doc);
        if (!written.bytes) return {std::nullopt, written.error};
        VlxReadResult read = read_vlx(*written.bytes);
        if (!read.document) {
            // The reader's first line only says that the file is damaged; the detail follows.
            const std::size_t detail = read.error.find('\n');
            // Without a line break the whole message is kept.
            return {std::nullopt, "the JSON describes a document that cannot be opened: " +
                                      (detail == std::string::npos ? read.error : read.error.substr(detail + 1))};
        }
        // The document read back replaces the filled one, so the version code asked for in the
        // JSON is set on it again.
        read.document->versionCode = doc->versionCode;
        return {std::move(read.document), {}};
    } catch (const JsonError& e) {
        // Faults thrown at any depth, by a helper or by the mapping, end here, so a half-filled
        // document never leaves.
        return {std::nullopt, e.what()};
    }
}

}  // namespace vrx::cli
