#include "output/ps_number.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>

#include "common/edit_format.h"
#include "common/text_code.h"
#include "output/ps_file.h"
#include "output/ps_writer.h"

namespace vexa {

namespace {

std::string escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == '(' || c == ')') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

std::string NUMSYM(float fpn, int ndec, bool expflag) {
  if (ndec > 15) {
    // The plot goes on with the most decimals F16 can carry.
    std::cerr << " In call to numsym, ndec gt 15 " << editWrite("I20", std::int64_t{ndec})
              << ", 15 used\n";
    ndec = 15;
  }
  std::string format;
  if (expflag) {
    if (ndec < 0) {
      std::cerr << " in numsym, exponential format specified with ndec= "
                << editWrite("I3", std::int64_t{ndec}) << ", 0 used\n";
      ndec = 0;
    }
    format = "1PE16." + std::to_string(ndec);
  } else {
    format = "F16." + std::to_string(ndec < 0 ? 1 : ndec);
  }
  std::string text = BLKSTP(editWrite(format, double(fpn)));
  if (!expflag && ndec <= 0) {
    const std::size_t point = text.find('.');
    if (point != std::string::npos) text.erase(ndec < 0 ? point : point + 1);
  }
  return text;
}

void QUVSYM(float x, float y, float hgt, std::string_view string, float ang, int nchr, int just,
            int code) {
  PSSTATE& s = ps::state();
  ps::writeLine("S");

  std::string text;
  int nc = nchr;
  if (nchr == -999) {
    text = "\\" + BLKSTP(editWrite("I10", std::int64_t{code}));
    nc = 1;
  } else {
    // Texts hold at most 80 characters.
    const auto count = static_cast<std::size_t>(std::min<long long>(std::llabs(nchr), 80));
    std::string chars(string.substr(0, count));
    chars.resize(count, ' ');
    text = escape(toLatin1(chars));
  }

  // A height no page can hold still gives a defined size, which I3 then shows as asterisks.
  const float fontPoints = hgt * 2.8346457f / 0.6f + 0.1f;
  const int size = fontPoints > -1e6f && fontPoints < 1e6f ? static_cast<int>(fontPoints) : 1000000;
  if (size != s.fontSize) {
    ps::writeLine(editWrite("I3", std::int64_t{size}) + " Setf");
    s.fontSize = size;
  }
  if (nc < 0) just = 0;

  ps::writeLine(x == 999.0f ? std::string("/Xpos Xpres def") : ps::coord(ps::points(x)) + " Xposd");
  ps::writeLine(y == 999.0f ? std::string("/Ypos Ypres def") : ps::coord(ps::points(y)) + " Yposd");

  if (just < 0 || just > 2) {
    std::cerr << " incorrect justification code " << editWrite("I5", std::int64_t{just})
              << "found in QUVSYM, zero used\n";
    just = 0;
  }

  const float radians = ang * 4.0f * 0.7853982f / 180.0f;
  std::string measure = "(" + text + ") Lend";
  const float dx = float(just) * 0.5f * std::cos(radians);
  const float dy = float(just) * 0.5f * std::sin(radians);
  if (dx != 0.0f) measure += " " + editWrite("F7.3", double(dx)) + " Xposjd";
  if (dy != 0.0f) measure += " " + editWrite("F7.3", double(dy)) + " Yposjd";
  if (nc == -1) {
    const float w = s.charWidthRatio * hgt / 2.0f;
    const float h = hgt / 2.0f;
    const float cx = h * std::sin(radians) - w * std::cos(radians);
    const float cy = -(h * std::cos(radians) + w * std::sin(radians));
    if (cx != 0.0f) measure += " /Xpos Xpos" + ps::coord(ps::points(cx)) + " add def";
    if (cy != 0.0f) measure += " /Ypos Ypos" + ps::coord(ps::points(cy)) + " add def";
  }
  ps::writeLine(measure);

  std::string draw = "xydef mover";
  if (ang != 0.0f) draw += " " + editWrite("F7.1", double(ang)) + " rotate";
  draw += " (" + text + ") show";
  if (ang != 0.0f) draw += " " + editWrite("F7.1", double(-ang)) + " rotate";
  ps::writeLine(draw);

  const float degrees = radians * 180.0f / (4.0f * 0.7853982f);
  ps::writeLine(editWrite("F6.1", double(degrees)) + " Xyprset");
}

void QUVEXP(float x, float y, float hgt, float fpn, float ang, int ndec, int just) {
  const std::string text = NUMSYM(fpn, ndec, true);
  QUVSYM(x, y, hgt, text, ang, static_cast<int>(text.size()), just);
}

void QUVNUM(float x, float y, float hgt, float fpn, float ang, int ndec, int just) {
  const std::string text = NUMSYM(fpn, ndec, false);
  QUVSYM(x, y, hgt, text, ang, static_cast<int>(text.size()), just);
}

void QUVFLT(float x, float y, float hgt, float fpn, float ang, int ndec, int just) {
  QUVNUM(x, y, hgt, fpn, ang, ndec, just);
}

}  // namespace vexa
