#pragma once

// The session command routine's own storage, alive for the whole run: the status
// and prompt texts, the dialog copies kept between commands, the last results of
// the code conversions. One object; tests start from a fresh one.

#include <string>

#include "input/fixed_formats.h"
#include "input/free_format.h"
#include "input/maps_session.h"

namespace vexa {

struct ZornikState {
  static constexpr int kStatusLength = 127;
  static constexpr int kPromptLength = 300;
  static constexpr int kMessageLength = 160;

  std::string STATUSTEXT;    // shown in the status bar after an input
  std::string PROMPTTEXT;    // prompt of a mouse wait
  std::string MESSAGELINE;   // line written into the plot window
  std::string DATATITLE;     // title line of the formats that have one
  int lineCounter = 0;       // line being read, for the read-error message
  int DLGSKIP = 0;           // 1: skip the first confirming reader dialog once
  std::string PREVDATAFILE;  // DATAFILE before the input dialog
  std::string LASTFILE;      // the last data file that opened
  int seriesPoints = 0;      // points of the first file of a series, the most a later one keeps
  int MAPSMODE = 0;               // 0 sum, k exposure k, -1 all exposures, -2 sum and all
  MapsSession maps;               // NEXP, BIASON, BIASFILE, BIAS, BIASVAR
  int ISETSEL = 1;
  bool seriesRequested = false;  // the format dialog asked for a numbered series
  int ivalToNewLast = 0;         // last result of IVAL_TO_NEW
  int inewToIvalLast = 0;        // last result of INEW_TO_IVAL
  FreeFormatSession freeFormat;  // skip count, M, a, b, column choice
  FixedFormatSession fixedFormat;  // a, b, rate, gauge mode, start, step of a series

  bool operator==(const ZornikState&) const = default;
};

ZornikState& zornikState();
void resetZornikState();

}  // namespace vexa
