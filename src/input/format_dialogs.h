#pragma once
// The format dialogs of the combinational kinds as values: 104 Terms, 105 Equations and 106
// Truth and PLA tables. A dialog starts with its defaults (Input command) or with a window's
// values (Change Parameters); applying it stores the counts, codes and names in the window.
// The Qt dialogs are built from the layouts below and fill a FormatDialogValues.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "input/input_params.h"
#include "input/table_language.h"

namespace vrx {

class CNames;

enum class FormatDialogKind { Terms = 104, Equations = 105, Table = 106 };

// The names radios: the names code is '0' + the radio's position.
enum class NamesChoice : char { UseDefault = '0', Enter = '1', UseCurrent = '2' };

struct RadioChoice {
    int id;                 // control id
    std::string_view text;
    char code;              // the code the radio stands for
};

struct RadioGroup {
    std::string_view caption;  // empty when the group has none
    std::span<const RadioChoice> choices;
};

struct FormatDialogLayout {
    int dialog_id;
    int variables_edit;
    int functions_edit;
    RadioGroup names;
    RadioGroup format;        // Terms: number format; Equations: form; tables: input format
    RadioGroup output_format; // tables only (empty otherwise)
    RadioGroup rest;          // tables only
};

inline constexpr int kMinCount = 1;
inline constexpr int kMaxCount = 32;

struct FormatDialogValues {
    FormatDialogKind dialog = FormatDialogKind::Terms;
    bool pla = false;          // dialog 106 for a PLA table: the table fields are disabled
    bool from_window = false;  // made by Change Parameters from an existing window
    int variables = 4;
    int functions = 1;
    NamesChoice names = NamesChoice::UseDefault;
    char format = format_code::Decimal;          // the window's format code
    char output_format = format_code::Binary;    // tables
    char rest = remaining_rows::ZeroTerms;       // tables

    friend bool operator==(const FormatDialogValues&, const FormatDialogValues&) = default;
};

const FormatDialogLayout& format_dialog_layout(FormatDialogKind dialog);
std::string_view format_dialog_title(const FormatDialogValues& values);
// Whether the table fields (input and output format, remaining rows) can be changed.
bool table_fields_enabled(const FormatDialogValues& values);

// The dialog of an Input command. New truth tables start in automatic entry mode with binary
// outputs and 0-terms; PLA tables use binary inputs, binary outputs and 0-terms.
FormatDialogValues new_format_dialog(FormatDialogKind dialog, bool pla = false);
// The dialog of Change Parameters, starting with the window's values (table: the table fields).
FormatDialogValues format_dialog_from_window(FormatDialogKind dialog, const InputParams& params,
                                             const TableSettings* table = nullptr);

// The platform's range message when a count lies outside 1 to 32 (the dialog stays open).
std::optional<std::string> format_dialog_range_error(const FormatDialogValues& values);

// The names of a new document, made with the dialog's counts before the dialog is applied.
CNames names_for_new_document(const FormatDialogValues& values);

struct FormatApplied {
    bool ok = true;              // false: "Enter Names" cancelled with no count changed
    bool rewrite_header = false; // the header lines must be rewritten and the window rearranged
    friend bool operator==(const FormatApplied&, const FormatApplied&) = default;
};

// Applies the dialog to a window's parameters, table fields (tables only) and names.
// edit_names runs the names dialog on the names and answers true on OK.
FormatApplied apply_format_dialog(const FormatDialogValues& values, int document_kind, InputParams& params,
                                  TableSettings* table, CNames& names, const std::function<bool(CNames&)>& edit_names);

}  // namespace vrx
