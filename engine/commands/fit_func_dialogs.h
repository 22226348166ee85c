#pragma once

// The dialogs of the polynomial fit, the calibration from reference lines and the
// generic functions on the dialog layer: each runs its template modally and calls
// back into the engine's command code; the window side implements the rest of the
// commands' interfaces.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/genericfit.h"
#include "engine/xcalib.h"

namespace vexa {

// Dialog 214; see PolyFitUi::runDialog.
void runPolyFitDialog(const std::string& degreeText, int degree,
                      const std::function<void(std::string_view, bool)>& fit,
                      const std::function<void()>& clear);

// Dialog 169; see XCalUi::noPeakFileDialog.
std::optional<bool> runNoPeakFileDialog();

// Dialog 168; see XCalUi::calibrationDialog.
bool runCalibrationDialog(CalDialogState& state,
                          const std::function<std::optional<CalFitTexts>(int id)>& degree);

// Dialogs 238/276 and 267/279; see GenericFitUi.
std::optional<int> runSelectGenericDialog(int templateId, int radio);
void runStartValuesDialog(int templateId, const GenericFunction& fn, NspfDialogState& state,
                          const std::function<void(int id)>& button);

}  // namespace vexa
