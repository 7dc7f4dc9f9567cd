#pragma once
// Names of a document made legal in a file format that has its own rules for names.
//
// A document's names are free text to the file formats: they may hold blanks, operators, line
// breaks or a format's keywords. Each writer gives every name a legal identifier, renamed
// consistently (one identifier per name, no two alike, none equal to a name the writer keeps
// for itself), and lists the renamings in a comment; the original text is only ever written
// through comment_text, so nothing in a name can end a comment or start a new statement.

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vrx {

// The rules of one format's identifiers.
struct IdentifierRules {
    std::function<bool(char ch, bool first)> allowed;  // may ch stand at this place
    std::set<std::string, std::less<>> reserved;        // keywords, never used as identifiers
    char replacement = '_';                             // stands for a character not allowed
    std::string prefix = "n_";                          // put in front of a name that cannot begin as it does
};

// Verilog (IEEE 1364-2005) simple identifiers: [A-Za-z_][A-Za-z0-9_$]*, keywords reserved.
const IdentifierRules& verilog_rules();
// BLIF signal names: printable characters without blanks, '#', '\' and '=', not starting with '.'.
const IdentifierRules& blif_rules();

// Hands out identifiers within one file's name space.
class IdentifierSpace {
public:
    explicit IdentifierSpace(const IdentifierRules& rules) : rules_(rules) {}

    // Claims an identifier the writer itself needs (clk, reset, state ...) before any name.
    void reserve(const std::string& identifier) { taken_.insert(identifier); }

    // A legal identifier for name, unused so far: the name itself when it is legal and free,
    // else the name with its illegal characters replaced, then numbered until free.
    std::string claim(std::string_view name);

    // Each name of the list claimed in order.
    std::vector<std::string> claim_all(const std::vector<std::string>& names);

private:
    std::string legal_form(std::string_view name) const;

    const IdentifierRules& rules_;
    std::set<std::string, std::less<>> taken_;
};

// The name as a double-quoted text that is safe inside any comment: printable ASCII stands as
// it is; quote, backslash, '*' and '/' and every other byte are written as \xNN.
std::string comment_text(std::string_view name);

// Comment lines "<lead><identifier> = "<original>"" for each name that was renamed; empty when
// none was.
std::string renaming_comment(std::string_view lead, const std::vector<std::string>& names,
                             const std::vector<std::string>& identifiers);

}  // namespace vrx
