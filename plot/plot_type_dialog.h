#pragma once

// "Pl&ot Type and Colors": plot type per set, symbol settings and the colour scheme.

#include <array>
#include <string>
#include <string_view>

#include "plot/dialog_ops.h"

namespace vexa {

inline constexpr int kPlotTypeCount = 15;
inline constexpr int kPlotTypeNameLength = 35;

// The 15 plot type names, blank-padded to 35 characters; the code is the position - 1.
const std::array<std::string, kPlotTypeCount>& plotTypeNames();

// The code of a name compared over all 35 characters; 0 when none matches.
int plotTypeCode(std::string_view name);

// Control ids of dialogs 112 and 229.
namespace ptdlg {
inline constexpr int kOneSet = 112, kSeveralSets = 229;
inline constexpr int kBlack = 1407, kWhite = 1408, kBlackWhite = 1409;
inline constexpr int kType = 1411, kSizeEdit = 1446, kSizeLabel = 1447;
inline constexpr int kExclude = 1448, kMark = 1449;
inline constexpr int kUseForAll = 1450, kUseForThis = 1451, kSet = 1452;
}  // namespace ptdlg

// Applies the colour radio button `choice` (1407, 1408, 1409) after the dialog, with the
// scheme in force when it opened: scheme, window colours, plot texts and panel lines.
void applyColourChoice(int choice, int rememberedScheme);

// The menu command; runs the dialog through `dlg`.
void SUBPT(DialogOps& dlg);
void SUBSYMBOL(DialogOps& dlg, int id, int cbtype);
void DLGSUB_PT_MULTI(DialogOps& dlg, int id, int cbtype);

}  // namespace vexa
