#pragma once

// The fit session: ZORAPP runs the fit command stored in ICMD, initialises the fit state for
// a new data set and resets it. Its private state lives in one session object.

#include <array>
#include <functional>
#include <string>

namespace vexa {

struct FitSessionState {
  int NITER = 0;
  int IERR = 0;
  double CHISQR = 0.0;
  double FITCHI2 = 0.0;
  int FUNCNUM = 0;
  int NPARFIT = 0;
  int NFIXGRP = 0;
  int NPEAKSAVE = 0;
  int NPEAKCON = 0;
  int ICSPFIRST = 0, ICSPLAST = 0;
  int ICLICK = 0;                 // data index of the last click
  double XMOUSE = 0.0, YMOUSE = 0.0;
  std::string FITPROMPT;          // the prompt of the pending mouse wait
  std::string RESLINE;
  int RESCOLOR = 0;
  std::array<double, 100> selected{};  // X positions picked for deletion
  int nSelected = 0;
};

FitSessionState& fitSession();
void resetFitSession();

// What the fit commands of a later part provide; the stand-ins say the command is not there.
struct FitSessionHooks {
  std::function<void(int code)> fit;  // one of the twelve fit function codes
  std::function<void()> quickFit;     // the fit of the one peak set up by the quick fit
  // The plot's cursor, kept by the shell with the editors' cursors: 3 cross, < 0 the previous.
  std::function<void(int N)> CH_MOUSE;
};
FitSessionHooks& fitSessionHooks();
void resetFitSessionHooks();

// MODE 1 initialise for a newly loaded data set, 2 RESET, anything else run ICMD.
void ZORAPP(int MODE);

// Runs ICMD from dispatch step fromStep: 1 from the top (the fit after peak marking), 5 the
// retry of a fit after a singular matrix.
void dispatchFitCommand(int fromStep = 1);

// The fit function code that repeats the fit of model IMODEL ('F' for none yet).
int fitCodeOfModel(int IMODEL);

}  // namespace vexa
