#include "input/text_payloads.h"

namespace vrx {

namespace {

constexpr bool in_range(char c, char first, char last) { return c >= first && c <= last; }

// Counts and names code shared by the combinational kinds; the format code is the kind's own.
bool combinational_params_valid(const InputParams& p, char last_format) {
    return p.functions >= 1 && p.functions <= 32 && p.variables >= 1 && p.variables <= 32 &&
           in_range(p.names, names_code::Default, names_code::Current) &&
           in_range(p.format, format_code::Decimal, last_format);
}

}  // namespace

bool TermsPayload::params_valid(const InputParams& params) {
    return combinational_params_valid(params, format_code::Octal);
}
void TermsPayload::read(ArchiveReader& in, const InputParams&) { text = in.edit_text("Terms text"); }
void TermsPayload::write(ArchiveWriter& out) const { out.edit_text(text); }

bool EquationsPayload::params_valid(const InputParams& params) {
    return combinational_params_valid(params, '1');  // '0' sum-of-products, '1' product-of-sums
}
void EquationsPayload::read(ArchiveReader& in, const InputParams&) { text = in.edit_text("Equations text"); }
void EquationsPayload::write(ArchiveWriter& out) const { out.edit_text(text); }

bool TruthTablePayload::params_valid(const InputParams& params) {
    return combinational_params_valid(params, format_code::StraightBinary);
}
bool PlaTablePayload::params_valid(const InputParams& params) {
    return combinational_params_valid(params, format_code::StraightBinary);
}

void TableFields::read(ArchiveReader& in, const InputParams& params) {
    output_format = in.byte_char("output format code");
    remaining_rows = in.byte_char("remaining-rows code");
    state_vars = in.u16("number of state variables");
    if (in.ok() && !in_range(output_format, format_code::Decimal, format_code::Octal))
        in.fail("The table's output format code is not one of '0' to '3'.");
    if (in.ok() && !in_range(remaining_rows, remaining_rows::ZeroTerms, remaining_rows::DontCares))
        in.fail("The table's remaining-rows code is not one of '0' to '2'.");
    if (in.ok() && (state_vars > params.variables || state_vars > params.functions))
        in.fail("The table has more state variables than inputs or outputs.");
    text = in.edit_text("table text");
}

void TableFields::write(ArchiveWriter& out) const {
    out.byte_char(output_format);
    out.byte_char(remaining_rows);
    out.u16(state_vars);
    out.edit_text(text);
}

}  // namespace vrx
