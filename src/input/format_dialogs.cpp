#include "input/format_dialogs.h"

#include <array>

#include "base/range_message.h"
#include "input/names.h"

namespace vrx {

namespace {

constexpr std::string_view kDefaultNamesText = "Use Default Names (Do Not Enter)";
constexpr std::string_view kEnterNamesText = "Enter Names";
constexpr std::string_view kCurrentNamesText = "Use Current Names";

constexpr std::array<RadioChoice, 3> kTermsNames{{{208, kDefaultNamesText, '0'},
                                                  {209, kEnterNamesText, '1'},
                                                  {210, kCurrentNamesText, '2'}}};
constexpr std::array<RadioChoice, 4> kTermsFormats{{{212, "Dec", format_code::Decimal},
                                                    {213, "Binary (0,1,-1)", format_code::Binary},
                                                    {214, "Hexadecimal", format_code::Hexadecimal},
                                                    {215, "Octal", format_code::Octal}}};

constexpr std::array<RadioChoice, 3> kEquationsNames{{{308, kDefaultNamesText, '0'},
                                                      {309, kEnterNamesText, '1'},
                                                      {310, kCurrentNamesText, '2'}}};
constexpr std::array<RadioChoice, 2> kEquationsForms{{{316, "Sum-of-Products Form", '0'},
                                                      {317, "Product-of-Sums Form", '1'}}};

constexpr std::array<RadioChoice, 3> kTableNames{{{408, kDefaultNamesText, '0'},
                                                  {409, kEnterNamesText, '1'},
                                                  {410, kCurrentNamesText, '2'}}};
constexpr std::array<RadioChoice, 5> kTableInputs{{{416, "Straight Binary Order (Auto Entry Mode)", format_code::StraightBinary},
                                                   {412, "Decimal", format_code::Decimal},
                                                   {413, "Binary (0,1,-)", format_code::Binary},
                                                   {414, "Hexadecimal", format_code::Hexadecimal},
                                                   {415, "Octal", format_code::Octal}}};
constexpr std::array<RadioChoice, 4> kTableOutputs{{{417, "Decimal", format_code::Decimal},
                                                    {418, "Binary (0,1,-)", format_code::Binary},
                                                    {419, "Hexadecimal", format_code::Hexadecimal},
                                                    {420, "Octal", format_code::Octal}}};
constexpr std::array<RadioChoice, 3> kTableRest{{{421, "0-Terms", remaining_rows::ZeroTerms},
                                                 {422, "1-Terms", remaining_rows::OneTerms},
                                                 {423, "X-Terms", remaining_rows::DontCares}}};

const FormatDialogLayout kTermsLayout{104, 204, 206, {{}, kTermsNames}, {{}, kTermsFormats}, {}, {}};
const FormatDialogLayout kEquationsLayout{105, 304, 306, {{}, kEquationsNames}, {{}, kEquationsForms}, {}, {}};
const FormatDialogLayout kTableLayout{106,
                                      404,
                                      406,
                                      {{}, kTableNames},
                                      {"Format for Input Combinations:", kTableInputs},
                                      {"Format for Output Combinations:", kTableOutputs},
                                      {"Output Value for Remaining Rows:", kTableRest}};

bool in_range(int count) { return count >= kMinCount && count <= kMaxCount; }

}  // namespace

const FormatDialogLayout& format_dialog_layout(FormatDialogKind dialog) {
    switch (dialog) {
        case FormatDialogKind::Equations: return kEquationsLayout;
        case FormatDialogKind::Table: return kTableLayout;
        case FormatDialogKind::Terms: break;
    }
    return kTermsLayout;
}

std::string_view format_dialog_title(const FormatDialogValues& values) {
    switch (values.dialog) {
        case FormatDialogKind::Equations: return "INPUT EQUATIONS FORMAT";
        case FormatDialogKind::Table: return values.pla ? "INPUT PLA TABLE FORMAT" : "INPUT TRUTH TABLE FORMAT";
        case FormatDialogKind::Terms: break;
    }
    return "INPUT TERMS FORMAT";
}

bool table_fields_enabled(const FormatDialogValues& values) {
    return values.dialog == FormatDialogKind::Table && !values.pla;
}

FormatDialogValues new_format_dialog(FormatDialogKind dialog, bool pla) {
    FormatDialogValues values;
    values.dialog = dialog;
    values.pla = dialog == FormatDialogKind::Table && pla;
    if (dialog == FormatDialogKind::Table)
        values.format = values.pla ? format_code::Binary : format_code::StraightBinary;
    return values;
}

FormatDialogValues format_dialog_from_window(FormatDialogKind dialog, const InputParams& params,
                                             const TableSettings* table) {
    FormatDialogValues values;
    values.dialog = dialog;
    values.from_window = true;
    values.variables = params.variables;
    values.functions = params.functions;
    values.names = static_cast<NamesChoice>(params.names);
    values.format = params.format;
    if (dialog == FormatDialogKind::Table && table) {
        values.pla = table->kind == TableKind::Pla;
        values.output_format = table->output_format;
        values.rest = table->rest;
    }
    return values;
}

std::optional<std::string> format_dialog_range_error(const FormatDialogValues& values) {
    if (in_range(values.variables) && in_range(values.functions)) return std::nullopt;
    return integer_range_message(kMinCount, kMaxCount);
}

CNames names_for_new_document(const FormatDialogValues& values) { return CNames(values.variables, values.functions, 0); }

FormatApplied apply_format_dialog(const FormatDialogValues& values, int document_kind, InputParams& params,
                                  TableSettings* table, CNames& names, const std::function<bool(CNames&)>& edit_names) {
    bool counts_changed = false;
    if (values.from_window) {
        if (values.variables != params.variables) {
            names.resize_names(names_list::Variables, values.variables);
            counts_changed = true;
        }
        if (values.functions != params.functions) {
            names.resize_names(names_list::Functions, values.functions);
            counts_changed = true;
        }
    }

    params.variables = static_cast<std::uint8_t>(values.variables);
    params.functions = static_cast<std::uint8_t>(values.functions);
    params.names = static_cast<char>(values.names);
    params.format = values.format;
    if (values.dialog == FormatDialogKind::Table && table) {
        table->kind = values.pla ? TableKind::Pla : TableKind::Truth;
        table->output_format = values.output_format;
        table->rest = values.rest;
    }

    switch (values.names) {
        case NamesChoice::UseDefault:
            names.set_default_names(document_kind, names_list::Variables, values.variables);
            names.set_default_names(document_kind, names_list::Functions, values.functions);
            return {true, true};
        case NamesChoice::Enter:
            if (edit_names && edit_names(names)) return {true, true};
            return {counts_changed, counts_changed};
        case NamesChoice::UseCurrent: break;
    }
    return {true, counts_changed};
}

}  // namespace vrx
