#pragma once

// How images are reduced to spectra; kept for the whole run.

namespace vexa {

struct IMGSTATE {
  bool operator==(const IMGSTATE&) const = default;
  int IREDMODE = 0;   // 0 row 1, 1 sum of rows IROW1..IROW2, 2 eight bands
  int IROW1 = 0;
  int IROW2 = 0;
  int IBGCORR = 0;    // 1 subtract the third-lowest intensity as background
  int IPLANEREQ = 0;  // plane of a FITS cube asked for; 0 not a cube
  int IPLANE = 0;     // plane whose pixels IMGDATA holds
  bool SHOWIMG = false;  // "Show Image": the pixels go to the image window
  bool LOGDISP = false;  // the image window shows ln(intensity)
  double BGVAR = 0.0;    // variance term of the weights
  int width = 0;         // W of the image in pixels
  int height = 0;        // H of the image in pixels
};

}  // namespace vexa
