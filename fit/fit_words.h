#pragma once

// Words the fit commands keep between calls: the last fit's outcome and the state of a
// constrained set-up. They belong with the session's other private state; this one accessor
// is where the fit branch reaches them.

namespace vexa {

struct FitWords {
  int NITER = 0;        // iterations of the last fit
  int IERR = 0;         // result code of the last fit: 0, 1, -1, -2, 2, 3
  double CHISQR = 0.0;  // reduced chi-square of the last fit
  double FITCHI2 = 0.0; // copy of CHISQR for the log
  int FUNCNUM = 0;      // menu number 1-12 of the last fit function
  int NPARFIT = 0;      // free parameters of the pending fit
  int NFIXGRP = 0;      // separations of the last constrained set-up
  int NPEAKSAVE = 0;    // NPEAK before a set-up cut the table to its reference peak
  int NPEAKCON = 0;     // NPEAK after the last constrained set-up
  int ICSPFIRST = 0;    // first and last calculated line inside the fit range
  int ICSPLAST = 0;
};

FitWords& fitWords();
void resetFitWords();

}  // namespace vexa
