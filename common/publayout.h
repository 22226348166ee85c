#pragma once

// Values of the dialog "Publication Quality Plot": the screen layout of the
// publication plot, lengths in screen pixels.

#include <string>

namespace vexa {

struct PUBLAYOUT {
  static constexpr int kLabelLength = 80;

  int IPUBSCREEN = 0;     // 1 the graphics window shows the publication layout
  int IPUBFRAME = 16;
  int IPUBSHORTTIC = 5;
  int NXTICKS = 4;        // -1 no ticks
  int NXNUMEVERY = 1;     // -1 no numerals
  int NXDEC = 0;
  int IXEFMT = 0;
  int NAXES = 4;          // clockwise from the bottom X axis; 0 none
  int NYTICKS = 4;
  int NYNUMEVERY = 1;
  int NYDEC = 0;
  int IYEFMT = 0;
  int INORMW = 0, INORMH = 0, INORMX0 = 0, INORMY0 = 0;  // the working plot area
  int IPUBNUMSIZE = 10;
  int IPUBNUMFONT = 2;
  int IPUBLABFONT = 2;
  int ITXTFONT = 2;       // screen font of the plot texts
  int IPUBLABSIZE = 12;
  int NXLABEL = 0;
  std::string XLABEL = "Wavelength / \xC3\x85";  // UTF-8
  int NYLABEL = 0;
  std::string YLABEL = "Intensity";
  int IPUBLONGTIC = 10;
  int IYLABCORR = 0;
  double PUBASPECT = 0.0;  // INORMH / INORMW once a plot is laid out
  bool NLCALNOTE = false;  // the note on a non-linear calibration was shown
};

}  // namespace vexa
