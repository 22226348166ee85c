#include "plot/markup.h"

#include <algorithm>
#include <string>

#include "common/text_code.h"
#include "plot/canvas.h"
#include "plot/hooks.h"
#include "plot/pen.h"
#include "plot/screen_font.h"

namespace vexa {

namespace {

enum class Tag { None, UOpen, UClose, DOpen, DClose, GOpen, GClose };

struct ScriptState {
  int size1 = 0, size2 = 0, greekFont = 5, greekShift = 0;
};
ScriptState gScript;

std::string_view trimmed(std::string_view t) {
  const auto end = t.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : t.substr(0, end + 1);
}

// The tag at position i, and its length.
Tag tagAt(std::string_view t, std::size_t i, std::size_t& len) {
  static constexpr std::pair<std::string_view, Tag> kTags[] = {
      {"<U>", Tag::UOpen}, {"</U>", Tag::UClose}, {"<D>", Tag::DOpen},
      {"</D>", Tag::DClose}, {"<G>", Tag::GOpen}, {"</G>", Tag::GClose}};
  for (const auto& [s, tag] : kTags) {
    if (t.substr(i, s.size()) == s) {
      len = s.size();
      return tag;
    }
  }
  // A character is one UTF-8 sequence, or one byte that begins none.
  char32_t c = 0;
  len = std::max<std::size_t>(1, decodeCharacter(t, i, c));
  return Tag::None;
}

// Calls f(tag, character) for each tag or character of the text, a character being its bytes.
template <class F>
void scan(std::string_view text, F f) {
  text = trimmed(text);
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t len = 1;
    const Tag tag = tagAt(text, i, len);
    f(tag, text.substr(i, len));
    i += len;
  }
}

struct Counts {
  int u = 0, d = 0, g = 0;
};

void count(Counts& c, Tag tag) {
  switch (tag) {
    case Tag::UOpen: ++c.u; break;
    case Tag::UClose: --c.u; break;
    case Tag::DOpen: ++c.d; break;
    case Tag::DClose: --c.d; break;
    case Tag::GOpen: ++c.g; break;
    case Tag::GClose: --c.g; break;
    case Tag::None: break;
  }
}

int reportUnbalanced(const Counts& c) {
  static constexpr const char* kCaption = "Unbalanced Postscript Code";
  int status = 0;
  if (c.u != 0) {
    plotHooks().message(kCaption, "Number of <U> does not match </U>");
    status = 1;
  }
  if (c.d != 0) {
    plotHooks().message(kCaption, "Number of <D> does not match </D>");
    status = 2;
  }
  if (c.g != 0) {
    plotHooks().message(kCaption, "Number of <G> does not match </G>");
    status = 3;
  }
  return status;
}

void chooseScriptSizes(int size, int font) {
  struct Row {
    int main, s1, s2;
  };
  static constexpr Row kRows[] = {{10, 7, 6},  {12, 8, 6},   {14, 10, 7}, {16, 12, 8},
                                  {18, 14, 10}, {20, 14, 10}, {24, 18, 12}};
  if (size <= 8) {
    gScript.size1 = gScript.size2 = 6;
  } else {
    for (const Row& r : kRows)
      if (r.main == size) {
        gScript.size1 = r.s1;
        gScript.size2 = r.s2;
      }
  }
  gScript.greekFont = font == 3 || font == 4 ? 6 : 5;
}

int sizeAt(int level, int size) {
  if (level == 0) return size;
  if (level == 1) return gScript.size1;
  return gScript.size2;
}

int ascentOf(int size, int font) {
  SET_SCREEN_FONT(size, font);
  return plotCanvas().fontInfo().ascent;
}

TextMeasure measure(std::string_view text, int size, int font) {
  PlotCanvas& c = plotCanvas();
  chooseScriptSizes(size, font);
  TextMeasure m;
  Counts n;
  int level = 0, deepU = 0, deepD = 0;
  int curSize = size;
  SET_SCREEN_FONT(curSize, font);
  // A script size leaves the Greek face, as the page's script procedures select the text's font.
  auto select = [&](int s, int f) {
    curSize = s;
    SET_SCREEN_FONT(curSize, f);
  };
  scan(text, [&](Tag tag, std::string_view ch) {
    count(n, tag);
    switch (tag) {
      case Tag::UOpen:
      case Tag::DOpen:
        ++m.NTAGS;
        deepU = std::max(deepU, n.u);
        deepD = std::max(deepD, n.d);
        ++level;
        select(sizeAt(level, size), font);
        break;
      case Tag::UClose:
      case Tag::DClose:
        --level;
        select(sizeAt(level, size), font);
        break;
      case Tag::GOpen:
        ++m.NTAGS;
        select(curSize, gScript.greekFont);
        break;
      case Tag::GClose:
        select(curSize, font);
        break;
      case Tag::None:
        m.WIDTH += c.textExtent(ch);
        break;
    }
  });
  reportUnbalanced(n);
  int h = 0;
  if (deepU > 0 || deepD > 0) {
    SET_SCREEN_FONT(gScript.size1, font);
    const int h1 = c.fontInfo().height;
    h += (deepU > 0 ? h1 : 0) + (deepD > 0 ? h1 : 0);
  }
  if (deepU > 1 || deepD > 1) {
    SET_SCREEN_FONT(gScript.size2, font);
    const int h2 = c.fontInfo().height;
    h += std::max(0, deepU - 1) * h2 + std::max(0, deepD - 1) * h2;
  }
  SET_SCREEN_FONT(size, font);
  h += c.fontInfo().height;
  m.HEIGHT = h;
  return m;
}

void draw(int x, int y, std::string_view text, int rot, int size, int font) {
  PlotCanvas& c = plotCanvas();
  const bool turned = rot == 2;
  if (turned) c.setTextRotation(900);
  MOVABS(x, y);
  const int a1 = ascentOf(gScript.size1, font);
  const int a2 = ascentOf(gScript.size2, font);
  const int a0 = ascentOf(size, font);
  auto ascentAt = [&](int level) { return level == 0 ? a0 : level == 1 ? a1 : a2; };
  int level = 0;
  int curSize = size;
  auto select = [&](int s, int f) {
    curSize = s;
    SET_SCREEN_FONT(curSize, f);
  };
  // A shift across the baseline: up on a horizontal text, left on a turned one.
  auto shift = [&](int up) {
    if (turned)
      x -= up;
    else
      y += up;
    MOVABS(x, y);
  };
  scan(text, [&](Tag tag, std::string_view ch) {
    switch (tag) {
      case Tag::UOpen:
        ++level;
        select(sizeAt(level, size), font);
        shift(ascentAt(level) / 3);
        break;
      case Tag::UClose: {
        const int left = level == 1 ? a1 : a2;  // the script size being left
        --level;
        select(sizeAt(level, size), font);
        shift(-(left / 3));
        break;
      }
      case Tag::DOpen: {
        const int e0 = ascentAt(level);
        ++level;
        select(sizeAt(level, size), font);
        shift(-e0 + (2 * ascentAt(level)) / 3);
        break;
      }
      case Tag::DClose: {
        const int e1 = ascentAt(level);
        const int e0 = ascentAt(level - 1);
        --level;
        select(sizeAt(level, size), font);
        shift(e0 - (2 * e1) / 3);
        break;
      }
      case Tag::GOpen: {
        const int noted = c.fontInfo().ascent;
        select(curSize, gScript.greekFont);
        gScript.greekShift = c.fontInfo().ascent - noted;
        shift(gScript.greekShift);
        break;
      }
      case Tag::GClose:
        select(curSize, font);
        shift(-gScript.greekShift);
        break;
      case Tag::None: {
        const int w = c.textExtent(ch);
        c.outGText(ch);
        if (turned) {
          y += w;
          MOVABS(x, y);
        } else {
          x += w;
        }
        break;
      }
    }
  });
  if (turned) c.setTextRotation(0);
}

}  // namespace

int CHECK_STRING(std::string_view text) {
  Counts n;
  scan(text, [&](Tag tag, std::string_view) { count(n, tag); });
  return reportUnbalanced(n);
}

TextMeasure SCREEN_OUTTEXT(int mode, int x, int y, std::string_view text, int rot, int size,
                           int font) {
  TextMeasure m;
  if (mode == 1)
    m = measure(text, size, font);
  else if (mode == 2)
    draw(x, y, text, rot, size, font);
  SET_SCREEN_FONT(size, font);
  return m;
}

int SCRSIZE1() { return gScript.size1; }
int SCRSIZE2() { return gScript.size2; }
int GREEKFONT() { return gScript.greekFont; }

}  // namespace vexa
