#pragma once

// Values of the dialog "Publication Quality Plot": the screen layout of the
// publication plot, lengths in screen pixels.

#include <string>

namespace vexa {

struct PUBLAYOUT {
  bool operator==(const PUBLAYOUT&) const = default;
  static constexpr int kLabelLength = 80;

  int IPUBSCREEN = 0;     // 1 the graphics window shows the publication layout
  int IPUBFRAME = 16;     // also called PUBFRAME
  int IPUBSHORTTIC = 5;   // also called PUBTICK
  int NXTICKS = 4;        // -1 no ticks
  int NXNUMEVERY = 1;     // -1 no numerals; also called NXNUMSTEP
  int NXDEC = 0;
  int IXEFMT = 0;
  int NAXES = 4;          // clockwise from the bottom X axis; 0 none
  int NYTICKS = 4;
  int NYNUMEVERY = 1;     // also called NYNUMSTEP
  int NYDEC = 0;
  int IYEFMT = 0;
  int INORMW = 0, INORMH = 0, INORMX0 = 0, INORMY0 = 0;  // the working plot area
  int IPUBNUMSIZE = 10;   // also called NUMSIZE
  int IPUBNUMFONT = 2;    // also called NUMFONT
  int IPUBLABFONT = 2;    // also called LABFONT
  int ITXTFONT = 2;       // screen font of the plot texts
  int IPUBLABSIZE = 12;   // also called LABSIZE
  int NXLABEL = 0;
  std::string XLABEL = "Wavelength / Å";
  int NYLABEL = 0;
  std::string YLABEL = "Intensity";
  int IPUBLONGTIC = 10;   // also called PUBTICKNUM
  int IYLABCORR = 0;      // also called YLABCORR
  double PUBASPECT = 0.0;  // INORMH / INORMW once a plot is laid out
  bool NLCALNOTE = false;  // the note on a non-linear calibration was shown
};

}  // namespace vexa
