#pragma once

// Printing: the graphics window as a one-bit image stretched across the page (the background
// white, every other colour black), and the runtime's own print command for the active child
// window.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "platform/surface.h"

class QFontMetricsF;
class QPrinter;

namespace vexa {

// "Print Screen" names its document so in every colour scheme and for every window.
inline constexpr const char* kScreenDump = "Screen Dump";

// Bytes of the one-bit bitmap: rows of ceil(W / 8) bytes rounded up to an even number.
int IBMP1SIZE(int W, int H);

// The one-bit bitmap of unit 0's rectangle (x1, y1)-(x2, y2), corners included, rows top to
// bottom, bit 1 where a pixel equals BGCOLOR. Status 0, -1 (display depth not 8, 16, 24 or
// 32), -4 (an 8-bit display's palette lacks BGCOLOR).
int SCREEN2BMP1(int X1, int Y1, int X2, int Y2, std::vector<std::uint8_t>& BITS, ColorRef BGCOLOR);

// Size on the printable page (PW x PH, its own margins OX and OY) of a W x H screen rectangle:
// DW = W x PW / SW, at most PW - 2 OX; DH keeps the proportions, at most PH - 2 OY.
struct PrintedSize {
  int DW = 0;
  int DH = 0;
};
PrintedSize printedSize(int W, int H, int SW, int OX, int OY, int PW, int PH);

// Prints the rectangle of unit 0 black on white through the print dialog (or on the default
// printer). ORIENT 1 portrait, 2 landscape, else as chosen; each margin lies where the print
// dialog showed it, and the plot, at its printedSize, stays inside the room between the margins.
// Status: 0 printed (on a print queue: the print system took the job), 1 cancelled or no
// printer, 3 no screen, 6 the page could not be begun or the print system did not take the job,
// 8 it could not be finished, and the negative statuses of SCREEN2BMP1 (-3: no memory).
int PRINTSCREENMONO(int X1, int Y1, int X2, int Y2, ColorRef BGCOLOR, int ORIENT, bool DEFPRINTER);

// Why this thread's last print into a file or onto a print queue failed (naming the file and
// the reason, or the queue and the print system's reason); empty when it did not fail there. A
// print into a file replaces the file whole or leaves it as it was.
const std::string& printFailureReason();

// The file "Print Screen" offers: "Screen Dump.pdf" in the working folder (the data file's)
// when that lies inside the home folder and `mayWrite` says the file may be written there,
// else in the home folder.
std::string screenDumpFile(std::string_view workFolder, std::string_view home,
                           const std::function<bool(const std::string&)>& mayWrite);

// Names the document and offers that file in the print dialog that follows.
void offerScreenDump(QPrinter& printer);

// The runtime's print command, posted to the GUI loop: the active child window through the
// print dialog, a graphics window's picture scaled keeping its proportions, a text window's
// lines page by page.
void printActiveWindow();

// A text window's line as printed lines no wider than `width` (in m's units), each further piece
// indented: broken at the last blank that fits, so that a number stays whole, unless that blank
// would leave the piece half empty; then where the width ends, between whole letters.
std::vector<QString> printedPieces(QString line, const QFontMetricsF& m, double width);

// The lines of a text window, trailing blanks and blank lines at the end left out.
std::vector<std::string> unitTextLines(int unit);

}  // namespace vexa
