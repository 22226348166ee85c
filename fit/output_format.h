#pragma once

// "Output Formats": the user's edit descriptors of a peak's position and intensity, checked by a
// trial write and stored into the format of the plot maximum's class.

#include <string>
#include <string_view>

namespace vexa {

// The class bound of the dialog and the peak file: 9.9 in single precision.
double outputFormatSmallBound();

// The format of OUTFORMATS that the plot maximum selects under `smallBound`.
std::string& classFormat(double smallBound);

// The two descriptors a stored format shows in the dialog.
struct FormatParts {
  std::string position;
  std::string intensity;
};
FormatParts splitFormat(std::string_view WORKFMT);

// The dialog and its checks, between GRAYMENUS and ENABLEMENUS: the work of the menu callback
// `OUTFORMAT` of "Output Formats", which calls it.
void OUTFORMAT_dialog();

}  // namespace vexa
