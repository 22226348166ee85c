#pragma once

// The fit of the eight generic functions y = f(x; a, b, c, d, e) step by step
// from the dialog "Start Values and Results" (NONSPECFUNC, CB_NSPF). Dialogs,
// menus and the plot are reached through GenericFitUi.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/records.h"
#include "engine/curfit.h"

namespace vexa {

struct GenericFunction {
  int model;    // fit model number
  int radio;    // radio button of "Select Generic Function"
  int picture;  // formula picture
  const char* formula;
};

inline constexpr std::array<GenericFunction, 8> kGenericFunctions = {{
    {-3, 1482, 246, "y = a + b/(x+c) + d/(x+c)^2 + e/(x+c)^3"},
    {-4, 1486, 248, "y = a + b/(x+c) + d/(x+e)^2"},
    {-5, 1487, 249, "y = a + b(x+c) + d/(x+c) + e/(x+c)^2"},
    {-6, 1183, 250, "y = a + b(x+c) + d/(x+e)"},
    {-7, 1177, 252, "y = a + b(x+c) + d(x+c)^3 + e(x+c)^5"},
    {-8, 1178, 253, "y = a + b(x+c)^2 + d(x+c)^4 + e(x+c)^6"},
    {-9, 1179, 256, "y = a + b sqrt(x+c) + d / sqrt(x+e)"},
    {-10, 1180, 257, "y = a + b/(c-x) + d/(c-x)^2 + e/(c-x)^3"},
}};

// Dialog templates (small caption font, normal) and the controls of the second.
constexpr int kSelectGenericSmall = 238, kSelectGeneric = 276;
constexpr int kStartValuesSmall = 267, kStartValues = 279;
constexpr int kNspfPicture = 1501;
inline constexpr std::array<int, 5> kNspfValueEdits = {1492, 1494, 1111, 1112, 1113};
inline constexpr std::array<int, 5> kNspfFixBoxes = {1493, 1131, 1132, 1133, 1134};
constexpr int kNspfControlEdit = 1170;
constexpr int kNspfIterate1 = 1489, kNspfIterate5 = 1488, kNspfIterate25 = 1490;
constexpr int kNspfPlot = 1458, kNspfClear = 1418, kNspfExit = 1;
inline constexpr std::array<int, 6> kNspfResultTexts = {1495, 1496, 1497, 1498, 1499, 1500};

inline constexpr const char* kNspfStartControl = " 0.001";

// What "Start Values and Results" shows; the buttons read and rewrite it.
struct NspfDialogState {
  std::array<std::string, 5> values;   // a .. e
  std::array<bool, 5> fixed{};         // "Fix" boxes
  std::string control;                 // Marquardt damping for the next press
  std::array<std::string, 6> results;  // chi-square, a .. e
};

// Working storage of the callback between presses.
struct GenericFitWork {
  double FLAMDA = 0.001;
  double CHISQR = 0.0;
  std::array<double, 5> SIGMAA{};
  int IERR = 0;
  int steps = 1;
  CurfitWork curfit;
};

class GenericFitUi {
 public:
  virtual ~GenericFitUi() = default;
  virtual void grayMenus() = 0;
  virtual void enableMenus() = 0;
  // "Select Generic Function" (template `templateId`) with radio button `radio`
  // selected: the chosen radio button, or nullopt for Cancel.
  virtual std::optional<int> selectFunction(int templateId, int radio) = 0;
  // "Start Values and Results" (template `templateId`) showing `fn`'s formula text
  // in the picture control 1501;
  // each button press calls button(id) with `state` holding the controls' texts
  // and ticks. Returns at "Exit".
  virtual void startValuesDialog(int templateId, const GenericFunction& fn, NspfDialogState& state,
                                 const std::function<void(int id)>& button) = 0;
  virtual void messageBox(const std::string& caption, const std::string& text) = 0;
  virtual void RESET2() = 0;
  // CLEAR02 with 0.
  virtual void clearPlot() = 0;
  // DRAWF2 with the model number: the function over the plot.
  virtual void drawFunction(int model) = 0;
};

const GenericFunction* genericFunction(int model);

// One press of a button of "Start Values and Results". `r` is records(): the
// model and CURFIT read FIX and the generic fields from there.
void CB_NSPF(Records& r, GenericFitWork& work, NspfDialogState& state, GenericFitUi& ui, int id);

// The menu command "Non-spectral functions".
void NONSPECFUNC(Records& r, GenericFitWork& work, GenericFitUi& ui);

}  // namespace vexa
