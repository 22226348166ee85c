// "Save screen as a bitmap" with its dialogs answered: which dialog, which region, which
// depth, the file's name, and what the written file holds as QImage reads it.

#include "dialog_fixture.h"

#include "common/colscheme.h"
#include "common/write_seam.h"
#include "tests/common/temp_dir.h"
#include "formats/formats_ui.h"
#include "input/input_dialogs.h"
#include "platform/file_dialogs.h"
#include "platform/mouse.h"
#include "platform/screen_capture.h"
#include "platform/surface.h"
#include "shell/menu_callbacks.h"

#include <QImage>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <filesystem>
#include <optional>
#include <string>
#include <fstream>

namespace vexa::test {
namespace {

constexpr int kW = 200, kH = 150;

class ScreenBitmap : public DialogCommandTest {
 protected:
  void SetUp() override {
    DialogCommandTest::SetUp();
    formatsUi().fileDialog = nullptr;
    wireFormatsUi();  // the save dialog as the program has it, answered by the script
    // A folder of each test's own: ctest runs the tests of this program side by side, and a
    // second run of the program may run beside this one.
    dir = scratch.path();
    Records& r = records();
    r.winmetrics.IWINWPX = kW;
    r.winmetrics.IWINHPX = kH;
    r.winmetrics.ICHARW = 2;
    r.boxtable.IBOXUP(3) = 22 * 2 + 19;
    r.inputchoice.DATAFILE = "/data/run.7.spe";
    setDisplayDepthOverride(32);
    Surface& s = surface(0);
    s.resize(kW, kH);
    s.setBkColorRGB(rgb(0, 0, 0));
    s.clear();
    s.setColorRGB(static_cast<ColorRef>(COLORTAB(4)));  // red
    s.rectangle(true, 100, 50, 120, 70);
  }
  void TearDown() override {
    setDisplayDepthOverride(std::nullopt);
    formatsUi().fileDialog = nullptr;
    DialogCommandTest::TearDown();
  }

  // The area dialog: notes its id and radio states, then picks `pick` (0: none) and `button`.
  void region(int id, int pick, int button) {
    fake.answer(id, [this, id, pick, button](FakeDlgBackend& f, DLGREC& d) {
      shown = id;
      for (int c : {1439, 1409, 1440, 1441, 1183})
        if (ID2INDEX(d, c) > 0) states += std::to_string(c) + (f.control(d, c).check ? "+ " : "- ");
      if (pick) f.click(d, pick);
      f.click(d, button);
    });
  }
  std::string file(const std::string& name) {
    const std::string path = (dir / name).string();
    testmode::pushAnswer(testmode::kSaveFile, std::optional<std::string>(path));
    return path;
  }
  QImage saved(const std::string& path) {
    QImage image;
    EXPECT_TRUE(image.load(QString::fromStdString(path), "BMP")) << path;
    return image;
  }
  static int bitsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char h[30] = {};
    in.read(h, 30);
    return static_cast<unsigned char>(h[28]);
  }

  TempDir scratch;
  std::filesystem::path dir;
  int shown = 0;
  std::string states;
};

TEST_F(ScreenBitmap, DialogByLayoutAndColours) {
  const struct {
    int IPUBSCREEN;
    bool PLOTBW;
    int depth;
    int dialog;
    const char* states;
  } cases[] = {
      {0, false, 32, 224, "1439+ 1409- 1440+ 1441- "},
      {0, false, 24, 224, "1439+ 1409- 1440+ 1441- "},
      {0, false, 16, 223, "1440+ 1441- "},
      {0, true, 32, 223, "1440+ 1441- "},
      {1, false, 32, 189, "1439+ 1409- 1440- 1183+ "},
      {1, false, 16, 222, "1440- 1183+ "},
      {1, true, 24, 222, "1440- 1183+ "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialog);
    records().publayout.IPUBSCREEN = c.IPUBSCREEN;
    records().colscheme.PLOTBW = c.PLOTBW;
    setDisplayDepthOverride(c.depth);
    shown = 0;
    states.clear();
    testmode::reset();
    region(c.dialog, 0, 2);
    SAVEASBITMAP(false);
    EXPECT_TRUE(ran().empty());
    EXPECT_EQ(shown, c.dialog);
    EXPECT_EQ(states, c.states);
    EXPECT_TRUE(testmode::records(testmode::kSaveFile).empty()) << "cancel asks for no file";
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(records().menustate.MENUSBUSY.load()) << "menus back";
    EXPECT_TRUE(std::filesystem::is_empty(dir));
  }
}

TEST_F(ScreenBitmap, WholeWindowInColours) {
  region(224, 0, 1);
  const std::string path = file("whole.bmp");
  SAVEASBITMAP(false);
  EXPECT_TRUE(ran().empty());
  EXPECT_EQ(bitsOf(path), 4);
  const QImage image = saved(path);
  ASSERT_EQ(image.size(), QSize(kW - 1, kH - 1));
  // Window pixel (x, y) is image pixel (x - 1, y - 1).
  EXPECT_EQ(image.pixel(99, 49) & 0xFFFFFF, 0xFF0000u) << "red";
  EXPECT_EQ(image.pixel(97, 49) & 0xFFFFFF, 0x000000u) << "black";
  const auto asked = testmode::records(testmode::kSaveFile);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Save as bitmap file");
  EXPECT_EQ(asked[0].text, "\n/data/run.7.bmp\nBitMap Files (*.bmp);;All Files (*)");
  EXPECT_FALSE(records().menustate.MENUSBUSY.load());
}

TEST_F(ScreenBitmap, OnlyGraphicsStartsRightOfTheScrollBar) {
  const int XG = 22 * 2 + 21;
  region(224, 1441, 1);
  const std::string path = file("graphics.bmp");
  SAVEASBITMAP(false);
  EXPECT_TRUE(ran().empty());
  const QImage image = saved(path);
  ASSERT_EQ(image.size(), QSize(kW - XG, kH - 1));
  EXPECT_EQ(image.pixel(100 - XG, 49) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(image.pixel(99 - XG, 49) & 0xFFFFFF, 0x000000u);
}

TEST_F(ScreenBitmap, BlackAndWhiteFollowsTheBackground) {
  const struct {
    const char* name;
    bool PLOTBW;
    int dialog;
    int pick;
  } cases[] = {{"black background chosen black and white", false, 224, 1409},
               {"black-and-white plot", true, 223, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    records().colscheme.PLOTBW = c.PLOTBW;
    Surface& s = surface(0);
    s.setBkColorRGB(c.PLOTBW ? rgb(255, 255, 255) : rgb(0, 0, 0));
    s.clear();
    s.setColorRGB(c.PLOTBW ? rgb(0, 0, 0) : rgb(255, 255, 0));
    s.rectangle(true, 100, 50, 120, 70);
    region(c.dialog, c.pick, 1);
    const std::string path = file(std::string(c.PLOTBW ? "bw" : "black") + ".bmp");
    SAVEASBITMAP(false);
    EXPECT_TRUE(ran().empty());
    EXPECT_EQ(bitsOf(path), 1);
    const QImage image = saved(path);
    EXPECT_EQ(image.pixel(99, 49) & 0xFFFFFF, 0x000000u) << "the drawing black";
    EXPECT_EQ(image.pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu) << "the background white";
  }
}

TEST_F(ScreenBitmap, LowDepthWritesTheCaptureAsItIs) {
  setDisplayDepthOverride(16);
  region(223, 0, 1);
  const std::string path = file("low.bmp");
  SAVEASBITMAP(false);
  EXPECT_TRUE(ran().empty());
  EXPECT_EQ(bitsOf(path), 16);
  const QImage image = saved(path);
  ASSERT_EQ(image.size(), QSize(kW - 1, kH - 1));
  EXPECT_EQ(qRed(image.pixel(99, 49)) >> 3, 31);
  EXPECT_EQ(qGreen(image.pixel(99, 49)) >> 3, 0);
  EXPECT_EQ(image.pixel(10, 10) & 0xFFFFFF, 0u);
}

TEST_F(ScreenBitmap, ManualSelectionAsksAgainBelowTenPixels) {
  records().publayout.IPUBSCREEN = 1;
  region(189, 0, 1);
  for (int x2 : {61, 62}) {  // 11 across: 9 inside the outline, again; 12: 10
    testmode::pushMouse({0, kLeftDown, kKeyLeft, 50, 40});
    testmode::pushMouse({0, kLeftUp, 0, x2, 80});
  }
  const std::string path = file("manual.bmp");
  SAVEASBITMAP(false);
  EXPECT_EQ(ran(), (std::vector<std::string>{"CLEAR02 2", "CLEAR02 2"})) << "again, then after the save";
  const QImage image = saved(path);
  EXPECT_EQ(image.size(), QSize(10, 80 - 40 - 2));
  EXPECT_FALSE(records().menustate.MENUSBUSY.load());
}

TEST_F(ScreenBitmap, CancelledFileDialogWritesNothing) {
  region(224, 0, 1);
  testmode::pushAnswer(testmode::kSaveFile, std::optional<std::string>());
  SAVEASBITMAP(false);
  EXPECT_TRUE(ran().empty());
  EXPECT_TRUE(boxes().empty());
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  EXPECT_FALSE(records().menustate.MENUSBUSY.load());
}

TEST_F(ScreenBitmap, BlankDataFileNamesOnlyTheExtension) {
  records().inputchoice.DATAFILE = "   ";
  region(224, 0, 2);
  region(224, 0, 1);
  testmode::pushAnswer(testmode::kSaveFile, std::optional<std::string>());
  SAVEASBITMAP(false);
  SAVEASBITMAP(false);
  EXPECT_TRUE(ran().empty());
  const auto asked = testmode::records(testmode::kSaveFile);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text.substr(0, 6), "\n.bmp\n");
}

// The box names the file and says what the failure left of it: nothing made, the old file
// unchanged, or, written in place (a file with a second name), damaged and how. The print into
// a file says the same, also when the printer's own writing of the document is cut short.
TEST_F(ScreenBitmap, AFileThatCannotBeWrittenIsReported) {
  const std::string blocker = (dir / "regular").string();
  { std::ofstream(blocker) << "x"; }
  const std::string linked = (dir / "linked.bmp").string();
  const std::string linkedPdf = (dir / "linked.pdf").string();
  const std::string plainPdf = (dir / "plain.pdf").string();
  const std::string newPdf = (dir / "new.pdf").string();
  const std::string old = "the old picture, every byte of it";
  enum class Command { Bitmap, Print };
  enum class Fault {
    None,
    WhileGathered,  // the writer's first write fails after 5 bytes
    OverTheFile,    // its write over the file in place fails after 5 bytes
    SizeLimit,      // the printer's own writing is cut by a limit of the file size
  };
  const struct Case {
    const char* what;
    Command command;
    std::string file;
    Fault fault;
    std::string said;
    std::optional<std::string> held;  // the file afterwards; nullopt: none
    const char* cutTo = nullptr;      // damaged: the 5 bytes it holds begin so
  } cases[] = {
      {"a folder that is a file", Command::Bitmap, blocker + "/run.bmp", Fault::None,
       "Not a directory. The file was not created.", std::nullopt},
      {"gathered", Command::Bitmap, linked, Fault::WhileGathered, "Input/output error. The file is unchanged.", old},
      {"over the file", Command::Bitmap, linked, Fault::OverTheFile,
       "Input/output error. The file is damaged: it holds only the first 5 of the ", std::nullopt, "BM"},
      {"print: a folder that is a file", Command::Print, blocker + "/run.pdf", Fault::None,
       "Not a directory. The file was not created.", std::nullopt},
      {"print: gathered", Command::Print, linkedPdf, Fault::WhileGathered,
       "Input/output error. The file is unchanged.", old},
      {"print: over the file", Command::Print, linkedPdf, Fault::OverTheFile,
       "Input/output error. The file is damaged: it holds only the first 5 of the ", std::nullopt, "%PDF-"},
      {"print: the printer's writing cut short", Command::Print, plainPdf, Fault::SizeLimit,
       "File too large. The file is unchanged.", old},
      {"print: the printer's writing of a new file cut short", Command::Print, newPdf, Fault::SizeLimit,
       "File too large. The file was not created.", std::nullopt},
  };
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = boxes().size();
    for (const std::string& f : {linked, linkedPdf}) {
      std::filesystem::remove(f);
      std::filesystem::remove(f + ".2");
      std::ofstream(f, std::ios::binary) << old;
      ASSERT_EQ(::link(f.c_str(), (f + ".2").c_str()), 0);
    }
    std::ofstream(plainPdf, std::ios::binary) << old;
    std::filesystem::remove(newPdf);
    int writes = 0;
    const int failing = c.fault == Fault::WhileGathered ? 1 : c.fault == Fault::OverTheFile ? 2 : 0;
    writeFault() = [&](std::string_view) -> std::optional<WriteFault> {
      if (++writes != failing) return std::nullopt;
      return WriteFault{5, EIO};
    };
    if (c.fault == Fault::SizeLimit) {
      rlimit small = saved;
      small.rlim_cur = 300;
      ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    if (c.command == Command::Bitmap) {
      region(224, 0, 1);
      testmode::pushAnswer(testmode::kSaveFile, std::optional<std::string>(c.file));
      SAVEASBITMAP(false);
    } else {
      PrintToPdf pdf;
      pdf.path = c.file;
      testmode::pushAnswer(testmode::kPrint, pdf);
      SUBPRINT(false);
    }
    EXPECT_TRUE(ran().empty());  // the command has run
    ::setrlimit(RLIMIT_FSIZE, &saved);
    writeFault() = nullptr;
    const auto shownBoxes = boxes();
    ASSERT_EQ(shownBoxes.size(), before + 1);
    const std::string opening = c.command == Command::Bitmap ? "The bitmap could not be written: "
                                                             : "The plot could not be printed.\n";
    EXPECT_EQ(shownBoxes.back().caption, c.command == Command::Bitmap ? "Save screen as a bitmap" : "Printing Error ");
    EXPECT_EQ(shownBoxes.back().text.rfind(opening + "Cannot write " + c.file + ": " + c.said, 0), 0u)
        << shownBoxes.back().text;
    EXPECT_FALSE(std::filesystem::exists(blocker + "/run.bmp"));
    if (c.cutTo) {
      const std::string held = test::readAll(c.file);
      EXPECT_EQ(held.size(), 5u);
      EXPECT_EQ(held.rfind(c.cutTo, 0), 0u) << "the start of the new content";
    } else if (c.held) {
      EXPECT_EQ(test::readAll(c.file), *c.held);
    } else {
      EXPECT_FALSE(std::filesystem::exists(c.file));
    }
    EXPECT_FALSE(records().menustate.MENUSBUSY.load());
  }
  std::signal(SIGXFSZ, previousHandler);
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"linked.bmp", "linked.bmp.2", "linked.pdf", "linked.pdf.2", "plain.pdf",
                                            "regular"}))
      << "nothing left beside the files";
}

}  // namespace
}  // namespace vexa::test
