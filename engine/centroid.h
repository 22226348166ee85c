#pragma once

// Centre of gravity of the fit range (SUBCOG): centre, largest intensity or area,
// mean and RMS intensity and the end-point background, stored as the one "peak"
// of fit model 20, with the eight lines of its result block and the place of its
// marker. The caller enables "Fit &1/Repeat", shows the lines, logs (W2LOGFILE
// with 0 while LOGON) and draws the marker in the highlight colour.

#include <functional>
#include <string>
#include <vector>

#include "common/records.h"

namespace vexa {

constexpr int kCentroidModel = 20;

// A filled triangle: base from column - 5 to column + 5 at row baseY, apex at
// (column, baseY + 10); rows counted up from the window bottom.
struct CogMarker {
  int column = 0;
  int baseY = 0;
  int apexY = 0;
};

struct CogResult {
  enum class Status {
    Ok,
    TooFewPoints,    // three points or fewer: nothing at all happens
    AllZero,         // every intensity 0: message box, nothing changed
    OutputOverflow,  // stored, but the position line overruns 22 characters: no block, no log
  };
  Status status = Status::TooFewPoints;
  std::vector<std::string> lines;  // the block, 22 characters each
  std::string format;              // the working format of the position line
  CogMarker marker;
};

// The message box of Status::AllZero.
inline constexpr const char* kCogAllZeroCaption = "Cannot Perform Miracles !";
inline constexpr const char* kCogAllZeroText = "Sorry, all intensities in the fit range are zero!";

// ZORCE: the X calibration of the plot. setOffsetPixels: the active set's vertical
// offset when several sets are shown together, else 0.
CogResult SUBCOG(Records& r, const std::function<double(double)>& ZORCE, int setOffsetPixels);

// What the menu command needs from the window side.
class CogUi {
 public:
  virtual ~CogUi() = default;
  virtual void messageBox(const std::string& caption, const std::string& text) = 0;
  // Enables "Fit &1/Repeat".
  virtual void enableRepeat() = 0;
  // A result block of 22-character lines in the colour of new panel lines.
  virtual void showBlock(const std::vector<std::string>& lines) = 0;
  // A result line overran 22 characters with `format`: the "Output Overflow" box.
  virtual void outputOverflow(const std::string& format) = 0;
  virtual void W2LOGFILE(int mode) = 0;
  // The filled triangle in the highlight colour (QSETCOLOR1).
  virtual void drawMarker(const CogMarker& marker) = 0;
};

// The menu command "Center-of-Gravity etc." and "Fit &1/Repeat" for model 20.
void runSUBCOG(Records& r, CogUi& ui, const std::function<double(double)>& ZORCE, int setOffsetPixels);

}  // namespace vexa
