#pragma once

// The polynomial fit of the plotted data: the dialog "Polynomial Fit to Spectral
// Data" (POLYDATAFIT, SUB_POLYDF) and the session command 52 that fits, writes
// the result block and asks for the curve. Windows, dialogs and the plot are
// reached through PolyFitUi.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/records.h"

namespace vexa {

constexpr int kPolyFitModel = -2;

// Dialog template 214 and its controls.
constexpr int kPolyFitDialog = 214;
constexpr int kPolyFitButtonFit = 1;
constexpr int kPolyFitButtonExit = 2;
constexpr int kPolyFitDegreeEdit = 1416;
constexpr int kPolyFitDegreeSpin = 1417;
constexpr int kPolyFitButtonClear = 1418;
constexpr int kPolyFitWholeBox = 1445;

inline constexpr const char* kPolyFitErrorCaption = "Error Polynomial Fit";
inline constexpr const char* kPolyFitErrorText = "Not enough data points for the selected degree";

class PolyFitUi;
// Session command 52 with its message box, block and curve.
void runPolyDataFit(Records& r, PolyFitUi& ui);

class PolyFitUi {
 public:
  virtual ~PolyFitUi() = default;
  virtual void grayMenus() = 0;
  virtual void enableMenus() = 0;
  // Shows dialog 214 modally with the degree text in 1416, the up-down 1417 at
  // `degree` (range 1..20) and 1445 clear. "Fit" calls fit(text of 1416, 1445
  // ticked) and "Clear Plot" calls clear(); both leave the dialog open. Returns
  // when "Cancel/Exit" or the close box ends it.
  virtual void runDialog(const std::string& degreeText, int degree,
                         const std::function<void(std::string_view, bool)>& fit,
                         const std::function<void()>& clear) = 0;
  virtual void messageBox(const std::string& caption, const std::string& text) = 0;
  // Forget peaks and results, keep the fit range (RESET2).
  virtual void RESET2() = 0;
  // A result block of 22-character lines in the colour of new panel lines.
  virtual void showBlock(const std::vector<std::string>& lines) = 0;
  // A result line overran 22 characters with `format`: the "Output Overflow" box.
  virtual void outputOverflow(const std::string& format) = 0;
  // CLEARVIS, then the polynomial drawn as curve code -2.
  virtual void drawPolynomial() = 0;
  // CLEAR02 with 0: the plot redrawn without curves.
  virtual void clearPlot() = 0;
  // Session command 52 with the degree stored; the program runs it through its session
  // routine.
  virtual void sessionCommand52(Records& r) { runPolyDataFit(r, *this); }
};

struct PolyDataFitResult {
  enum class Status { Ok, NotEnoughData, OutputOverflow };
  Status status = Status::NotEnoughData;
  std::vector<std::string> lines;  // the block, 22 characters each
  std::string format;              // the working format of the extremum lines
};

// NDEG written "(I4)" and trimmed, the start text of the degree box.
std::string polyDegreeText(int NDEG);

// Session command 52 on the records: narrows the fit range to the shown channels,
// fits NDEG and builds the block. RESET2 is called when the current result is not
// a polynomial fit. NotEnoughData changes nothing but the narrowed range;
// OutputOverflow keeps the fit but has no block.
PolyDataFitResult polyDataFit(Records& r, const std::function<void()>& RESET2);

// "Fit" (1) and "Clear Plot" (1418) of dialog 214; other ids do nothing.
void SUB_POLYDF(Records& r, PolyFitUi& ui, int id, std::string_view degreeText, bool whole);

// The menu command "Fit a Polynomial to Spectral Data".
void POLYDATAFIT(Records& r, PolyFitUi& ui);

}  // namespace vexa
