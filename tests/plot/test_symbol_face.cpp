// The Greek face of a plot text ("<G>"): what the graphics window shows is what the page
// prints. The page is read back by Ghostscript, as text and as a picture; the screen is the
// graphics window's back buffer.

#include <QFontDatabase>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/colscheme.h"
#include "common/text_code.h"
#include "output/ps_file.h"
#include "output/ps_pen.h"
#include "output/ps_text.h"
#include "platform/surface.h"
#include "plot/markup.h"
#include "plot_fixture.h"
#include "tests/common/temp_dir.h"
#include "tests/pictures.h"

namespace vexa::test {
namespace {

constexpr int kScreenSize = 24;  // points: the largest screen face, 48 pixels a cell
constexpr float kPageSize = 42;  // points, at 72 dpi about the screen's letters

// Ink of a picture inside its box.
struct Glyph {
  int w = 0, h = 0;
  std::vector<bool> ink;
  bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && ink[y * w + x]; }
};

template <class IsInk>
Glyph inkBox(const QImage& img, IsInk isInk) {
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (isInk(img.pixel(x, y))) box |= QRect(x, y, 1, 1);
  Glyph g{box.width(), box.height(), {}};
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x) g.ink.push_back(isInk(img.pixel(box.x() + x, box.y() + y)));
  return g;
}

// The share of a's ink that lies within a pixel of b's, b scaled onto a's box.
double covered(const Glyph& a, const Glyph& b) {
  int inked = 0, near = 0;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x) {
      if (!a.at(x, y)) continue;
      ++inked;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx)
          found = b.at((x + dx) * b.w / std::max(1, a.w), (y + dy) * b.h / std::max(1, a.h));
      near += found;
    }
  return inked == 0 ? 0.0 : double(near) / inked;
}

// How far two glyphs have one shape: 1 when each one's ink lies on the other's.
double likeness(const Glyph& a, const Glyph& b) {
  if (a.ink.empty() || b.ink.empty()) return 0.0;
  return std::min(covered(a, b), covered(b, a));
}

// The text with its blanks and line ends taken out.
std::string squeezed(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '\n' && c != '\r') out += c;
  return out;
}

class SymbolFace : public ::testing::Test {
 protected:
  void SetUp() override {
    resetRecords();
    resetPlotHooks();
    useGraphicsSurface();
    if (std::system("gs --version > /dev/null 2>&1") != 0) {
      const char* require = std::getenv("VEXA_REQUIRE_GS");
      if (require != nullptr && std::string(require) == "1") FAIL() << "Ghostscript (gs) is required but not found";
      GTEST_SKIP() << "Ghostscript (gs) not found";
    }
    ASSERT_FALSE(dir.path().empty());
  }
  void TearDown() override {
    YRPLOT(0, 0, 999);
    setPlotCanvas(nullptr);
    resetPlotHooks();
  }

  // One page per text, each text alone in the Greek face of Times-Roman.
  std::string writePages(const std::vector<std::string>& texts) {
    std::string files;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const std::string file = dir.file("page" + std::to_string(i) + ".ps");
      NEWDEV(file);
      EXPECT_TRUE(P_PSINIT(true).ok());
      SETFNT(33);
      SRENDER(1, 5, kPageSize * 0.6f / 2.8346457f, texts[i], 0, static_cast<int>(texts[i].size()), 0);
      EXPECT_TRUE(YRPLOT(0, 0, 999).ok());
      files += " '" + file + "'";
    }
    return files;
  }
  // Ghostscript names the characters a page shows, not the outlines it fills: read so, each
  // text's second drawing (the one the page fills) is shown and the first (which measures the
  // text) only moves on.
  void readPages(const std::string& files) {
    const std::string shown = dir.write("shown.ps",
                                        "userdict /vexapass 0 put\n"
                                        "/gsave { userdict /vexapass 1 put //gsave } bind def\n"
                                        "/newpath { userdict /vexapass vexapass 1 add put //newpath } bind def\n"
                                        "/charpath { pop vexapass 2 eq { show } { stringwidth rmoveto } ifelse }"
                                        " bind def\n");
    gs("txtwrite", "page%d.txt", " '" + shown + "'" + files);
  }
  void gs(const std::string& device, const std::string& output, const std::string& files) {
    const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -r72 -sDEVICE=" + device + " -sOutputFile='" +
                                dir.file(output) + "'" + files + " > '" + dir.file("gs.log") + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << readAll(dir.file("gs.log"));
  }
  // What Ghostscript reads from page i (from 1).
  std::string pageText(int i) { return squeezed(readAll(dir.file("page" + std::to_string(i) + ".txt"))); }
  Glyph pageGlyph(int i) {
    QImage img;
    EXPECT_TRUE(img.load(QString::fromStdString(dir.file("page" + std::to_string(i) + ".png"))));
    return inkBox(img, [](QRgb p) { return qGray(p) < 128; });
  }
  // The text drawn alone on the cleared graphics window in Times at the screen size.
  static QImage screen(const std::string& text) {
    surface(0).clear();
    surface(0).setColorRGB(COLORTAB(1));  // white on black
    SCREEN_OUTTEXT(1, 0, 0, text, 1, kScreenSize, 1);
    SCREEN_OUTTEXT(2, 100, 600, text, 1, kScreenSize, 1);
    return surface(0).snapshot();
  }
  static Glyph screenGlyph(const std::string& text) {
    return inkBox(screen(text), [](QRgb p) { return (p & 0xffffff) != 0; });
  }

  TempDir dir;
};

// Each row: typed inside "<G>", and what a user reads on the screen and the page alike.
struct Row {
  const char* what;
  std::string typed, reads;
};

const std::vector<Row>& rows() {
  static const std::vector<Row> r = {
      {"a Latin letter is its Greek one", "a", "α"},
      {"l is lambda", "l", "λ"},
      {"a Latin-1 letter is the Symbol font's sign of its byte", "Å", "⊕"},
      {"the micro sign is the sign of its byte", "µ", "∝"},
      {"the degree sign is the degree sign", "°", "°"},
      {"a Greek letter typed as itself", "λ", "λ"},
      {"a stored Latin-1 byte, as it always printed", "\xC5", "⊕"},
      {"an ASCII sign takes the Symbol font's", "$", "∃"},
      {"a sign of the Symbol font typed as itself", "∞", "∞"},
      {"a letter the Symbol font has not", "光", "?"},
  };
  return r;
}

TEST_F(SymbolFace, TheScreenShowsWhatThePagePrints) {
  // Installed with Ghostscript; the screen draws the Greek face with it.
  ASSERT_TRUE(QFontDatabase::hasFamily("Standard Symbols PS"))
      << "the page's Symbol font (fonts-urw-base35) is missing";
  std::vector<std::string> texts;
  for (const Row& r : rows()) texts.push_back("<G>" + r.typed + "</G>");
  const std::string files = writePages(texts);
  readPages(files);
  gs("pngmono", "page%d.png", files);

  std::vector<Glyph> onPage, onScreen;
  for (std::size_t i = 0; i < rows().size(); ++i) {
    const Row& r = rows()[i];
    EXPECT_EQ(pageText(static_cast<int>(i) + 1), r.reads) << r.what << ": the page";
    onPage.push_back(pageGlyph(static_cast<int>(i) + 1));
    onScreen.push_back(screenGlyph(texts[i]));
  }
  // The screen's glyph has the page's shape, and is nearer to it than to any other
  // character of the table.
  for (std::size_t i = 0; i < rows().size(); ++i) {
    const Row& r = rows()[i];
    const double same = likeness(onScreen[i], onPage[i]);
    EXPECT_GE(same, 0.93) << r.what << ": the screen shows " << r.typed << " as another glyph than the page's "
                          << r.reads;
    for (std::size_t j = 0; j < rows().size(); ++j) {
      if (rows()[j].reads != r.reads) {
        EXPECT_LT(likeness(onScreen[i], onPage[j]), same)
            << r.what << ": the screen's glyph for " << r.typed << " looks like the page's " << rows()[j].reads;
      }
    }
  }

  // For a look: all of them in one text on the screen and on the page.
  std::string all;
  for (const Row& r : rows()) all += r.typed;
  const std::string look = "<G>" + all + "</G> x<U><G>a</G></U>";
  savePicture(screen(look), "symbol_face/screen.png");
  gs("png16m", "look.png", writePages({look}));
  std::filesystem::copy_file(dir.file("look.png"), picturePath("symbol_face/page.png").toStdString(),
                             std::filesystem::copy_options::overwrite_existing);
}

TEST_F(SymbolFace, AGreekLetterTypedAsItselfIsThatLetterOnBoth) {
  const std::u32string greek = U"αβγδεζηθικλμνξοπρστυφχψωΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩϑϕϖς";
  const std::string keys = "abgdezhqiklmnxoprstufcywABGDEZHQIKLMNXOPRSTUFCYWJjvV";
  ASSERT_EQ(greek.size(), keys.size());
  const std::string files = writePages({"<G>" + encodeText(greek) + "</G>"});
  readPages(files);
  // Ghostscript names the Symbol font's Delta, mu and Omega by their other characters.
  std::u32string read = decodeText(pageText(1));
  std::replace(read.begin(), read.end(), U'\u2206', U'Δ');
  std::replace(read.begin(), read.end(), U'\u00B5', U'μ');
  std::replace(read.begin(), read.end(), U'\u2126', U'Ω');
  EXPECT_EQ(encodeText(read), encodeText(greek));
  for (std::size_t i = 0; i < greek.size(); ++i) {
    const std::string letter = encodeText(greek.substr(i, 1));
    EXPECT_EQ(screen("<G>" + letter + "</G>"), screen("<G>" + keys.substr(i, 1) + "</G>"))
        << letter << " shows on the screen as its key " << keys[i] << " does";
  }
}

// The page's script sizes take the text's own font (its procedures select it), so a script
// inside the Greek face is Latin on both, and so is what follows it.
TEST_F(SymbolFace, AScriptInsideTheGreekFaceIsInTheTextsFontOnBoth) {
  const std::string text = "<G>a<U>b</U>c</G>";
  readPages(writePages({text}));
  EXPECT_EQ(pageText(1), "αbc");
  FakeCanvas fake(1264, 912);
  setPlotCanvas(&fake);
  SCREEN_OUTTEXT(1, 0, 0, text, 1, 12, 1);
  SCREEN_OUTTEXT(2, 100, 200, text, 1, 12, 1);
  std::vector<std::string> shown;
  for (const Op& o : fake.of("text")) shown.push_back(o.text);
  EXPECT_EQ(shown, (std::vector<std::string>{"a@T'SYMBOL'H24W12", "b@T'Times new roman'H16W8",
                                             "c@T'Times new roman'H24W12"}));
}

}  // namespace
}  // namespace vexa::test
