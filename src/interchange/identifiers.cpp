/*
 * Turns free-text names into identifiers that Verilog or BLIF accepts, and quotes the original
 * text for use in comments. A rule set supplies the character test, the keywords and the repair
 * characters; IdentifierSpace applies them in legal_form, and claim then numbers the result until
 * it is not in taken_. Results depend on the order of claims, so a writer's own names must be
 * reserved before the first claim. renaming_comment afterwards pairs names with identifiers by
 * index.
 */
#include "interchange/identifiers.h"

#include <cctype>
#include <cstdio>

namespace vrx {

namespace {

// Explicit ranges keep the answer independent of the locale; a Latin-1 letter such as 0xE9 counts
// as no letter and gets replaced.
bool is_ascii_alpha(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
bool is_ascii_digit(char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

const IdentifierRules& verilog_rules() {
    // Built once and kept until the program ends, so the reference an IdentifierSpace holds to it
    // stays valid.
    static const IdentifierRules rules{
        [](char ch, bool first) {
            // Digits and '$' pass only after the first place: "a1" stands, "1a" does not.
            return is_ascii_alpha(ch) || ch == '_' || (!first && (is_ascii_digit(ch) || ch == '$'));
        },
        {"always", "and", "assign", "automatic", "begin", "buf", "bufif0", "bufif1", "case", "casex", "casez",
         "cell", "cmos", "config", "deassign", "default", "defparam", "design", "disable", "edge", "else", "end",
         "endcase", "endconfig", "endfunction", "endgenerate", "endmodule", "endprimitive", "endspecify",
         "endtable", "endtask", "event", "for", "force", "forever", "fork", "function", "generate", "genvar",
         "highz0", "highz1", "if", "ifnone", "incdir", "include", "initial", "inout", "input", "instance",
         "integer", "join", "large", "liblist", "library", "localparam", "macromodule", "medium", "module",
         "nand", "negedge", "nmos", "nor", "noshowcancelled", "not", "notif0", "notif1", "or", "output",
         "parameter", "pmos", "posedge", "primitive", "pull0", "pull1", "pulldown", "pullup",
         "pulsestyle_ondetect", "pulsestyle_onevent", "rcmos", "real", "realtime", "reg", "release", "repeat",
         "rnmos", "rpmos", "rtran", "rtranif0", "rtranif1", "scalared", "showcancelled", "signed", "small",
         "specify", "specparam", "strong0", "strong1", "supply0", "supply1", "table", "task", "time", "tran",
         "tranif0", "tranif1", "tri", "tri0", "tri1", "triand", "trior", "trireg", "unsigned", "use", "uwire",
         "vectored", "wait", "wand", "weak0", "weak1", "while", "wire", "wor", "xnor", "xor",
         // SystemVerilog keywords, so the file also reads as SystemVerilog
         "logic", "bit", "byte", "int", "shortint", "longint", "string", "class", "interface", "package",
         "program", "property", "sequence", "assert", "assume", "cover", "final", "import", "export", "type",
         "typedef", "enum", "struct", "union", "void", "return", "break", "continue", "do", "foreach", "chandle",
         "const", "context", "extends", "extern", "local", "new", "null", "packed", "priority", "protected",
         "pure", "rand", "randc", "ref", "static", "super", "this", "unique", "var", "virtual", "with", "alias",
         "bind", "bins", "clocking", "constraint", "covergroup", "dist", "expect", "first_match", "forkjoin",
         "iff", "inside", "intersect", "join_any", "join_none", "matches", "modport", "solve", "tagged",
         "throughout", "timeprecision", "timeunit", "wait_order", "wildcard", "within", "shortreal"},
        '_',
        "n_"};
    return rules;
}

const IdentifierRules& blif_rules() {
    static const IdentifierRules rules{
        [](char ch, bool first) {
            const auto byte = static_cast<unsigned char>(ch);
            if (byte <= 0x20 || byte >= 0x7F) return false;
            // In BLIF '#' starts a comment, '\' at a line's end continues the line and '=' ties
            // formal to actual names.
            if (ch == '#' || ch == '\\' || ch == '=') return false;
            // A leading '.' would read as a command such as .names; later dots do no harm.
            return !(first && ch == '.');
        },
        {},
        '_',
        "n_"};
    return rules;
}

std::string IdentifierSpace::legal_form(std::string_view name) const {
    std::string legal;
    // Each character is tested as if not first, so a leading digit survives here and the prefix
    // below repairs it: "2a b" becomes "2a_b", then "n_2a_b".
    for (char ch : name) legal += rules_.allowed(ch, false) ? ch : rules_.replacement;
    // The empty test must come first, as front() needs a character; an empty name becomes just the
    // prefix.
    if (legal.empty() || !rules_.allowed(legal.front(), true)) legal = rules_.prefix + legal;
    // Keywords match by exact case: "wire" becomes "n_wire", while "Wire" stands.
    if (rules_.reserved.count(legal) != 0) legal = rules_.prefix + legal;
    return legal;
}

std::string IdentifierSpace::claim(std::string_view name) {
    const std::string legal = legal_form(name);
    std::string identifier = legal;
    // Claiming "a b" and then "a_b" gives "a_b" and "a_b_2". Each candidate is looked up, so a
    // number that is already taken is skipped. Claiming the same name twice yields two
    // identifiers, so callers must keep the result instead of asking again.
    for (int number = 2; taken_.count(identifier) != 0; ++number) identifier = legal + "_" + std::to_string(number);
    taken_.insert(identifier);
    return identifier;
}

std::vector<std::string> IdentifierSpace::claim_all(const std::vector<std::string>& names) {
    std::vector<std::string> identifiers;
    identifiers.reserve(names.size());
    // An earlier name gets the plain spelling, a later clash the number; entry i of the result
    // belongs to names[i].
    for (const std::string& name : names) identifiers.push_back(claim(name));
    return identifiers;
}

std::string comment_text(std::string_view name) {
    std::string text = "\"";
    for (char ch : name) {
        // Without the unsigned step a negative char would be widened with its sign, and 0xE9 would
        // print as FFFFFFE9 instead of E9.
        const auto byte = static_cast<unsigned char>(ch);
        // Escaping '*' and '/' keeps a name from closing a block comment, and a line break becomes
        // \x0A, so the text stays on one line.
        if (byte >= 0x20 && byte < 0x7F && ch != '"' && ch != '\\' && ch != '*' && ch != '/') {
            text += ch;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            text += escaped;
        }
    }
    return text + "\"";
}

std::string renaming_comment(std::string_view lead, const std::vector<std::string>& names,
                             const std::vector<std::string>& identifiers) {
    std::string text;
    // Stops at the shorter list. With lead "// ", the name "a b" claimed as "a_b" gives the line
    // // a_b = "a b".
    for (std::size_t i = 0; i < names.size() && i < identifiers.size(); ++i)
        if (names[i] != identifiers[i])
            text += std::string(lead) + identifiers[i] + " = " + comment_text(names[i]) + "\n";
    return text;
}

}  // namespace vrx
