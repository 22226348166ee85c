#include "plot/axis_format.h"

#include <cmath>

#include "common/edit_format.h"

namespace vexa {

namespace {

constexpr int kNotFound = 0;

// Smallest d in 1..7 with diff * 10^d > 10, multiplying step by step; 0 when none.
int decimalsFor(double diff) {
  for (int d = 1; d <= 7; ++d) {
    diff *= 10.0;
    if (diff > 10.0) return d;
  }
  return kNotFound;
}

std::string padded(std::string s) {
  if (s.size() < 10) s.resize(10, ' ');
  return s;
}

}  // namespace

void FMTSETX(double a, double b, int& mode, std::string& format) {
  const bool bare = mode == -2;
  int s = 0;
  if (a < 0.0 || b < 0.0) {
    s = 1;
    a = std::fabs(a);
    b = std::fabs(b);
  }
  std::string desc = "1PE14.7";
  int outMode = 14;
  auto fixed = [&](int intDigits) {
    const int d = decimalsFor(b - a);
    if (d == kNotFound) return;
    const int w = intDigits + s + d + 1;
    desc = "F" + std::to_string(w) + "." + std::to_string(d);
    outMode = w;
  };
  if (b < 1.0) {
    fixed(0);
  } else {
    int n = 0;
    double q = b;
    for (int k = 1; k <= 7; ++k) {
      q /= 10.0;
      if (q < 1.0) {
        n = k;
        break;
      }
    }
    if (n != 0) {
      if (b - a >= 1.0) {
        desc = "I" + std::to_string(n + s);
        outMode = -1;
      } else {
        fixed(n);
      }
    }
  }
  mode = outMode;
  format = padded(bare ? desc : "(" + desc + ")");
}

void TNUMERAL(std::string& text, int& first, int& length, double value, int decimals,
              int exponentFlag) {
  text.resize(20, ' ');
  if (decimals == 0) {
    // Halves away from zero; a value beyond any integer fills the field with asterisks.
    if (std::fabs(value) < 9.0e18) {
      text = editWrite("(I20)", static_cast<std::int64_t>(std::llround(value)));
    } else {
      text = std::string(20, '*');
    }
  } else if (decimals >= 1 && decimals <= 9) {
    const std::string fmt =
        std::string(exponentFlag == 0 ? "(F20." : "(1PE20.") + char('0' + decimals) + ")";
    text = editWrite(fmt, value);
  }
  text.resize(20, ' ');
  first = 21;
  for (int i = 1; i <= 20; ++i) {
    if (text[static_cast<std::size_t>(i - 1)] != ' ') {
      first = i;
      break;
    }
  }
  length = 21 - first;
}

}  // namespace vexa
