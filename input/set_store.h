#pragma once

// The store of several data sets: each file of a multiple input becomes a set, the
// finished input leaves set 1 active, and an image can be binned into eight sets.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/records.h"

namespace vexa {

struct SetLabel {
  std::string name;  // the label and its two trailing blanks
  int length = 0;    // SETNAMELEN
};

// The file name without directory and extension, two blanks after it, at most 30.
SetLabel setLabel(std::string_view DATAFILE);

// True when every set has set 1's count and first and last X within sp(1e-4).
bool sameX(const SETSTATE& st, const SETDATA& sd);

// Copies set k into the working data set and makes it active.
void loadSet(Records& r, int k);

// After a file of a multiple input was read: stores it as set ISET. Next: the next
// file is to be read (ISET advanced, DATAFILE and IFORM chosen); Done: the input is
// complete; Failed: the sets could not be held (message shown), the input is given up.
enum class SetStore { Next, Done, Failed };
SetStore storeSet(Records& r);

// Completes a multiple input: SAMEX, set 1 active, no offset.
void finishMultipleInput(Records& r);

// The 8-band binning: `pixel(i, row)` is the image's pixel, `width` its columns and
// `height` its rows. Fills the eight sets and leaves band 1 as the working data set.
struct ImageBands {
  int width = 0;
  int height = 0;
  bool backgroundCorrection = false;  // IBGCORR 1
  std::span<const float> pixels;      // (column, row), column fastest
};
void binEightBands(Records& r, const ImageBands& image);

// The sets of one file at once, all on the same X (a MAPS file's exposures): MULTISET,
// set 1 active, the sets drawn apart; false when they cannot be held (message shown).
bool storeSetsOfOneFile(Records& r, std::span<const double> X, const std::vector<std::vector<double>>& I,
                        const std::vector<std::vector<double>>& W);

// The dialog "Multiple Input Data": the next DATAFILE and IFORM.
struct NextSetChoice {
  std::string DATAFILE;  // blank: the system's open dialog
  int IFORM = 1;
};

// What the dialog shows and how it ends; the test mode's scripted dialogs answer it.
NextSetChoice askNextSet(const Records& r);

}  // namespace vexa
