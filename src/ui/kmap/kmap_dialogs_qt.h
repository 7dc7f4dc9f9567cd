#pragma once
// The Karnaugh-map window's modal dialogs: 110 "INPUT KARNAUGH MAP FORMAT", 111 "EQUATION
// OPTIONS:", 112 "PLOT MAP OPTIONS:", 113 "Clear Options:" and 114 "Tutorial Options". Each
// answers the core's values, or none on Cancel.

#include <optional>

#include "kmap/kmap_dialogs.h"
#include "kmap/kmap_practice.h"

class QWidget;

namespace vrx {

std::optional<KMapFormatValues> ask_kmap_format(QWidget* parent, const KMapFormatValues& start = {});
std::optional<EquationForm> ask_equation_options(QWidget* parent);
std::optional<PlotOption> ask_plot_options(QWidget* parent);
std::optional<ClearOption> ask_clear_options(QWidget* parent);
std::optional<TutorialOptions> ask_tutorial_options(QWidget* parent, const TutorialOptions& start = {});
// New Practice Map: variables, form, don't cares, the seed (`seed` suggested) and the input option.
std::optional<PracticeStart> ask_practice_options(QWidget* parent, std::uint32_t seed);

}  // namespace vrx
