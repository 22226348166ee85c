#pragma once

// The fit with one of the twelve fit functions: checks of the peak table and the range, the
// constrained set-ups, the driver with its recovery paths, and the results on screen.

#include <functional>
#include <string>
#include <vector>

namespace vexa {

// What the fit branch needs of its neighbours. Each member starts as a stand-in that records
// its call in `calls` (and does the least that keeps the records sound); the program installs
// the real routines.
struct FitBranchHooks {
  std::function<void(int& NITER, int& IERR, double& CHISQR)> TOVDRIV;  // engine driver
  std::function<void()> RESET;            // stand-in: empties the table
  std::function<void(int K, double& A, double& DA)> AREA;  // stand-in: leaves A and DA
  std::function<void()> CLEARVIS;
  std::function<void(int)> DRAWF2;
  std::function<void()> ZORHIS;
  std::function<void()> dispatchAgain;  // the dispatch from its step 5 with ICMD as stored
  std::function<void()> GRAYMENUS;      // stand-in: raises MENUSBUSY
  std::function<void()> ENABLEMENUS;    // stand-in: lowers MENUSBUSY
  std::function<void(int)> W2LOGFILE;
  std::function<void()> enableFitRepeat;   // "Fit &1/Repeat" on the bar
  std::function<void()> enableAutoFits;    // "Fi&le" item 17, when present

  std::vector<std::string> calls;
  void note(std::string what) { calls.push_back(std::move(what)); }
};

FitBranchHooks& fitBranchHooks();
void resetFitBranchHooks();

// The twelve fit function codes: their model, and the menu number of a model (0 for others).
int fitModelOfCode(int code);
int fitNumberOfModel(int IMODEL);
bool isFitFunctionCode(int code);

// One fit command with a fit function code.
void fitBranch(int code);

// The fit from the driver's call on, with IMODEL, the table and IFIRST..ILAST set (the quick
// fit enters here).
void fitFromDriver();

// Working data: X(i) and y(i) of the working set, and the point of IFIRST..ILAST nearest to
// x (of two at the same distance the later).
double fitX(int i);
double fitY(int i);
int nearestFitPoint(double x);

}  // namespace vexa
