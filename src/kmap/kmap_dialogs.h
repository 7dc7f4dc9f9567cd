#pragma once
// The Karnaugh-map window's dialogs as values: 110 "INPUT KARNAUGH MAP FORMAT", 111
// "EQUATION OPTIONS:", 112 "PLOT MAP OPTIONS:", 113 "Clear Options:" and 114 "Tutorial
// Options". The desktop dialogs fill these; vrx-cli and the tests use them directly.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "input/names.h"
#include "kmap/kmap_layout.h"
#include "minimize/simplify_options.h"

namespace vrx {

// Dialog 110. "Use Current Names" (1810) is never enabled.
struct KMapFormatValues {
    int variables = 4;           // edit 1804, 3 to 5
    bool enter_names = false;    // 1809 "Enter Names" (else 1808 "Use Default Names")
    bool diagonal = true;        // 1816 "Diagonal" (else 1817 "Mirror Imaged"); 5 variables only

    KMapLayout layout() const { return KMapLayout(variables, diagonal ? MapForm::Diagonal : MapForm::MirrorImaged); }
    friend bool operator==(const KMapFormatValues&, const KMapFormatValues&) = default;
};

// The message that keeps dialog 110 open when the number of variables is out of range.
std::optional<std::string> kmap_format_error(const KMapFormatValues& values);

// Dialog 111: the form of the derived equation (2003 Sum-of-Products, 2004 Product-of-Sums).
struct EquationOptionsValues {
    EquationForm form = EquationForm::SumOfProducts;
};

// Dialog 112.
enum class PlotOption { EraseAll = 2403, KeepDontCares = 2404 };
inline constexpr std::string_view kPlotEraseAllText = "Plotting map will erase all the old map entries";
inline constexpr std::string_view kPlotKeepXText = "Plotting map will erase all the old map entries except X's";

// Dialog 113.
enum class ClearOption { Loops = 1903, Equations = 1904, NewMap = 1905, ReadFromFile = 1906 };

// Dialog 114.
enum class TutorialInput { EachTerm = 1, AllAtOnce = 2 };
inline constexpr std::string_view kEachTermText = "Type in each term after looping it.";
inline constexpr std::string_view kAllAtOnceText =
    "Type in all essential prime implicants at once, and type in all remaining prime implicants at once.";
struct TutorialOptions {
    EquationForm form = EquationForm::SumOfProducts;  // 2108, 2109
    TutorialInput input = TutorialInput::EachTerm;    // 2116, 2117
    friend bool operator==(const TutorialOptions&, const TutorialOptions&) = default;
};

// The palette of the map window, top to bottom; the tool is the row's index.
enum class KMapTool { PlotOnes = 0, PlotZeros, PlotXs, Loop, FillZeros, FillOnes, Clear, Text };
inline constexpr std::array<std::string_view, 8> kKMapToolTexts{
    "Plot 1's", "Plot 0's", "Plot X's", "Loop", "Fill 0's", "Fill 1's", "Clear", "Text"};

}  // namespace vrx
