#pragma once
// CJedec: fits the recorded equations into a 22V10 and computes its fuse map.
//
// The object lives from Make Jedec File until its results window closes. The placement
// records and fuse rows exist only while the map is made; the pin names, the options and
// the results flag stay for the download.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pal/device.h"
#include "pal/recorded_equations.h"

namespace vrx {

class Prompter;

// The asynchronous reset and synchronous preset settings (mode codes 0, 1, 2).
enum class ControlMode { None = 0, ActiveLow = 1, ActiveHigh = 2 };

// The form of the JEDEC text: the PAL map, or the GAL22V10 map that GAL programmers take.
enum class JedecDevice { Pal22V10, Gal22V10 };

struct JedecOptions {
    bool automatic = true;  // mode 1 automatic, 0 manual
    bool clocked = false;
    ControlMode reset = ControlMode::ActiveLow;
    ControlMode preset = ControlMode::None;
    JedecDevice device = JedecDevice::Pal22V10;

    friend bool operator==(const JedecOptions&, const JedecOptions&) = default;
};

// Type codes 0, 1, 2 of an OLMC record; Unused when the OLMC has no record.
enum class OlmcType { Unused = -1, Input = 0, Combinatorial = 1, Registered = 2 };

struct Olmc {
    OlmcType type = OlmcType::Unused;
    int firstRow = 0;
    int column = 0;     // feedback column of the pin
    int equation = -1;  // slot of the recorded equations
    std::vector<ChartTerm> terms;

    bool is_output() const { return type == OlmcType::Combinatorial || type == OlmcType::Registered; }
};

struct InputPlacement {
    int pin = 0;
    int column = 0;
};

class CJedec {
public:
    explicit CJedec(RecordedEquations equations);

    const RecordedEquations& equations() const { return equations_; }
    const JedecOptions& options() const { return options_; }
    void set_options(const JedecOptions& options) { options_ = options; }

    // Pin names, pin p at index p - 1.
    const PinNames& pin_names() const { return pins_; }
    const std::string& pin_name(int pin) const { return pins_[static_cast<std::size_t>(pin - 1)]; }
    void set_pin_names(const PinNames& names) { pins_ = names; }

    const Olmc& olmc(int index) const { return olmcs_[static_cast<std::size_t>(index)]; }
    const std::optional<InputPlacement>& input(int variable) const { return inputs_[static_cast<std::size_t>(variable)]; }
    const std::optional<std::string>& row(int index) const { return rows_[static_cast<std::size_t>(index)]; }
    std::uint32_t checksum() const { return checksum_; }
    bool has_results() const { return hasResults_; }
    void set_has_results(bool value) { hasResults_ = value; }

    // Checks that the equations fit the device and name every pin once; shows the first failure.
    bool CheckEquations(Prompter& prompter) const;
    // The limits that the counts alone decide (outputs, inputs and outputs together), which
    // CheckEquations checks first: a caller may check them before an expensive simplification.
    static bool CheckEquationCounts(int inputs, int outputs, Prompter& prompter);
    // Looks the device and package up in the device table; shows the failure.
    bool FindPackage(std::string_view device, std::string_view package, Prompter& prompter);
    const PackageEntry* package() const { return package_; }

    // Forgets placement records and rows.
    void ClearNodes();
    // The package's pin names with the clock, reset and preset pins named for the options.
    void name_control_pins();

    bool FitAuto(Prompter& prompter);
    bool PlaceOutputs(Prompter& prompter);
    bool PlaceOutput(int equation, int size);
    bool PlaceInputs(Prompter& prompter);
    // The lowest free I/O pin, now used as input; none when every OLMC is taken.
    std::optional<int> TakeFreeOlmc();
    void SetupOutput(OlmcType type, int equation, int slot, int pin);
    // Places input variable `variable` on `pin`.
    void place_input(int variable, int pin);

    bool BuildTermRows(Prompter& prompter);
    bool BuildRows(const std::vector<ChartTerm>& terms, int firstRow);
    void BuildConfigRow();
    void FillUnusedRows();
    void ComputeChecksum();
    void FreeNodes();

    // Appends the JEDEC text and the pin picture to out (CR LF line ends).
    void WriteJedec(std::string& out, std::string_view title) const;
    // The GAL22V10 form (gal_jedec.cpp): the same rows, then the user signature row.
    void WriteGalJedec(std::string& out, std::string_view title) const;
    void WritePinList(std::string& out) const;

    // Term count of slot `equation` (0 when the slot is empty).
    int term_count(int equation) const;
    // Whether an input pin is reserved by the options (clock, reset, preset).
    bool is_control_pin(int pin) const;

private:
    std::string& NewFuseRow(int row);
    // The column of the true literal of a term variable and whether the pair is inverted
    // (registered feedback); none when the variable has no place in the array.
    std::optional<std::pair<int, bool>> variable_column(int variable) const;

    RecordedEquations equations_;
    JedecOptions options_;
    PinNames pins_;
    const PackageEntry* package_ = nullptr;
    std::array<Olmc, kOlmcCount> olmcs_;
    std::vector<std::optional<InputPlacement>> inputs_;
    std::array<std::optional<std::string>, kConfigRow + 1> rows_;
    std::uint32_t checksum_ = 0;
    bool hasResults_ = false;
};

// The results window title: the input window's title up to its first '.', then "_J".
std::string jedec_results_title(std::string_view inputTitle);

// The title as the design field of the fuse map: a '*' would end the field early and STX or
// ETX would end the transfer, so each becomes '_'.
std::string jedec_design_field(std::string_view title);

}  // namespace vrx
