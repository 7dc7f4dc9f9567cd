// The fuse rows of CJedec: product terms, configuration, fill and checksum.

#include "base/prompter.h"
#include "pal/jedec.h"
#include "pal/pal_messages.h"

namespace vrx {

std::string& CJedec::NewFuseRow(int row) {
    auto& slot = rows_[static_cast<std::size_t>(row)];
    slot = std::string(kRowFuses, '1');
    return *slot;
}

std::optional<std::pair<int, bool>> CJedec::variable_column(int variable) const {
    const int n = equations_.inputs;
    // An input named like a registered function is that register's feedback.
    const std::optional<int> feedback = variable < n ? feedback_slot(equations_, variable) : std::nullopt;
    if (variable < n && !feedback) {
        const auto& placed = inputs_[static_cast<std::size_t>(variable)];
        if (!placed) return std::nullopt;
        return std::pair{placed->column, false};
    }
    // A state variable is the registered output holding its D equation; the register's
    // feedback arrives inverted, so the true sense is the second column of the pair.
    const int equation = feedback ? *feedback : variable - n;
    for (const Olmc& olmc : olmcs_)
        if (olmc.type == OlmcType::Registered && olmc.equation == equation) return std::pair{olmc.column, true};
    return std::nullopt;
}

bool CJedec::BuildRows(const std::vector<ChartTerm>& terms, int firstRow) {
    NewFuseRow(firstRow);  // output enable: no fuse connected, always enabled
    const int variables = equations_.variables();
    int row = firstRow;
    for (const ChartTerm& term : terms) {
        std::string& fuses = NewFuseRow(++row);
        for (int v = 0; v < variables; ++v) {
            const std::uint32_t bit = std::uint32_t{1} << (variables - 1 - v);
            if ((term.mask & bit) == 0) continue;
            const auto column = variable_column(v);
            if (!column) return false;
            const bool complemented = (term.data & bit) == 0;
            fuses[static_cast<std::size_t>(column->first + (complemented != column->second ? 1 : 0))] = '0';
        }
    }
    return true;
}

bool CJedec::BuildTermRows(Prompter& prompter) {
    for (const Olmc& olmc : olmcs_) {
        if (!olmc.is_output()) continue;
        if (!BuildRows(olmc.terms, olmc.firstRow)) {
            prompter.show(std::string(pal_msg::CannotBuildTerms));
            return false;
        }
    }
    const int resetColumn = pin_column(kResetPin);
    const int presetColumn = pin_column(kPresetPin);
    if (options_.reset != ControlMode::None)
        NewFuseRow(kResetRow)[static_cast<std::size_t>(resetColumn + (options_.reset == ControlMode::ActiveLow))] = '0';
    // Active high uses the true input of the preset pin, as the reset row does for its pin.
    if (options_.preset != ControlMode::None)
        NewFuseRow(kPresetRow)[static_cast<std::size_t>(presetColumn + (options_.preset == ControlMode::ActiveLow))] =
            '0';
    return true;
}

void CJedec::BuildConfigRow() {
    std::string config;
    for (int slot = kOlmcCount - 1; slot >= 0; --slot) {  // pin 23 down to pin 14
        const Olmc& olmc = olmcs_[static_cast<std::size_t>(slot)];
        if (olmc.is_output()) config += olmc.type == OlmcType::Registered ? "10" : "11";
        else config += "01";
    }
    rows_[kConfigRow] = std::move(config);
}

void CJedec::FillUnusedRows() {
    for (int row = 0; row < kArrayRows; ++row)
        if (!rows_[static_cast<std::size_t>(row)]) rows_[static_cast<std::size_t>(row)] = std::string(kRowFuses, '0');
    if (!rows_[kConfigRow]) BuildConfigRow();
}

void CJedec::ComputeChecksum() {
    std::uint32_t sum = 0;
    unsigned byte = 0;
    int bit = 0;
    for (int row = 0; row <= kConfigRow; ++row) {
        for (char fuse : rows_[static_cast<std::size_t>(row)].value_or(std::string{})) {
            if (fuse == '1') byte |= 1u << bit;
            if (++bit == 8) {
                sum += byte;
                byte = 0;
                bit = 0;
            }
        }
    }
    if (bit != 0) sum += byte;  // the last group holds fuses 5824..5827
    checksum_ = sum;
}

}  // namespace vrx
