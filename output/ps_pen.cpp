#include "output/ps_pen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <string>

#include "common/edit_format.h"
#include "common/sp.h"
#include "output/ps_writer.h"

namespace vexa {

namespace {

constexpr std::array<std::string_view, 35> kFonts = {
    "AvantGarde-Book",         "AvantGarde-BookOblique",
    "AvantGarde-Demi",         "AvantGarde-DemiOblique",
    "Bookman-Demi",            "Bookman-DemiItalic",
    "Bookman-Light",           "Bookman-LightItalic",
    "Courier-Bold",            "Courier-BoldOblique",
    "Courier-Oblique",         "Courier",
    "Helvetica-Bold",          "Helvetica-BoldOblique",
    "Helvetica-Narrow-Bold",   "Helvetica-Narrow-BoldOblique",
    "Helvetica-Narrow-Oblique", "Helvetica-Narrow",
    "Helvetica-Oblique",       "Helvetica",
    "NewCenturySchlbk-Bold",   "NewCenturySchlbk-BoldItalic",
    "NewCenturySchlbk-Italic", "NewCenturySchlbk-Roman",
    "Palatino-Bold",           "Palatino-BoldItalic",
    "Palatino-Italic",         "Palatino-Roman",
    "Symbol",                  "Times-Bold",
    "Times-BoldItalic",        "Times-Italic",
    "Times-Roman",             "ZapfChancery-MediumItalic",
    "ZapfDingbats",
};

std::string xy(float x, float y) { return ps::coord(ps::points(x)) + ps::coord(ps::points(y)); }

std::string fraction(float v) { return editWrite("F7.3", double(std::clamp(v, 0.0f, 1.0f))); }

// The quadrilateral along the segment, its width W on the left going from 1 to 2.
struct Band {
  std::array<float, 4> x, y;
};

Band band(float x1, float y1, float x2, float y2, float w) {
  float vx = 0.0f;
  float vy = 0.0f;
  if (double(std::abs(x2 - x1)) >= sp(0.00001f)) {
    const float a = std::atan2(y2 - y1, x2 - x1);
    vx = w * std::cos(a + 1.5707964f);
    vy = w * std::sin(a + 1.5707964f);
  } else {
    vx = y1 >= y2 ? w : -w;
  }
  return {{x1, x2, x2 + vx, x1 + vx}, {y1, y2, y2 + vy, y1 + vy}};
}

}  // namespace

std::string_view psFontName(int ifont) {
  return ifont >= 1 && ifont <= kPsFontCount ? kFonts[static_cast<std::size_t>(ifont - 1)] : std::string_view();
}

PsStatus YRPLOT(float x, float y, int ipen) {
  if (ipen == 999) return ps::endPage();
  const std::string at = xy(x, y);
  ps::writeLine(at + (std::abs(ipen) == 3 ? " SM" : " LSM"));
  if (ipen < 0) ps::writeLine(at + " translate");
  return {};
}

void MOVET(float x, float y) { ps::writeLine(xy(x, y) + " M"); }

void LINET(float x, float y) { ps::writeLine(xy(x, y) + " L"); }

void STROKE() { ps::writeLine("stroke"); }

void DRWCRV(std::span<const float> x, std::span<const float> y, float w, bool close) {
  const std::size_t n = std::min(x.size(), y.size());
  if (n == 0) return;
  PSSTATE& s = ps::state();
  ps::writeLine("Np");
  const float previous = s.lineWidth;
  if (w != 0.0f) {
    ps::writeWidth(w);
    s.lineWidth = w;
  }
  MOVET(x[0], y[0]);
  for (std::size_t i = 1; i < n; ++i) {
    LINET(x[i], y[i]);
    // No path holds more than 100 segments.
    if ((i + 1) % 100 == 0) {
      STROKE();
      MOVET(x[i], y[i]);
    }
  }
  ps::writeLine(close ? "Cs" : "S");
  if (w != 0.0f) {
    ps::writeWidth(previous);
    s.lineWidth = previous;
  }
}

void FILRGNC(std::span<const float> x, std::span<const float> y) {
  const std::size_t n = std::min(x.size(), y.size());
  if (n == 0) return;
  MOVET(x[0], y[0]);
  for (std::size_t i = 1; i < n; ++i) LINET(x[i], y[i]);
  ps::writeLine("closepath fill");
}

void RECT(float x1, float y1, float x2, float y2, float w) {
  const Band b = band(x1, y1, x2, y2, w);
  DRWCRV(b.x, b.y, 0.0f, true);
}

void YR_RECTFILC(float x1, float y1, float x2, float y2, float w) {
  const Band b = band(x1, y1, x2, y2, w);
  FILRGNC(b.x, b.y);
}

void CIRCLE(float x, float y, float r, bool fill) {
  ps::writeLine("Np " + ps::coord(ps::points(x)) + " " + ps::coord(ps::points(y)) + " " +
                ps::coord(ps::points(r)) + " C" + (fill ? " fill" : " stroke"));
}

void SETLW(float w) {
  ps::writeWidth(w);
  ps::state().lineWidth = w;
}

void SETGRY(float g) { ps::writeLine(fraction(g) + " Sg"); }

void SETCOLR(float r, float g, float b) {
  ps::writeLine(fraction(r) + fraction(g) + fraction(b) + " Sc");
}

void SETFNT(int ifont) {
  PSSTATE& s = ps::state();
  if (ifont < 1 || ifont > 35) {
    std::cerr << "Invalid font number encountered in **setfnt**\n"
              << "Using Helvetica default\n";
    ifont = 20;
  }
  s.fontNumber = ifont;
  const std::string name(kFonts[static_cast<std::size_t>(ifont - 1)]);
  ps::writeLine("/" + name + " findfont");
  ps::writeLine("dup length dict begin");
  ps::writeLine("{ 1 index /FID ne { def} {pop pop} ifelse}");
  ps::writeLine("forall /Encoding ISOLatin1Encoding def");
  ps::writeLine("currentdict");
  ps::writeLine("end");
  ps::writeLine("/" + name + "-1 exch definefont pop");
  ps::writeLine("/Curfnt /" + name + "-1 findfont def");
  ps::writeLine(editWrite("I3", std::int64_t{s.fontSize}) + " Setf");
}

}  // namespace vexa
