// Markup text on the screen and the screen fonts. The fake canvas's fonts have an ascent of
// three quarters of their cell and characters as wide as the option string's W.

#include <string>
#include <vector>

#include "common/symbol_font.h"
#include "platform/surface.h"
#include "plot/markup.h"
#include "plot/screen_font.h"
#include "plot/surface_canvas.h"
#include "plot_fixture.h"

namespace vexa::test {
namespace {

TEST(ScreenFont, OptionStringsBySizeClass) {
  struct Case {
    int size, font;
    const char* options;
  } cases[] = {
      {10, 1, "T'Times new roman'H20W10"}, {8, 4, "T'Courier'H16W8I"},
      {24, 5, "T'SYMBOL'H48W24"},         {12, 6, "T'SYMBOL'H24W12I"},
      {3, 2, "T'Courier'H12W6"},          {7, 3, "T'Times new roman'H14W7I"},
      {9, 1, "T'Times new roman'H20W10"}, {21, 1, "T'Times new roman'H48W24"},
      {0, 1, "T'Times new roman'H12W6"},
  };
  for (const Case& c : cases) EXPECT_EQ(screenFontOptions(c.size, c.font), c.options) << c.size;
  EXPECT_FALSE(screenFontOptions(12, 7));
  EXPECT_FALSE(screenFontOptions(12, 0));
}

TEST(ScreenFont, SymbolLettersAreGreek) {
  EXPECT_EQ(symbolToUnicode('a'), U'α');
  EXPECT_EQ(symbolToUnicode('b'), U'β');
  EXPECT_EQ(symbolToUnicode('l'), U'λ');
  EXPECT_EQ(symbolToUnicode('W'), U'Ω');
  EXPECT_EQ(symbolToUnicode('1'), U'1');
}

// In the Symbol face a Latin letter is its Greek one, and a Greek letter typed as such stays
// itself: both are one glyph of the same width.
TEST(ScreenFont, AGreekLetterTypedInTheSymbolFaceStaysOneLetter) {
  Surface s(1);
  s.resize(200, 50);
  SurfaceCanvas c(s);
  ASSERT_EQ(c.setFont("T'SYMBOL'H24W12"), 0);
  EXPECT_EQ(c.textExtent("λ"), c.textExtent("l"));
  EXPECT_EQ(c.textExtent("aλb"), c.textExtent("alb"));
}

class Markup : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    plotHooks().message = [this](std::string_view cap, std::string_view text) {
      messages.push_back(std::string(cap) + "|" + std::string(text));
    };
  }
  std::vector<std::string> messages;
};

TEST_F(Markup, CheckStringCountsTagsOnly) {
  struct Case {
    const char* text;
    int status;
    std::vector<std::string> shown;
  } cases[] = {
      {"H<D>2</D>O", 0, {}},
      {"</U><U>", 0, {}},
      {"<U>x<G>a", 3,
       {"Unbalanced Postscript Code|Number of <U> does not match </U>",
        "Unbalanced Postscript Code|Number of <G> does not match </G>"}},
      {"a<D>b", 2, {"Unbalanced Postscript Code|Number of <D> does not match </D>"}},
      {"<u>x<d>", 0, {}},
  };
  for (const Case& c : cases) {
    messages.clear();
    EXPECT_EQ(CHECK_STRING(c.text), c.status) << c.text;
    EXPECT_EQ(messages, c.shown) << c.text;
  }
}

TEST_F(Markup, MeasureWidthHeightAndTags) {
  struct Case {
    const char* text;
    int size, font;
    int ntags, width, height;
  } cases[] = {
      {"H<D>2</D>O", 12, 1, 1, 12 + 8 + 12, 16 + 24},
      {"x<U>2<U>3</U></U>", 12, 1, 2, 12 + 8 + 6, 16 + 12 + 24},
      {"<u>ab", 10, 2, 0, 5 * 10, 20},
      {"ab      ", 12, 1, 0, 24, 24},
      {"<G>a</G>b", 12, 1, 1, 24, 24},
  };
  for (const Case& c : cases) {
    const TextMeasure m = SCREEN_OUTTEXT(1, 0, 0, c.text, 1, c.size, c.font);
    EXPECT_EQ(m.NTAGS, c.ntags) << c.text;
    EXPECT_EQ(m.WIDTH, c.width) << c.text;
    EXPECT_EQ(m.HEIGHT, c.height) << c.text;
    EXPECT_EQ(canvas->font, *screenFontOptions(c.size, c.font)) << "font restored";
  }
  EXPECT_TRUE(messages.empty());
  SCREEN_OUTTEXT(1, 0, 0, "<U>x", 1, 12, 1);
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(Markup, ScriptSizesPersistForSizesOutsideTheTable) {
  SCREEN_OUTTEXT(1, 0, 0, "a", 1, 14, 1);
  EXPECT_EQ(SCRSIZE1(), 10);
  EXPECT_EQ(SCRSIZE2(), 7);
  SCREEN_OUTTEXT(1, 0, 0, "a", 1, 13, 1);
  EXPECT_EQ(SCRSIZE1(), 10);
  SCREEN_OUTTEXT(1, 0, 0, "a", 1, 8, 3);
  EXPECT_EQ(SCRSIZE1(), 6);
  EXPECT_EQ(GREEKFONT(), 6);
}

struct Drawn {
  std::string ch, font;
  int x, y, rotation;
};

std::vector<Drawn> drawn(const FakeCanvas& c) {
  std::vector<Drawn> r;
  for (const Op& o : c.of("text")) {
    const auto at = o.text.find('@');
    r.push_back({o.text.substr(0, at), o.text.substr(at + 1), o.pts[0].x, o.pts[0].y, o.rotation});
  }
  return r;
}

TEST_F(Markup, SubscriptIsLoweredAndReturns) {
  SCREEN_OUTTEXT(1, 0, 0, "H<D>2</D>O", 1, 12, 1);
  SCREEN_OUTTEXT(2, 100, 200, "H<D>2</D>O", 1, 12, 1);
  const auto d = drawn(*canvas);
  ASSERT_EQ(d.size(), 3u);
  const int a0 = 18, a1 = 12;
  EXPECT_EQ(d[0].ch, "H");
  EXPECT_EQ(d[0].y, 912 - 200);
  EXPECT_EQ(d[1].ch, "2");
  EXPECT_EQ(d[1].font, "T'Times new roman'H16W8");
  EXPECT_EQ(d[1].x, 112);
  EXPECT_EQ(d[1].y, 912 - 200 + (a0 - (2 * a1) / 3));
  EXPECT_EQ(d[2].ch, "O");
  EXPECT_EQ(d[2].x, 120);
  EXPECT_EQ(d[2].y, 912 - 200);
  EXPECT_EQ(d[2].font, "T'Times new roman'H24W12");
}

// A plot text typed with letters beyond ASCII: each letter is measured and drawn whole.
TEST_F(Markup, ALetterBeyondAsciiIsDrawnWhole) {
  const TextMeasure m = SCREEN_OUTTEXT(1, 0, 0, "Å<D>λ</D>ü", 1, 12, 1);
  EXPECT_EQ(m.WIDTH, 12 + 8 + 12);
  SCREEN_OUTTEXT(2, 100, 200, "Å<D>λ</D>ü", 1, 12, 1);
  const auto d = drawn(*canvas);
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].ch, "Å");
  EXPECT_EQ(d[1].ch, "λ");
  EXPECT_EQ(d[1].x, 112);
  EXPECT_EQ(d[2].ch, "ü");
  EXPECT_EQ(d[2].x, 120);
}

TEST_F(Markup, GreekUsesTheSymbolFontOfTheTextsStyle) {
  for (int font : {3, 1}) {
    canvas->clear();
    SCREEN_OUTTEXT(1, 0, 0, "<G>a</G>", 1, 12, font);
    SCREEN_OUTTEXT(2, 10, 10, "<G>a</G>", 1, 12, font);
    const auto d = drawn(*canvas);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].font, font == 3 ? "T'SYMBOL'H24W12I" : "T'SYMBOL'H24W12");
  }
}

TEST_F(Markup, TurnedSuperscriptsMoveLeft) {
  SCREEN_OUTTEXT(1, 0, 0, "x<U>2</U>y", 2, 12, 1);
  SCREEN_OUTTEXT(2, 300, 100, "x<U>2</U>y", 2, 12, 1);
  const auto d = drawn(*canvas);
  ASSERT_EQ(d.size(), 3u);
  for (const Drawn& t : d) EXPECT_EQ(t.rotation, 900);
  EXPECT_EQ(d[0].x, 300);
  EXPECT_EQ(d[1].x, 300 - 12 / 3);
  EXPECT_EQ(d[1].y, 912 - (100 + 12));  // up the page by the width of x
  EXPECT_EQ(d[2].x, 300);
  EXPECT_EQ(d[2].y, 912 - (100 + 12 + 8));
}

}  // namespace
}  // namespace vexa::test
