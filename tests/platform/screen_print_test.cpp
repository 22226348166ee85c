// Printing into PDF files: the graphics window black on white across a landscape page, the
// active window through the runtime's print command, and the page geometry.

#include "platform/file_dialogs.h"
#include "platform/gui.h"
#include "platform/print_job.h"
#include "platform/print_output.h"
#include "platform/screen.h"
#include "platform/screen_capture.h"
#include "platform/qt_text.h"
#include "platform/screen_print.h"

#include "common/write_seam.h"
#include "tests/platform/print_fixture.h"
#include "tests/common/other_user.h"
#include "tests/common/temp_dir.h"
#include "tests/platform/fake_print_server.h"
#include "tests/pdf_pages.h"
#include "tests/repeated_text.h"
#include "tests/wait_bound.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QApplication>
#include <QPrintDialog>
#include <QPushButton>
#include <QPrinter>

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vexa {
namespace {

using test::repeated;

constexpr ColorRef kBlack = rgb(0, 0, 0);
constexpr int kDpi = 100;

double px(double mm) { return mm / 25.4 * kDpi; }

bool dark(QRgb p) { return qGray(p) < 128; }

// The print dialog answered with `page`: a queue, "Laser", whose job's document is copied into
// `file` (and the job into `jobs`), or a PDF file, `file`.
void answerPrint(const PrintPage& page, bool queue, const std::string& file, std::vector<PrintJob>* jobs = nullptr) {
  if (!queue) {
    PrintToPdf pdf;
    static_cast<PrintPage&>(pdf) = page;
    pdf.path = file;
    testmode::pushAnswer(testmode::kPrint, pdf);
    return;
  }
  PrintToQueue toQueue;
  static_cast<PrintPage&>(toQueue) = page;
  toQueue.queue = "Laser";
  testmode::pushAnswer(testmode::kPrint, toQueue);
  jobSubmitter() = [file, jobs](const PrintJob& job) {
    std::ofstream(file, std::ios::binary) << test::readAll(job.file);
    if (jobs) jobs->push_back(job);
    return JobOutcome{1, ""};
  };
}

class ScreenPrintTest : public PrintFixture {
 protected:
  void TearDown() override {
    // A window left open would hand the next test a plot of this test's size.
    closeUnit(kEditorUnit);
    closeUnit(kResultUnit);
    closeUnit(kGraphicsUnit);
    PrintFixture::TearDown();
  }
  // A black 600 x 400 plot: a white frame one pixel inside its edge and coloured curves.
  static void blackPlot() {
    Surface& s = surface(0);
    s.resize(600, 400);
    s.setBkColorRGB(kBlack);
    s.clear();
    s.setColorRGB(rgb(255, 255, 255));
    s.rectangle(false, 1, 1, 599, 399);
    s.setColorRGB(rgb(255, 0, 0));
    s.moveTo(50, 350);
    s.lineTo(550, 50);
    s.setColorRGB(rgb(0, 255, 0));
    s.moveTo(50, 200);
    s.lineTo(550, 200);
  }
  static PrintToPdf pdf(const std::string& path) {
    PrintToPdf p;
    p.path = path;
    p.dpi = kDpi;
    return p;
  }
};

TEST(PrintedSize, WidthFollowsTheScreenHeightFitsThePage) {
  const struct {
    const char* name;
    int OX;
    int DW;
    int DH;
  } cases[] = {{"no offset: the height 3281 cut to 3000", 0, 4800, 3000},
               {"an offset of 100 narrows the width", 100, 4600, 3000}};
  for (const auto& c : cases) {
    const PrintedSize s = printedSize(1024, 700, 1024, c.OX, 0, 4800, 3000);
    EXPECT_EQ(s.DW, c.DW) << c.name;
    EXPECT_EQ(s.DH, c.DH) << c.name;
  }
}

TEST_F(ScreenPrintTest, BlackPlotPrintsBlackOnWhiteAcrossALandscapePage) {
  VEXA_NEED_POPPLER();
  blackPlot();
  const std::string file = test::printFile("mono.pdf");
  testmode::pushAnswer(testmode::kPrint, pdf(file));  // portrait chosen; landscape asked for
  // As "Print Screen" asks: from (1, 1) to the window's width and height.
  ASSERT_EQ(PRINTSCREENMONO(1, 1, 600, 400, kBlack, 2, false), 0);
  const QImage page = test::renderPage(file, kDpi);
  ASSERT_FALSE(page.isNull());
  EXPECT_NEAR(page.width(), px(297), 1.5) << "landscape";
  EXPECT_NEAR(page.height(), px(210), 1.5);
  // The frame at window pixels 1 and 599 is the bitmap's first and 599th column. The plot's corner
  // lies at the 10 mm margins the dialog gave; its size is the printable page's, the page less the
  // 10 pt (3.53 mm) that Qt gives a PDF page as its own margins: 297 - 7.06 = 289.94 mm wide.
  const double OX = px(10), OY = px(10), PW = px(297 - 2 * 25.4 * 10 / 72);
  const double DW = std::floor(600 * std::floor(PW) / 1200), DH = std::floor(DW * 400 / 600);
  QRect ink;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (dark(page.pixel(x, y))) ink |= QRect(x, y, 1, 1);
  // Within a pixel or two: the renderer rounds the image's placement to whole pixels.
  EXPECT_NEAR(ink.left(), OX, 2.0);
  EXPECT_NEAR(ink.top(), OY, 2.0);
  EXPECT_NEAR(ink.right() + 1, OX + DW * 599 / 600, 2.0);
  EXPECT_NEAR(ink.bottom() + 1, OY + DH * 399 / 400, 2.0);
  // The screen's black is white paper; the green curve along y = 200 prints black.
  const int cy = static_cast<int>(OY + DH * 199.5 / 400);
  EXPECT_FALSE(dark(page.pixel(static_cast<int>(OX + DW / 4), static_cast<int>(OY + DH / 8))));
  int black = 0;
  for (int x = static_cast<int>(OX + DW * 0.1); x < OX + DW * 0.9; ++x)
    black += dark(page.pixel(x, cy)) || dark(page.pixel(x, cy + 1)) || dark(page.pixel(x, cy - 1));
  EXPECT_GT(black, DW * 0.75) << "the curve";
}

TEST_F(ScreenPrintTest, CancelPrintsNothing) {
  blackPlot();
  testmode::pushAnswer(testmode::kPrint, false);
  EXPECT_EQ(PRINTSCREENMONO(1, 1, 600, 400, kBlack, 2, false), 1);
  EXPECT_EQ(testmode::records(testmode::kPrint).size(), 1u);
}

TEST_F(ScreenPrintTest, AFileThatCannotBeMadeIsAFailedStart) {
  blackPlot();
  const std::string blocker = test::printFile("regular");
  { std::ofstream(blocker) << "x"; }
  testmode::pushAnswer(testmode::kPrint, pdf(blocker + "/under.pdf"));
  EXPECT_EQ(PRINTSCREENMONO(1, 1, 600, 400, kBlack, 2, false), 6);
}

// The runtime's print command: a white plot keeps its colours; a text window prints its lines.
TEST_F(ScreenPrintTest, ActiveWindowsPrintAsTheyShow) {
  VEXA_NEED_POPPLER();
  ASSERT_TRUE(openUnit(kGraphicsUnit, UnitKind::Graphics));
  Surface& s = surface(0);
  s.resize(300, 200);
  s.setBkColorRGB(rgb(255, 255, 255));
  s.clear();
  s.setColorRGB(rgb(255, 0, 0));
  s.rectangle(true, 100, 50, 200, 150);
  ASSERT_TRUE(activateUnit(kGraphicsUnit));
  const std::string plot = test::printFile("plot.pdf");
  testmode::pushAnswer(testmode::kPrint, pdf(plot));
  printActiveWindow();
  ASSERT_TRUE(waitOnGui([&] { return std::filesystem::exists(plot); }, kMustHappenMs));
  const QImage page = test::renderPage(plot, kDpi);
  ASSERT_FALSE(page.isNull());
  // 300 x 200 scaled to the 190 mm width: the red square's middle.
  const double scale = px(190) / 300;
  const QRgb mid = page.pixel(static_cast<int>(px(10) + 150 * scale), static_cast<int>(px(10) + 100 * scale));
  EXPECT_GT(qRed(mid), 200);
  EXPECT_LT(qGreen(mid), 60);

  ASSERT_TRUE(openUnit(kResultUnit, UnitKind::Text));
  setUnitTitle(kResultUnit, "Total Fit Result");
  Surface& t = surface(kResultUnit);
  t.setTextPosition(1, 1);
  t.outText("Peak   Position");
  t.setTextPosition(2, 1);
  t.outText("   1   4861.33");
  // A name in UTF-8 (a wide letter in two cells), and the same letters as Latin-1 bytes from an
  // older file.
  t.setTextPosition(3, 1);
  t.outText("   2   20 °C Müller λ 光谱");
  t.setTextPosition(4, 1);
  t.outText("   3   20 \xB0" "C M\xFCller");
  ASSERT_TRUE(activateUnit(kResultUnit));
  EXPECT_EQ(unitTextLines(kResultUnit), (std::vector<std::string>{"Peak   Position", "   1   4861.33",
                                                                  "   2   20 °C Müller λ 光谱", "   3   20 °C Müller"}));
  const std::string text = test::printFile("text.pdf");
  testmode::pushAnswer(testmode::kPrint, pdf(text));
  printActiveWindow();
  ASSERT_TRUE(waitOnGui([&] { return std::filesystem::exists(text); }, kMustHappenMs));
  const std::string printed = test::pdfText(text);
  EXPECT_NE(printed.find("Peak   Position"), std::string::npos) << printed;
  EXPECT_NE(printed.find("1   4861.33"), std::string::npos) << printed;
  EXPECT_NE(printed.find("2   20 °C Müller λ 光谱"), std::string::npos) << printed;
  EXPECT_NE(printed.find("3   20 °C Müller\n"), std::string::npos) << printed;
}

// A result window whose lines are wider than the page at the text's usual size: each line
// prints whole, in order, rows going on over pages.
TEST_F(ScreenPrintTest, EveryLineOfATextWindowPrintsWhole) {
  VEXA_NEED_POPPLER();
  // Line `row` of `width` columns: "row 007" and then " 007:015", each group naming its row and
  // the column it ends in, so that a lost, cut or misplaced piece shows.
  const auto line = [](int row, int width) {
    std::string l = fmt::format("row {:03d}", row);
    while (std::ssize(l) < width) l += fmt::format(" {:03d}:{:03d}", row, l.size() + 8);
    l.resize(static_cast<std::size_t>(width));
    if (l.back() == ' ') l.back() = '.';  // the window keeps no trailing blank
    return l;
  };
  // At the smallest size, 6 pt, a column is 3.6 pt = 1.27 mm: 149 columns fit the 190 mm of A4
  // within its margins. The last blank among them is column 144, before the group that ends in
  // column 151: a wide line prints columns 1 to 143, then, indented by 4, columns 145 to 200.
  const struct {
    const char* what;
    double widthMm, heightMm;
    int columns;
    int firstPiece;  // columns of a wide line's first printed line; 0: the line prints whole
  } cases[] = {
      {"125 columns on A4: one printed line each", 210, 297, 125, 0},
      {"128 columns on Letter: one printed line each", 215.9, 279.4, 128, 0},
      {"200 columns on A4: too wide at the smallest size, an indented continuation", 210, 297, 200, 143},
  };
  constexpr int kRows = 150;  // more than a page holds at the smallest size
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(openUnit(kResultUnit, UnitKind::Text));
    setUnitTitle(kResultUnit, "Total Fit Result");
    Surface& t = surface(kResultUnit);
    t.setTextGrid(c.columns, kRows);
    std::vector<std::string> lines;
    for (int row = 1; row <= kRows; ++row) {
      lines.push_back(line(row, row % 2 == 0 ? c.columns : c.columns / 2));
      t.setTextPosition(row, 1);
      t.outText(lines.back());
    }
    ASSERT_TRUE(activateUnit(kResultUnit));
    const std::string file = test::printFile("wide.pdf");
    PrintToPdf paper = pdf(file);
    paper.widthMm = c.widthMm;
    paper.heightMm = c.heightMm;
    paper.dpi = 1200;  // as the printer prints
    testmode::pushAnswer(testmode::kPrint, paper);
    printActiveWindow();
    ASSERT_TRUE(waitOnGui([&] { return std::filesystem::exists(file); }, kMustHappenMs));
    const std::string text = test::pdfText(file);
    EXPECT_GE(std::count(text.begin(), text.end(), '\f'), 2) << "pages";
    // The printed lines, each a line of the window ("row ...") or the continuation of one.
    std::vector<std::vector<std::string>> printed;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
      std::erase(l, '\f');
      if (l.find_first_not_of(' ') == std::string::npos) continue;
      if (l.rfind("row ", 0) == 0) printed.push_back({l});
      else if (!printed.empty() && l[0] == ' ') printed.back().push_back(l);
      else ADD_FAILURE() << "a printed line that begins no line and continues none: " << l;
    }
    ASSERT_EQ(printed.size(), lines.size()) << text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& l = lines[i];
      const bool wide = std::ssize(l) == c.columns;
      if (!wide || c.firstPiece == 0) {
        EXPECT_EQ(printed[i], std::vector<std::string>{l}) << "line " << i + 1 << " on one printed line";
      } else {
        const auto first = static_cast<std::size_t>(c.firstPiece);
        EXPECT_EQ(printed[i], (std::vector<std::string>{l.substr(0, first), "    " + l.substr(first + 1)}))
            << "line " << i + 1 << " broken at its blank";
      }
    }
    if (c.firstPiece != 0 && printed[1].size() == 2) {  // line 2, the first wide one
      EXPECT_TRUE(printed[1][0].ends_with(" 002:135 002:143")) << printed[1][0];
      EXPECT_EQ(printed[1][1], "    002:151 002:159 002:167 002:175 002:183 002:191 002:199.");
    }
    closeUnit(kResultUnit);
  }
}

// Where the width ends inside a letter the line breaks before it: a letter beyond U+FFFF (two
// UTF-16 units) goes whole to the next printed line, even where its first half alone would fit.
TEST(PrintedPieces, AWideLineBreaksBetweenWholeLetters) {
  QFont font("Liberation Mono");
  font.setStyleHint(QFont::Monospace);
  font.setPointSizeF(6.0);
  const QFontMetricsF m(font);
  const QString deseret = QString::fromUtf8("𐐀");
  // The premise of the 4-byte row: Qt measures a lone first half as a box narrower than the letter.
  ASSERT_LT(m.horizontalAdvance(deseret.left(1)), m.horizontalAdvance(deseret));
  const struct {
    const char* what;
    std::string head, letter, rest;  // the line: head, letter, rest
    bool half;  // the width ends after the letter's first UTF-16 unit, else halfway through it
    std::vector<std::string> pieces;
  } cases[] = {
      {"2-byte letter", "ab" + repeated("é", 10), "é", "é", false, {"ab" + repeated("é", 10), "    éé"}},
      {"3-byte letter", "ab" + repeated("€", 10), "€", "€", false, {"ab" + repeated("€", 10), "    €€"}},
      {"4-byte letter", "ab" + repeated("𐐀", 10), "𐐀", "𐐀", true, {"ab" + repeated("𐐀", 10), "    𐐀𐐀"}},
  };
  for (const auto& c : cases) {
    const QString head = toQt(c.head), letter = toQt(c.letter);
    const double width = c.half ? m.horizontalAdvance(head + letter.left(1))
                                : m.horizontalAdvance(head) + m.horizontalAdvance(letter) / 2;
    std::vector<std::string> printed;
    for (const QString& piece : printedPieces(head + letter + toQt(c.rest), m, width)) printed.push_back(fromQt(piece));
    EXPECT_EQ(printed, c.pieces) << c.what;
  }
}

TEST(ScreenDumpFile, TheDataFolderInsideHomeElseHome) {
  const struct {
    const char* name;
    const char* work;
    const char* home;
    bool writable;  // the file may be written in the data folder
    const char* file;
  } cases[] = {
      {"the data folder inside home", "/home/ann/w", "/home/ann", true, "/home/ann/w/Screen Dump.pdf"},
      {"a deeper folder with a blank", "/home/ann/w/run 2", "/home/ann", true, "/home/ann/w/run 2/Screen Dump.pdf"},
      {"home itself", "/home/ann", "/home/ann", true, "/home/ann/Screen Dump.pdf"},
      {"home written with its slash", "/home/ann/w", "/home/ann/", true, "/home/ann/w/Screen Dump.pdf"},
      {"data outside home", "/srv/lab/w", "/home/ann", true, "/home/ann/Screen Dump.pdf"},
      {"a folder whose name begins as home's", "/home/anna/w", "/home/ann", true, "/home/ann/Screen Dump.pdf"},
      {"a data folder inside home that refuses the file", "/home/ann/w", "/home/ann", false,
       "/home/ann/Screen Dump.pdf"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> asked;
    const auto mayWrite = [&](const std::string& file) {
      asked.push_back(file);
      return c.writable;
    };
    EXPECT_EQ(screenDumpFile(c.work, c.home, mayWrite), c.file) << c.name;
    for (const std::string& file : asked) EXPECT_EQ(file, std::string(c.work) + "/Screen Dump.pdf") << c.name;
  }
}

// Home and working folder for a test, both put back when it ends.
class WorkFolder {
 public:
  WorkFolder(const std::string& home, const std::string& work)
      : home_(qgetenv("HOME")), work_(std::filesystem::current_path()) {
    qputenv("HOME", home.c_str());
    std::filesystem::current_path(work);
  }
  ~WorkFolder() {
    std::filesystem::current_path(work_);
    qputenv("HOME", home_);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

 private:
  QByteArray home_;
  std::filesystem::path work_;
};

// What the print dialog starts with, whatever the active window's title: the document
// "Screen Dump" and a file in a folder that exists and takes it, never a name made of the
// title. The folders are another user's, whose rights the print has (as root: so that a
// read-only folder refuses for real).
TEST_F(ScreenPrintTest, PrintScreenOffersScreenDumpInTheWorkFolder) {
  test::OtherUserDir tmp;
  ASSERT_FALSE(tmp.path().empty());
  const std::string root = std::filesystem::canonical(tmp.path()).string();
  const std::string home = root + "/home";
  for (const std::string& folder : {home, home + "/w", home + "/read-only", root + "/elsewhere"}) {
    ::mkdir(folder.c_str(), 0755);
    test::giveToOtherUser(folder);
  }
  ::chmod((home + "/read-only").c_str(), 0555);
  std::filesystem::create_directory_symlink(home, root + "/home-link");
  const struct {
    const char* what;
    int unit;
    UnitKind kind;
    const char* title;
  } windows[] = {
      {"a plot titled with its data file", kGraphicsUnit, UnitKind::Graphics, "/some/dir/three-peaks.dat"},
      {"a result window with [*] and &", kResultUnit, UnitKind::Text, "Total Fit Result [*] & more"},
      {"the peak-file editor", kEditorUnit, UnitKind::Text, "Edit Peak File: /some/dir/x.peak"},
  };
  const struct {
    const char* what;
    std::string home;
    std::string work;
    std::string file;
  } folders[] = {
      {"data in home's folder w", home, home + "/w", home + "/w/Screen Dump.pdf"},
      {"data outside home", home, root + "/elsewhere", home + "/Screen Dump.pdf"},
      {"home named through a link", root + "/home-link", home + "/w", home + "/w/Screen Dump.pdf"},
      {"a read-only data folder inside home", home, home + "/read-only", home + "/Screen Dump.pdf"},
  };
  for (const auto& f : folders) {
    SCOPED_TRACE(f.what);
    const WorkFolder folder(f.home, f.work);
    const test::OtherUserRights other;
    ASSERT_TRUE(other.ok());
    for (const auto& w : windows) {
      SCOPED_TRACE(w.what);
      ASSERT_TRUE(openUnit(w.unit, w.kind));
      setUnitTitle(w.unit, w.title);
      ASSERT_TRUE(activateUnit(w.unit));
      testmode::reset();
      testmode::pushAnswer(testmode::kPrint, false);
      printActiveWindow();
      ASSERT_TRUE(waitOnGui([] { return !testmode::records(testmode::kPrint).empty(); }, kMustHappenMs));
      const auto shown = testmode::records(testmode::kPrint);
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].caption, "Screen Dump");
      EXPECT_EQ(shown[0].text, f.file);
    }
    // The colour plot on black, through its one-bit print.
    blackPlot();
    testmode::reset();
    testmode::pushAnswer(testmode::kPrint, false);
    EXPECT_EQ(PRINTSCREENMONO(1, 1, 600, 400, kBlack, 2, false), 1);
    const auto shown = testmode::records(testmode::kPrint);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Screen Dump");
    EXPECT_EQ(shown[0].text, f.file);
  }
  for (const char* folder : {"/w", "/read-only"})
    EXPECT_TRUE(std::filesystem::is_empty(home + folder)) << "nothing left in " << folder;
}

// The system's print dialog shows that file in its "Print to File (PDF)" box as it is.
TEST_F(ScreenPrintTest, TheRealPrintDialogOffersTheScreenDump) {
  test::TempDir tmp;
  const std::string home = std::filesystem::canonical(tmp.path()).string();
  std::filesystem::create_directories(home + "/w");
  const WorkFolder folder(home, home + "/w");
  const std::string offered = runOnGui([] {
    QPrinter printer(QPrinter::HighResolution);
    offerScreenDump(printer);
    QPrintDialog dialog(&printer);
    const auto* box = dialog.findChild<QLineEdit*>("filename");
    return box ? box->text().toStdString() : std::string("no file box");
  });
  EXPECT_EQ(offered, home + "/w/Screen Dump.pdf");
}

// The print dialog as the user sees it offers no print range, pages or page set: a print is one
// page or one document as a whole, and an entry there would only be refused.
TEST_F(ScreenPrintTest, TheRealPrintDialogOffersNoPageChoice) {
  testmode::enable(false);
  QPrinter printer(QPrinter::HighResolution);
  std::string seen = "no print dialog";
  postToGui([&seen] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    // As the user opens it: "Options >>" shows the tabs that hold the print range.
    for (auto* button : dialog->findChildren<QPushButton*>())
      if (button->text().startsWith("&Options")) button->click();
    seen.clear();
    for (const char* name : {"gbPrintRange", "pagesLineEdit", "printRange", "pageSetCombo"}) {
      auto* w = dialog->findChild<QWidget*>(name);
      if (w && w->isVisible()) seen += std::string(seen.empty() ? "" : ", ") + name;
    }
    dialog->reject();
  });
  const bool accepted = printDialog(printer);
  testmode::enable();
  EXPECT_FALSE(accepted);
  EXPECT_EQ(seen, "") << "shown";
}

// Every file and folder under `dir`, by path, with its content.
std::vector<std::string> everything(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    const std::string path = e.path().string();
    names.push_back(path + (e.is_regular_file() ? ": " + test::readAll(path) : ""));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A folder of the other user holding `name` (and "blocker", a file), where the other user's
// rights write (as root) and a "locked" folder forbids new files.
std::string targetIn(const test::OtherUserDir& dir, const std::string& name, const std::string* old) {
  std::ofstream(dir.file("blocker"), std::ios::binary) << "not a folder";
  for (const char* folder : {"open", "locked"}) {
    ::mkdir(dir.file(folder).c_str(), 0755);
    test::giveToOtherUser(dir.file(folder));
  }
  const std::string target = dir.file(name);
  if (old) {
    std::ofstream(target, std::ios::binary) << *old;
    ::chmod(target.c_str(), 0644);
    test::giveToOtherUser(target);
  }
  ::chmod(dir.file("locked").c_str(), 0555);
  return target;
}

// The print into a file goes beside the file, or into the file itself where its folder is
// locked; a temporary folder it may not use does not stop it (as root: one of root's).
TEST_F(ScreenPrintTest, APrintIntoAFileNeedsNoTemporaryFolder) {
  blackPlot();
  const std::string old = "%PDF-1.4\nthe old print\n%%EOF\n";
  for (const char* name : {"open/plot.pdf", "locked/plot.pdf"}) {
    SCOPED_TRACE(name);
    test::OtherUserDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string target = targetIn(dir, name, &old);
    const auto allButTarget = [&] {
      auto names = everything(dir.path());
      std::erase_if(names, [&](const std::string& e) { return e.rfind(target + ": ", 0) == 0; });
      return names;
    };
    const auto before = allButTarget();
    testmode::pushAnswer(testmode::kPrint, pdf(target));
    int status = -100;
    {
      const test::OtherUserRights other;
      ASSERT_TRUE(other.ok());
      if (test::runsAsRoot()) {
        const std::string probe = QDir::tempPath().toStdString() + "/vexa-print-probe";
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) {
          ::close(fd);
          ::unlink(probe.c_str());
        }
        ASSERT_LT(fd, 0) << "the other user may write the temporary folder "
                         << QDir::tempPath().toStdString();
      }
      status = PRINTSCREENMONO(1, 1, 600, 400, kBlack, 2, false);
    }
    EXPECT_EQ(status, 0) << printFailureReason();
    const std::string printed = test::readAll(target);
    EXPECT_EQ(printed.rfind("%PDF-", 0), 0u);
    EXPECT_NE(printed.find("%%EOF", printed.size() - 10), std::string::npos);
    EXPECT_EQ(allButTarget(), before) << "nothing written beside the file";
    if (test::popplerMissing().empty()) {
      const QImage page = test::renderPage(target, kDpi);
      EXPECT_GT(page.width(), page.height()) << "landscape";
      int ink = 0;
      for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) ink += dark(page.pixel(x, y));
      EXPECT_GT(ink, 1000) << "the plot's frame and curves";
    }
  }
}

// In a folder it may write, the printer prints into a scratch file beside the file, from which
// the document is read for its check before it takes the file's place.
TEST_F(ScreenPrintTest, APrintIntoAFileIsPrintedBesideIt) {
  blackPlot();
  test::TempDir dir;
  const std::string target = dir.write("plot.pdf", "%PDF-1.4\nthe old print\n%%EOF\n");
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, dir.path().c_str(), IN_CREATE | IN_MODIFY | IN_ACCESS | IN_MOVED_FROM), 0);
  testmode::pushAnswer(testmode::kPrint, pdf(target));
  EXPECT_EQ(PRINTSCREENMONO(1, 1, 600, 400, kBlack, 2, false), 0) << printFailureReason();
  std::vector<std::pair<std::uint32_t, std::string>> events;
  alignas(inotify_event) char block[65536];
  for (ssize_t n; (n = ::read(watch, block, sizeof block)) > 0;) {
    for (const char* p = block; p < block + n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(p);
      events.emplace_back(e->mask, e->len > 0 ? std::string(e->name) : std::string());
      p += sizeof(inotify_event) + e->len;
    }
  }
  ::close(watch);
  std::string scratch;  // the file moved onto the target
  for (const auto& [mask, name] : events)
    if (mask & IN_MOVED_FROM) scratch = name;
  ASSERT_FALSE(scratch.empty()) << "nothing took the file's place";
  // What befell it, in order: c made, w written, r read, m moved.
  std::string story;
  for (const auto& [mask, name] : events) {
    if (name != scratch) continue;
    const char step = mask & IN_CREATE ? 'c' : mask & IN_MODIFY ? 'w' : mask & IN_ACCESS ? 'r' : 'm';
    if (story.empty() || story.back() != step) story += step;
  }
  EXPECT_EQ(story, "cwrm") << "the scratch file " << scratch;
  EXPECT_EQ(test::readAll(target).rfind("%PDF-", 0), 0u);
}

// A print into a file that fails leaves the old file byte for byte and nothing beside it, and
// says why, naming the file.
TEST_F(ScreenPrintTest, AFailedPrintIntoAFileKeepsTheOldFileAndSaysWhy) {
  blackPlot();
  const std::string old = "%PDF-1.4\nthe old print\n%%EOF\n";
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto sizeLimit = [&] {
    rlimit small = saved;
    small.rlim_cur = 300;
    ::setrlimit(RLIMIT_FSIZE, &small);
  };
  const struct Case {
    const char* what;
    const char* name;  // of the target
    std::function<void()> cut;
    int status;
    const char* reason;
  } cases[] = {
      {"a folder that is a file", "blocker/plot.pdf", [] {}, 6, "Not a directory"},
      {"the write in place cut part-way, the disk full", "locked/plot.pdf",
       [] {
         writeFault() = [](std::string_view bytes) -> std::optional<WriteFault> {
           return WriteFault{bytes.size() / 2, ENOSPC};
         };
       },
       8, "No space left on device"},
      {"the printer's own write cut by a size limit", "open/plot.pdf", sizeLimit, 8, "File too large"},
      {"the printer's own write for a locked folder cut by a size limit", "locked/plot.pdf", sizeLimit, 8,
       "File too large"},
  };
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::OtherUserDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string target = targetIn(dir, c.name, c.status != 6 ? &old : nullptr);
    const auto before = everything(dir.path());
    testmode::pushAnswer(testmode::kPrint, pdf(target));
    int status = -100;
    {
      const test::OtherUserRights other;
      ASSERT_TRUE(other.ok());
      c.cut();
      status = PRINTSCREENMONO(1, 1, 600, 400, kBlack, 2, false);
      ::setrlimit(RLIMIT_FSIZE, &saved);
      writeFault() = nullptr;
    }
    EXPECT_EQ(status, c.status);
    EXPECT_NE(printFailureReason().find(target), std::string::npos) << printFailureReason();
    EXPECT_NE(printFailureReason().find(c.reason), std::string::npos) << printFailureReason();
    EXPECT_EQ(everything(dir.path()), before) << "the old file and its folder as they were";
  }
  std::signal(SIGXFSZ, previousHandler);

  // The print of the active window says the same in its box.
  test::TempDir dir;
  const std::string target = dir.write("window.pdf", old);
  ASSERT_TRUE(openUnit(kGraphicsUnit, UnitKind::Graphics));
  ASSERT_TRUE(activateUnit(kGraphicsUnit));
  testmode::pushAnswer(testmode::kPrint, pdf(target));
  std::signal(SIGXFSZ, SIG_IGN);
  sizeLimit();
  printActiveWindow();
  const bool shown = waitOnGui([] { return !testmode::records(testmode::kBox).empty(); }, kMustHappenMs);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  ASSERT_TRUE(shown);
  const auto box = testmode::records(testmode::kBox).back();
  EXPECT_EQ(box.caption, "Printing Error ");
  EXPECT_NE(box.text.find("Cannot write " + target + ": File too large"), std::string::npos) << box.text;
  EXPECT_TRUE(test::readAll(target) == old) << "the old file was replaced";
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"window.pdf"});
}

// Whether `job` was told option `name` with `value`.
bool told(const PrintJob& job, const std::string& name, const std::string& value) {
  return std::find(job.options.begin(), job.options.end(), std::pair(name, value)) != job.options.end();
}

// A print on a queue is printed only when the print system takes the job: a job it does not take
// is a failed print with the print system's reason (status 6, "the print job could not be
// started", for the plot, whose caller shows it as "Printing Error "; the window print's own box);
// a job it takes shows nothing.
TEST_F(ScreenPrintTest, AJobTheQueueDoesNotTakeIsToldWithItsReason) {
  const std::string notAccepting = "Destination \"Lab\" is not accepting jobs.";
  const struct {
    const char* what;
    // The print system's answer (the fields of a JobOutcome, kept flat: GCC 12 at -O3 takes a
    // string inside a nested aggregate of a table for uninitialised).
    int job;
    std::string answerReason;
    bool noServer;
    int copies;
    int status;              // of the plot's print
    std::string reason;      // of the plot's print
    std::string box;         // of the window's print; empty: none
  } cases[] = {
      {"the queue rejects jobs", 0, notAccepting, false, 1, 6,
       "The print system did not take the job for Lab: " + notAccepting,
       "The window could not be printed.\nThe print system did not take the job for Lab: " + notAccepting},
      {"no print server answers", 0, "No such file or directory", true, 1, 6,
       "The print server is not running or did not answer; the job for Lab was not taken: No such file or directory",
       "The window could not be printed.\nThe print server is not running or did not answer; the job for Lab was "
       "not taken: No such file or directory"},
      {"the queue takes two copies as job 17", 17, "", false, 2, 0, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<PrintJob> jobs;
    std::vector<std::string> documents;
    jobSubmitter() = [&](const PrintJob& job) {
      jobs.push_back(job);
      documents.push_back(test::readAll(job.file));
      return JobOutcome{c.job, c.answerReason, c.noServer};
    };
    PrintToQueue queue;
    queue.queue = "Lab";
    queue.copies = c.copies;

    blackPlot();
    testmode::pushAnswer(testmode::kPrint, queue);
    EXPECT_EQ(PRINTSCREENMONO(1, 1, 600, 400, kBlack, 2, false), c.status);
    EXPECT_EQ(printFailureReason(), c.reason);

    ASSERT_TRUE(openUnit(kResultUnit, UnitKind::Text));
    setUnitTitle(kResultUnit, "Total Fit Result");
    surface(kResultUnit).setTextPosition(1, 1);
    surface(kResultUnit).outText("   1   4861.33");
    ASSERT_TRUE(activateUnit(kResultUnit));
    const std::size_t boxes = testmode::records(testmode::kBox).size();
    testmode::pushAnswer(testmode::kPrint, queue);
    printActiveWindow();
    ASSERT_TRUE(waitOnGui([&] { return jobs.size() == 2; }, kMustHappenMs));
    flushGui();
    const auto shown = testmode::records(testmode::kBox);
    if (c.box.empty()) {
      EXPECT_EQ(shown.size(), boxes) << "a box for a job the queue took";
    } else {
      ASSERT_EQ(shown.size(), boxes + 1);
      EXPECT_EQ(shown.back().caption, "Printing Error ");
      EXPECT_EQ(shown.back().text, c.box);
    }
    closeUnit(kResultUnit);

    // One job each, the whole document, on the queue, named as the print dialog names it.
    ASSERT_EQ(jobs.size(), 2u);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      EXPECT_EQ(jobs[i].queue, "Lab");
      EXPECT_EQ(jobs[i].title, "Screen Dump");
      EXPECT_EQ(documents[i].rfind("%PDF-", 0), 0u);
      EXPECT_NE(documents[i].find("%%EOF", documents[i].size() - 10), std::string::npos);
      EXPECT_TRUE(told(jobs[i], "media", "A4"));
      EXPECT_EQ(told(jobs[i], "copies", "2"), c.copies == 2);
    }
  }
}

// The plot printed on a queue through libcups, to a print server of the test's own: what the
// server gets is what libcups made of the job's options, and its answer, or no server at all, is
// what the user is told.
TEST_F(ScreenPrintTest, APrintServerHearsTheJobAsLibcupsEncodesItAndItsAnswerIsTold) {
  const std::string notAccepting = "Destination \"Lab\" is not accepting jobs.";
  const struct {
    const char* what;
    bool server;
    const char* queue;
    // The server's answer to the job (flat, as above).
    int job;
    ipp_status_t refusal;
    std::string message;
    int status;
    std::string reason;
  } cases[] = {
      {"no print server", false, "Lab", 0, IPP_STATUS_OK, "", 6,
       "The print server at {socket} is not running or did not answer; the job for Lab was not taken: No such "
       "file or directory"},
      {"a queue the server does not know", true, "Nowhere", 17, IPP_STATUS_OK, "", 6,
       "The print system did not take the job for Nowhere: The printer or class does not exist."},
      {"the queue refuses", true, "Lab", 0, IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS, notAccepting, 6,
       "The print system did not take the job for Lab: " + notAccepting},
      {"the queue takes two copies as job 17", true, "Lab", 17, IPP_STATUS_OK, "", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    const std::string socket = dir.file("cups.sock");
    std::optional<test::FakePrintServer> server;
    if (c.server) {
      server.emplace(socket, "Lab", test::FakePrintServer::JobAnswer{c.job, c.refusal, c.message});
      ASSERT_TRUE(server->listening());
    }
    cupsSetServer(socket.c_str());
    PrintToQueue queue;
    queue.queue = c.queue;
    queue.copies = 2;
    testmode::pushAnswer(testmode::kPrint, queue);
    blackPlot();
    const int status = PRINTSCREENMONO(1, 1, 600, 400, kBlack, 2, false);
    cupsSetServer(nullptr);
    EXPECT_EQ(status, c.status);
    std::string reason = c.reason;
    if (const std::size_t at = reason.find("{socket}"); at != std::string::npos) reason.replace(at, 8, socket);
    EXPECT_EQ(printFailureReason(), reason);
    if (!server || c.status != 0) continue;
    std::vector<test::FakePrintServer::Request> jobs;
    for (const auto& r : server->requests())
      if (r.operation == IPP_OP_CREATE_JOB) jobs.push_back(r);
    ASSERT_EQ(jobs.size(), 1u);
    const auto has = [&](const std::string& name) {
      return std::any_of(jobs[0].attributes.begin(), jobs[0].attributes.end(),
                         [&](const auto& a) { return a.first == name; });
    };
    const auto value = [&](const std::string& name) {
      for (const auto& [n, v] : jobs[0].attributes)
        if (n == name) return v;
      return std::string("(none)");
    };
    // The page is landscape in the document itself: a landscape attribute, true or false, would
    // have the filters turn or keep it a second time.
    EXPECT_FALSE(has("landscape")) << value("landscape");
    EXPECT_FALSE(has("orientation-requested")) << value("orientation-requested");
    EXPECT_EQ(value("copies"), "2");
    EXPECT_EQ(value("job-name"), "Screen Dump");
    EXPECT_EQ(server->documents().rfind("%PDF-", 0), 0u);
  }
}

// Each margin lies on the edge of the sheet where the print dialog showed it and counts once, the
// printer's own band is never printed into, and the plot keeps the screen's proportions unless the
// room for its height is too short, which it then fills. The printer is a laser printer whose
// description gives, for its paper held portrait, 18 pt at the left, 30 at the top, 24 at the
// right and 40 at the bottom; a landscape page is that paper turned a quarter anticlockwise, so
// the band lies 40 pt at the page's left, 18 at its top, 30 at its right and 24 at its bottom.
// Qt shows those same numbers as a queue's margins, on either orientation, until the user types
// one. A PDF file's page has no band; Qt shows 3.53 mm (10 pt) on each side until the user types
// one, and its margins stay on their edges when the plot turns the page.
//
// The plot is as wide as the program's graphics window: 984 of the screen's 1000 pixels, 660
// high. On the landscape page (A4: 841.89 x 595.28 pt, Letter: 792 x 612) its corner lies at the
// left and top margins. Its size is the one the printable page gives it, the page less its own
// margins (OX, OY: a queue's band, 40 and 18 pt; a file's 10 pt): the width 984 / 1000 of the
// printable width, at most that width less 2 OX; the height 660 / 984 of the width, at most the
// printable height less 2 OY. The room between the margins as printed holds it: a width wider
// than the room is the room's, the height again 660 / 984 of it (at most the printable height
// less 2 OY); a height taller than the room is the room's, the bottom on the bottom margin.
// A4 queue: printable 771.89 x 553.28, the width 771.89 - 80 = 691.89 (984 / 1000 would give
// 759.54), the height 464.07 (553.28 - 36 = 517.28 would allow more). A4 file: printable
// 821.89 x 575.28, the width 821.89 - 20 = 801.89, the height 537.85 (575.28 - 20 = 555.28).
TEST_F(ScreenPrintTest, EveryMarginCountsOnceWhereTheDialogShowedItAndThePlotKeepsItsProportions) {
  VEXA_NEED_POPPLER();
  ScreenMetrics m;
  m.width = 1000;
  m.height = 1000;
  setScreenMetricsOverride(m);
  constexpr double kPt = 25.4 / 72;  // mm
  constexpr double k20mm = 20 / kPt, k40mm = 40 / kPt, k5mm = 5 / kPt;  // 56.69, 113.39, 14.17 pt
  constexpr double kQtPdf = 3.53 / kPt;  // Qt's margin of a PDF page as its dialog shows it
  const PageMargins printer{18 * kPt, 30 * kPt, 24 * kPt, 40 * kPt};
  const PageMargins none{0, 0, 0, 0};
  const auto shown = [](double left, double top, double right, double bottom) {
    return PageMargins{left * kPt, top * kPt, right * kPt, bottom * kPt};
  };
  const struct {
    const char* what;
    bool queue;      // else a PDF file
    double widthMm, heightMm;
    bool landscape;  // shown in the dialog
    PageMargins margins;
    PageMargins own;
    // By hand, in pt on the landscape page: the plot's edges, and whether it keeps the screen's
    // proportions (else its height is the room for it).
    double left, top, right, bottom;
    bool kept;
  } cases[] = {
      // The room is the printable page.
      {"a queue, no margin typed, Landscape shown", true, 210, 297, true, shown(18, 30, 24, 40), printer, 40, 18,
       731.89, 482.07, true},
      {"a queue, no margin typed, Portrait shown", true, 210, 297, false, shown(18, 30, 24, 40), printer, 40, 18,
       731.89, 482.07, true},
      // Printable 722 x 570, the width 722 - 80 = 642, the height 430.61 (570 - 36 = 534).
      {"a queue, Letter, no margin typed", true, 215.9, 279.4, false, shown(18, 30, 24, 40), printer, 40, 18, 682,
       448.61, true},
      // The room 595.28 - 56.69 - 24 = 514.58 high holds 464.07: the bottom 56.69 + 464.07.
      {"a queue, 20 mm typed at the top, Landscape shown", true, 210, 297, true, shown(18, k20mm, 24, 40), printer,
       40, k20mm, 731.89, 520.77, true},
      // The room 595.28 - 113.39 - 24 = 457.89 high, less than 464.07: the bottom 113.39 + 457.89.
      {"a queue, 40 mm typed at the top, Landscape shown: the room too short", true, 210, 297, true,
       shown(18, k40mm, 24, 40), printer, 40, k40mm, 731.89, 571.28, false},
      // The room 841.89 - 113.39 - 30 = 698.50 wide holds 691.89: the right 113.39 + 691.89.
      {"a queue, 40 mm typed at the left, Landscape shown", true, 210, 297, true, shown(k40mm, 30, 24, 40), printer,
       k40mm, 18, 805.28, 482.07, true},
      // The room 595.28 - 18 - 113.39 = 463.89 high, less than 464.07: the bottom 18 + 463.89.
      {"a queue, 40 mm typed at the bottom, Landscape shown: the room too short", true, 210, 297, true,
       shown(18, 30, 24, k40mm), printer, 40, 18, 731.89, 481.89, false},
      // The room 841.89 - 56.69 - 30 = 755.20 wide holds 691.89: the right 56.69 + 691.89.
      {"a queue, 20 mm typed at the left, Landscape shown", true, 210, 297, true, shown(k20mm, 30, 24, 40), printer,
       k20mm, 18, 748.58, 482.07, true},
      // The room 841.89 - 40 - 56.69 = 745.20 wide holds 691.89.
      {"a queue, 20 mm typed at the top, Portrait shown: the paper's top, the page's right", true, 210, 297, false,
       shown(18, k20mm, 24, 40), printer, 40, 18, 731.89, 482.07, true},
      // The room 841.89 - 40 - 113.39 = 688.50 wide, less than 691.89: the width 688.50, the height
      // 688.50 x 660 / 984 = 461.80 (517.28 would allow more): the right 40 + 688.50.
      {"a queue, 40 mm typed at the top, Portrait shown: the page's right, the room too narrow", true, 210, 297,
       false, shown(18, k40mm, 24, 40), printer, 40, 18, 728.50, 479.80, true},
      {"a queue, 25 pt typed at the right, Landscape shown: inside the printer's band there", true, 210, 297, true,
       shown(18, 30, 25, 40), printer, 40, 18, 731.89, 482.07, true},
      {"a queue, 5 mm typed at the left, Landscape shown: inside the printer's band there", true, 210, 297, true,
       shown(k5mm, 30, 24, 40), printer, 40, 18, 731.89, 482.07, true},
      // The room is the printable page.
      {"a PDF file, no margin typed", false, 210, 297, true, shown(kQtPdf, kQtPdf, kQtPdf, kQtPdf), none, 10, 10,
       811.89, 547.85, true},
      // The room 595.28 - 56.69 - 10 = 528.58 high, less than 537.85: the bottom 56.69 + 528.58.
      {"a PDF file, 20 mm typed at the top: the room too short", false, 210, 297, true,
       shown(kQtPdf, k20mm, kQtPdf, kQtPdf), none, 10, k20mm, 811.89, 585.28, false},
      // The room 595.28 - 113.39 - 10 = 471.89 high: the bottom 113.39 + 471.89.
      {"a PDF file, 40 mm typed at the top: the room too short", false, 210, 297, true,
       shown(kQtPdf, k40mm, kQtPdf, kQtPdf), none, 10, k40mm, 811.89, 585.28, false},
      // The room 841.89 - 113.39 - 10 = 718.50 wide, less than 801.89: the width 718.50, the height
      // 718.50 x 660 / 984 = 481.92 (555.28 would allow more), which the room's 575.28 holds.
      {"a PDF file, 40 mm typed at the left: the room too narrow", false, 210, 297, true,
       shown(k40mm, kQtPdf, kQtPdf, kQtPdf), none, k40mm, 10, 831.89, 491.92, true},
      // The room 595.28 - 10 - 113.39 = 471.89 high, less than 537.85: the bottom 10 + 471.89.
      {"a PDF file, 40 mm typed at the bottom: the room too short", false, 210, 297, true,
       shown(kQtPdf, kQtPdf, kQtPdf, k40mm), none, 10, 10, 811.89, 481.89, false},
      // The room 841.89 - 42 = 799.89 wide, less than 801.89: the width 799.89, its height 536.51
      // more than the room's 595.28 - 70 = 525.28: the bottom 30 + 525.28.
      {"a PDF file, 18, 30, 24 and 40 pt typed, Landscape shown: the room too short", false, 210, 297, true,
       shown(18, 30, 24, 40), none, 18, 30, 817.89, 555.28, false},
      // The room 841.89 - 56.69 - 24 = 761.20 wide: the width 761.20, the height 510.56, which the
      // room's 525.28 holds.
      {"a PDF file, 20 mm typed at the left, Landscape shown", false, 210, 297, true, shown(k20mm, 30, 24, 40), none,
       k20mm, 30, 817.89, 540.56, true},
      // The room 799.89 wide: the width 799.89, its height 536.51 more than the room's
      // 595.28 - 56.69 - 40 = 498.58: the bottom 56.69 + 498.58.
      {"a PDF file, 20 mm typed at the top, Portrait shown: the page's top", false, 210, 297, false,
       shown(18, k20mm, 24, 40), none, 18, k20mm, 817.89, 555.28, false},
  };
  constexpr int kRender = 144;  // 2 pixels a point
  // Qt lays margins on whole points, and a rendered pixel is half a point.
  constexpr double kEdge = 1.5;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = test::printFile("turned.pdf");
    PrintPage page;
    static_cast<PageMargins&>(page) = c.margins;
    page.printerMargins = c.own;
    page.widthMm = c.widthMm;
    page.heightMm = c.heightMm;
    page.dpi = 720;
    page.landscape = c.landscape;
    answerPrint(page, c.queue, file);
    // A window on black whose every pixel the print takes, 1 to 984 and 1 to 660, is white: the
    // plot prints as one black block, its edges the plot's.
    Surface& s = surface(0);
    s.resize(985, 661);
    s.setBkColorRGB(kBlack);
    s.clear();
    s.setColorRGB(rgb(255, 255, 255));
    s.rectangle(true, 1, 1, 984, 660);
    ASSERT_EQ(PRINTSCREENMONO(1, 1, 984, 660, kBlack, 2, false), 0) << printFailureReason();
    const QImage rendered = test::renderPage(file, kRender);
    ASSERT_FALSE(rendered.isNull());
    const double px = 72.0 / kRender;  // pt
    const double pageW = c.heightMm / kPt, pageH = c.widthMm / kPt;
    EXPECT_NEAR(rendered.width() * px, pageW, 1.0) << "landscape";
    EXPECT_NEAR(rendered.height() * px, pageH, 1.0);
    QRect ink;
    for (int y = 0; y < rendered.height(); ++y)
      for (int x = 0; x < rendered.width(); ++x)
        if (dark(rendered.pixel(x, y))) ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    const double left = ink.left() * px, top = ink.top() * px;
    const double right = (ink.right() + 1) * px, bottom = (ink.bottom() + 1) * px;
    EXPECT_NEAR(left, c.left, kEdge) << "the left edge";
    EXPECT_NEAR(top, c.top, kEdge) << "the top edge";
    EXPECT_NEAR(right, c.right, kEdge) << "the right edge";
    EXPECT_NEAR(bottom, c.bottom, kEdge)
        << (c.kept ? "the bottom edge" : "the bottom edge: the height fills the room, down to the bottom margin");
    if (c.kept) {
      const double xScale = (right - left) / 984, yScale = (bottom - top) / 660;
      EXPECT_NEAR(yScale / xScale, 1.0, 0.005) << "x scale " << xScale << ", y scale " << yScale;
    }
  }
}

// A text window's lines go on a new page before the bottom margin as set, counted once: the last
// line of a full page lies above that margin and within two lines of it. A text window prints in
// the orientation shown, here Portrait; 40 mm is typed at the bottom (A4: 841.89 pt high, the
// margin's edge at 841.89 - 113.39 = 728.50 pt), on a queue over its printer's 40 pt and in a file.
TEST_F(ScreenPrintTest, ATextWindowPrintsItsLastLineAboveTheBottomMarginAsSet) {
  VEXA_NEED_POPPLER();
  constexpr double kPt = 25.4 / 72;  // mm
  const PageMargins printer{18 * kPt, 30 * kPt, 24 * kPt, 40 * kPt};
  PageMargins typed = printer;
  typed.bottomMm = 40;
  const struct {
    const char* what;
    bool queue;
    PageMargins own;
  } cases[] = {{"on a queue", true, printer}, {"in a PDF file", false, PageMargins{0, 0, 0, 0}}};
  constexpr double kMarginEdge = 841.89 - 40 / kPt;
  // The window's lines at 10 pt: Liberation Mono's line is 11.33 pt.
  constexpr double kLine = 11.33;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(openUnit(kResultUnit, UnitKind::Text));
    setUnitTitle(kResultUnit, "Total Fit Result");
    Surface& t = surface(kResultUnit);
    t.setTextGrid(40, 150);
    for (int row = 1; row <= 150; ++row) {
      t.setTextPosition(row, 1);
      t.outText(fmt::format("line {:03d} ______________", row));
    }
    ASSERT_TRUE(activateUnit(kResultUnit));
    const std::string file = test::printFile("lines.pdf");
    PrintPage page;
    static_cast<PageMargins&>(page) = typed;
    page.printerMargins = c.own;
    page.dpi = 720;
    std::vector<PrintJob> jobs;
    answerPrint(page, c.queue, file, &jobs);
    printActiveWindow();
    ASSERT_TRUE(waitOnGui([&] { return c.queue ? !jobs.empty() : std::filesystem::exists(file); }, kMustHappenMs));
    flushGui();
    constexpr int kRender = 144;
    const QImage rendered = test::renderPage(file, kRender);
    ASSERT_FALSE(rendered.isNull());
    const double px = 72.0 / kRender;
    EXPECT_NEAR(rendered.height() * px, 841.89, 1.0) << "portrait";
    int lowest = -1;
    for (int y = 0; y < rendered.height(); ++y)
      for (int x = 0; x < rendered.width() && lowest != y; ++x)
        if (dark(rendered.pixel(x, y))) lowest = y;
    ASSERT_GE(lowest, 0);
    const double bottom = (lowest + 1) * px;
    EXPECT_LE(bottom, kMarginEdge) << "the last line above the margin";
    EXPECT_GT(bottom, kMarginEdge - 2 * kLine) << "the last line within two lines of the margin";
    closeUnit(kResultUnit);
  }
}

// A page the print device does not take as given prints nothing and says so, naming the page: on
// a queue no job goes, and a file stays as it was.
TEST_F(ScreenPrintTest, APageTheDeviceRefusesIsAFailedStartThatNamesThePage) {
  const std::string old = "%PDF-1.4\nthe old print\n%%EOF\n";
  test::TempDir dir;
  const std::string target = dir.write("plot.pdf", old);
  const std::string page =
      "the page could not be laid out as A4 landscape with margins of 10.0 mm left, 10.0 mm top, 10.0 mm right "
      "and 10.0 mm bottom";
  const struct {
    const char* what;
    bool queue;
    std::string reason;
  } cases[] = {
      {"on a queue", true, "Cannot print on Laser: " + page + "; nothing was sent"},
      {"into a file", false, "Cannot print into " + target + ": " + page + ". The file is unchanged."},
  };
  const auto taking = pageSetter();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int asked = 0;
    pageSetter() = [&](QPagedPaintDevice&, const QPageLayout&) {
      ++asked;
      return false;
    };
    std::vector<PrintJob> jobs;
    jobSubmitter() = [&](const PrintJob& job) {
      jobs.push_back(job);
      return JobOutcome{1, ""};
    };
    if (c.queue) {
      PrintToQueue queue;
      queue.queue = "Laser";
      testmode::pushAnswer(testmode::kPrint, queue);
    } else {
      testmode::pushAnswer(testmode::kPrint, pdf(target));
    }
    blackPlot();
    const int status = PRINTSCREENMONO(1, 1, 600, 400, kBlack, 2, false);
    pageSetter() = taking;
    EXPECT_EQ(status, 6);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(printFailureReason(), c.reason);
    EXPECT_TRUE(jobs.empty()) << "a job went";
    EXPECT_TRUE(test::readAll(target) == old) << "the file was changed";
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"plot.pdf"});
  }
}

}  // namespace
}  // namespace vexa
