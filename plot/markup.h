#pragma once

// Plot texts with superscripts "<U>..</U>", subscripts "<D>..</D>" and Greek "<G>..</G>".

#include <string_view>

namespace vexa {

// 0 balanced, else the last unbalanced kind: 1 "<U>", 2 "<D>", 3 "<G>"; each unbalanced
// kind is reported in a message box.
int CHECK_STRING(std::string_view text);

struct TextMeasure {
  int NTAGS = 0;
  int WIDTH = 0;
  int HEIGHT = 0;
};

// MODE 1 measures text (and chooses the script sizes and the Greek font for MODE 2);
// MODE 2 draws it at plot pixel (x, y), horizontally or, with rot 2, bottom to top.
// The font size, font is selected again on return.
TextMeasure SCREEN_OUTTEXT(int mode, int x, int y, std::string_view text, int rot, int size,
                           int font);

// Script sizes chosen by the last measurement.
int SCRSIZE1();
int SCRSIZE2();
int GREEKFONT();

}  // namespace vexa
