#include "shell/editor_sessions.h"

#include "fit/command_door.h"
#include "fit/peak_file.h"
#include "fit/setfix_command.h"
#include "fit/setfix_lines.h"
#include "fixture.h"
#include "tests/first_show.h"
#include "tests/reference_window.h"
#include "tests/repeated_text.h"
#include "platform/executor.h"
#include "platform/exit.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/msgbox.h"
#include "platform/statusbar.h"
#include "platform/surface.h"
#include "platform/textgrid.h"
#include "platform/unit_view.h"
#include "plot/mouse_callback.h"
#include "plot/zorlim.h"
#include "shell/editor_handover.h"
#include "shell/menu_state.h"
#include "tests/wait_bound.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace vexa {
namespace {

constexpr int kWait = kMustHappenMs;
constexpr ColorRef kNavy = 0x800000;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs its action on each message box once the box's own event loop runs.
class ShowWatch : public QObject {
 public:
  explicit ShowWatch(std::function<void(QMessageBox*)> act) : act_(std::move(act)) {
    qApp->installEventFilter(this);
  }
  ~ShowWatch() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (event->type() != QEvent::Show || !box) return false;
    QPointer<QMessageBox> p(box);
    QMetaObject::invokeMethod(
        this, [this, p] { if (p) act_(p.data()); }, Qt::QueuedConnection);
    return false;
  }

 private:
  std::function<void(QMessageBox*)> act_;
};

class EditorSessions : public test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(openUnit(kGraphicsUnit, UnitKind::Graphics));
    test::setUpReferenceWindow();
    installEditorSessions();
    // One folder per test and process: ctest runs tests side by side.
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("editor_sessions_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "peaks.peak").string();
  }
  void TearDown() override {
    if (editorRunning() || unitOpen(kEditorUnit)) {
      resumeEditor();
      deliverKey(kEditorUnit, 27);
      waitSessionEnd();
    }
    EXPECT_TRUE(waitOnGui([] { return detail::workersDone(); }, kWait)) << "a session's thread still runs";
    setSettleTiming(SettleTiming::AfterCalm);
    onActivation(nullptr);
    onMoveSizeDone(nullptr);
    setCloseGuard(nullptr);
    resetEditorStartHooks();
    closeUnit(31);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    ShellTest::TearDown();
  }

  void peakList(std::vector<std::string> lines, const std::string& content = "") {
    std::ofstream(path_, std::ios::binary) << content;
    records().peakfilestate.PEAKFILE = path_;
    records().peakfilestate.PEAKFILEOPEN = true;
    records().editorwords.EDSTARTLINE = 0;
    editorStartHooks().peakList(std::move(lines));
    waitSession();
  }
  static void waitSession() {
    ASSERT_TRUE(waitOnGui([] { return editorRunning() && unitOpen(kEditorUnit); }, kWait));
    ASSERT_TRUE(waitEditorIdle(kWait));
  }
  // The session's thread restores the main bar after the window has closed and the mode is 0:
  // a test that went on before that would find the next test's bar rebuilt under it.
  static void waitSessionEnd() {
    ASSERT_TRUE(waitOnGui(
        [] {
          return !editorRunning() && !unitOpen(kEditorUnit) &&
                 records().menustate.IEDITMODE == 0 && detail::workersDone();
        },
        kWait));
  }
  static void type(std::initializer_list<int> keys) {
    for (int k : keys) {
      deliverKey(kEditorUnit, k);
      ASSERT_TRUE(waitEditorIdle(kWait));
    }
  }
  static std::string row(int r) {
    const std::string s = textRow(kEditorUnit, r);
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  static void selectRows(int r1, int r2) {
    MOUSE_EDIT(kEditorUnit, kLeftDown, 1, 0, (r1 - 1) * 16 + 4);
    ASSERT_TRUE(waitEditorIdle(kWait));
    MOUSE_UM(kEditorUnit, kMove, 1, 8, (r2 - 1) * 16 + 4);
    ASSERT_TRUE(waitEditorIdle(kWait));
    MOUSE_UM(kEditorUnit, kLeftUp, 0, 8, (r2 - 1) * 16 + 4);
    ASSERT_TRUE(waitEditorIdle(kWait));
  }
  // The editor's window and its text area as the toolkit has them; GUI thread only.
  static QMdiSubWindow* editorWindow() {
    for (QWidget* w = detail::canvasOf(kEditorUnit); w; w = w->parentWidget())
      if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub;
    return nullptr;
  }
  static int shownHeight() {
    return runOnGui([] {
      for (QWidget* w = detail::canvasOf(kEditorUnit); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area->viewport()->height();
      return -1;
    });
  }
  static ColorRef buttonPixel() {
    const auto& b = records().editorwords.IBTNRECT;
    return surface(kGraphicsUnit).getPixel(b(1) + 6, b(4) - 4);
  }

  std::filesystem::path dir_;
  std::string path_;
};

TEST_F(EditorSessions, TheWindowFitsTheLines) {
  const struct {
    int lines, rows, cols;
    bool scroll;
  } cases[] = {{1, 3, 75, false}, {10, 11, 75, false}, {54, 55, 78, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    peakList(std::vector<std::string>(static_cast<std::size_t>(c.lines), "1.0"));
    const UnitConfig u = unitConfig(kEditorUnit);
    EXPECT_EQ(u.cols, c.cols);
    EXPECT_EQ(u.rows, c.rows);
    EXPECT_EQ(records().editorwords.EDSCROLL, c.scroll);
    // The window's own text area: a short one is taller than its rows.
    EXPECT_EQ(records().editorwords.EDVIEWPX, shownHeight());
    EXPECT_GE(shownHeight(), std::min(c.rows, 55) * 16) << "every row shows whole";
    EXPECT_EQ(unitTitle(kEditorUnit), "Edit Peak File: peaks.peak");
    EXPECT_EQ(statusText(StatusText::Running), "Edit Mode");
    EXPECT_EQ(keyIntercept(), kEditorUnit);
    type({27});
    waitSessionEnd();
    EXPECT_EQ(keyIntercept(), -1);
    EXPECT_EQ(statusText(StatusText::Running), "Vexa");
  }
  const auto& b = records().editorwords.IBTNRECT;
  EXPECT_EQ((std::array<int, 4>{b(1), b(2), b(3), b(4)}), (std::array<int, 4>{431, 887, 541, 909}));
  EXPECT_EQ(peakListTitle("/data/" + std::string(70, 'n') + ".peak"), "Edit Peak File: " + std::string(65, 'n'));
  EXPECT_EQ(peakListTitle("plain.peak"), "Edit Peak File: plain.peak");
}

// The settle report of the window's moves and resizes may land during the opening or long
// after it; either way, and after the user moves or resizes the window, the view height is the
// window's own.
TEST_F(EditorSessions, TheViewHeightIsTheWindowsOwnInEveryOrderOfEvents) {
  const struct {
    const char* what;
    SettleTiming timing;
    QPoint move;
    int taller;  // pixels the user adds to the window's height
  } orders[] = {
      {"reports between the opening and the placement", SettleTiming::AtOnce, {}, 0},
      {"reports held past the placement", SettleTiming::Held, {}, 0},
      {"reports held past a move by the user", SettleTiming::Held, {40, 24}, 0},
      {"reports held past a resize by the user", SettleTiming::Held, {}, 40},
  };
  const struct {
    int lines;
    bool scroll;
  } sizes[] = {{1, false}, {10, false}, {54, true}};
  for (const auto& o : orders) {
    for (const auto& c : sizes) {
      SCOPED_TRACE(std::string(o.what) + ", " + std::to_string(c.lines) + " lines");
      setSettleTiming(o.timing);
      peakList(std::vector<std::string>(static_cast<std::size_t>(c.lines), "1.0"));
      const int opened = shownHeight();
      runOnGui([&o] {
        QMdiSubWindow* sub = editorWindow();
        sub->move(sub->pos() + o.move);
        sub->resize(sub->width(), sub->height() + o.taller);
      });
      ASSERT_EQ(shownHeight(), opened + o.taller);
      deliverSettleReports();  // none are held when they come at once
      EXPECT_EQ(records().editorwords.EDVIEWPX, shownHeight());
      EXPECT_EQ(records().editorwords.EDSCROLL, c.scroll);
      type({27});
      waitSessionEnd();
      setSettleTiming(SettleTiming::AfterCalm);
    }
  }
}

TEST_F(EditorSessions, TheWindowHasNoTitleButtonsFromItsFirstShow) {
  for (int lines : {3, 60}) {
    SCOPED_TRACE(lines);
    test::FirstShowFlags first;
    peakList(std::vector<std::string>(static_cast<std::size_t>(lines), "1.0"));
    const auto flags = first.of(kEditorUnit);
    ASSERT_TRUE(flags.has_value());
    EXPECT_FALSE(test::anyTitleButton(*flags));
    type({27});
    waitSessionEnd();
  }
}

TEST_F(EditorSessions, SavingWritesTheLinesAndCancelLeavesTheFile) {
  const std::string old = "3.5  30   \n\n1.25 10\n";
  const std::vector<std::string> lines = {"3.5  30   ", "", "1.25 10"};
  const struct {
    const char* what;
    std::function<void(EditorSessions&)> edit;
    std::string file;
    bool open;
    bool written;  // listed as written at the end of the session
  } cases[] = {
      {"unchanged save", [](EditorSessions&) { type({kKeySave}); }, "3.5  30\n \n1.25 10\n", true, true},
      {"all deleted", [](EditorSessions&) {
         selectRows(1, 3);
         type({kKeyDelete, kKeySave});
       }, old, false, false},
      {"cancel after a sort", [](EditorSessions&) {
         testmode::pushAnswer(testmode::kMessageBox, Button::Ok);
         type({'\b', kKeyF12, 27});  // line 1 loses a blank; the blank line stops the sort
       }, old, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    records().peakfilestate.PEAKWRITTEN.clear();
    peakList(lines, old);
    c.edit(*this);
    waitSessionEnd();
    EXPECT_EQ(slurp(path_), c.file);
    EXPECT_EQ(records().peakfilestate.PEAKFILEOPEN, c.open);
    EXPECT_EQ(records().peakfilestate.PEAKWRITTEN, c.written ? path_ : "");
    EXPECT_EQ(records().menustate.IEDITMODE, 0);
  }
}

TEST_F(EditorSessions, ALineLeftAsItWasKeepsItsBytesAndAnEditedOneIsWrittenInUtf8) {
  const std::string latin1 = "  1.0  gr\xFCn 20\xB0" "C";
  std::string long3 = "  3.0  ";  // 67 letters in 127 bytes
  for (int i = 0; i < 60; ++i) long3 += "é";
  std::ofstream(path_, std::ios::binary) << latin1 << "\n  2.0  λ-Linie\n" << long3 << "\n";
  records().peakfilestate.PEAKFILE = path_;
  records().peakfilestate.PEAKFILEOPEN = true;
  peakFileCommand(-89);  // shown as the file holds it
  waitSession();
  EXPECT_EQ(row(1), "  1.0  grün 20°C");
  EXPECT_EQ(row(2), "  2.0  λ-Linie");
  EXPECT_EQ(row(3), long3);
  type({kKeyArrowLeft, kKeyArrowRight, kKeyDown, 'X', kKeySave});
  waitSessionEnd();
  EXPECT_EQ(slurp(path_), latin1 + "\n  2.0  λ-LinieX\n" + long3 + "\n");
}

using test::repeated;

// A row the editor takes is read back whole, however many bytes its letters need: typed and
// saved, shown again as it was, and saved untouched to the same bytes.
TEST_F(EditorSessions, ARowTypedToTheLimitIsShownAndSavedAgainAsItWas) {
  const std::string clef = "\xF0\x9D\x84\x9E";  // U+1D11E
  const struct {
    const char* what;
    std::u32string typed;
    std::string bytes;
  } cases[] = {
      {"a and 65 G clefs, 261 bytes", U"a" + std::u32string(65, U'\U0001D11E'), "a" + repeated(clef, 65)},
      {"74 cells of 2-byte letters", std::u32string(74, U'é'), repeated("\xC3\xA9", 74)},
      {"74 cells of 3-byte letters", std::u32string(74, U'€'), repeated("\xE2\x82\xAC", 74)},
      {"74 cells of 4-byte letters", std::u32string(74, U'\U0001D11E'), repeated(clef, 74)},
      {"74 cells of wide 4-byte letters", std::u32string(37, U'\U00020000'), repeated("\xF0\xA0\x80\x80", 37)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    peakList({""}, " \n");
    for (char32_t letter : c.typed) type({static_cast<int>(letter)});
    ASSERT_EQ(row(1), c.bytes) << "the editor took every letter";
    type({kKeySave});
    waitSessionEnd();
    ASSERT_EQ(slurp(path_), c.bytes + "\n");

    peakFileCommand(-89);
    waitSession();
    const std::string shown = row(1);
    EXPECT_EQ(shown, c.bytes) << "shown again as it was; shown in " << shown.size() << " bytes, typed in "
                              << c.bytes.size();
    type({kKeySave});
    waitSessionEnd();
    const std::string saved = slurp(path_);
    EXPECT_EQ(saved, c.bytes + "\n") << "saved untouched to the same bytes; saved " << saved.size() << " bytes, typed "
                                     << c.bytes.size() << " and a line end";
  }
}

TEST_F(EditorSessions, AFailedWriteSaysSoAndTheEditorComesBack) {
  const std::string blocker = (dir_ / "not_a_dir").string();
  std::ofstream(blocker) << "keep\n";
  peakList({"1.0 a"});
  records().peakfilestate.PEAKFILE = blocker + "/peaks.peak";
  testmode::pushAnswer(testmode::kMessageBox, Button::Ok);
  type({kKeySave});
  ASSERT_TRUE(waitOnGui([] { return !testmode::records(testmode::kBox).empty(); }, kWait));
  waitSession();
  const auto boxes = testmode::records(testmode::kBox);
  EXPECT_EQ(boxes.back().caption, "Write Error");
  EXPECT_EQ(boxes.back().text, "Could not write the peak file " + blocker + "/peaks.peak (Cannot write " + blocker +
                                   "/peaks.peak: Not a directory. The file was not created.)");
  EXPECT_EQ(slurp(blocker), "keep\n");
  EXPECT_TRUE(unitOpen(kEditorUnit));
  type({'b'});
  EXPECT_EQ(row(1), "1.0 ab") << "the same lines, still editable";
}

TEST_F(EditorSessions, ThePlotHoldsTheEditorAndTheEditorOrTheButtonResumesIt) {
  peakList({"1.0 a", "2.0 b"});
  ASSERT_TRUE(openUnit(31, UnitKind::Text));
  // Through a third window: no hold; back to the editor runs the resume.
  ASSERT_TRUE(activateUnit(kEditorUnit));
  ASSERT_TRUE(activateUnit(31));
  ASSERT_TRUE(activateUnit(kGraphicsUnit));
  EXPECT_FALSE(records().editorwords.BTNSHOWN.load());
  ASSERT_TRUE(activateUnit(kEditorUnit));
  EXPECT_EQ(records().editorwords.BTNRESUME.load(), 1);
  EXPECT_EQ(buttonPixel(), static_cast<ColorRef>(records().colscheme.IBKCOL));

  // Straight to the plot: held.
  ASSERT_TRUE(activateUnit(kGraphicsUnit));
  EXPECT_TRUE(records().editorwords.BTNSHOWN.load());
  EXPECT_EQ(menuState(1, 0), MenuState::Disabled);
  EXPECT_EQ(menuState(2, 0), MenuState::Disabled);
  EXPECT_EQ(buttonPixel(), kNavy);
  ASSERT_TRUE(waitEditorParked(kWait));
  deliverKey(kEditorUnit, 'x');
  EXPECT_EQ(row(1), "1.0 a") << "a key waits while held";

  ASSERT_TRUE(activateUnit(kEditorUnit));
  EXPECT_FALSE(records().editorwords.BTNSHOWN.load());
  EXPECT_EQ(menuState(1, 0), MenuState::Enabled);
  EXPECT_EQ(buttonPixel(), static_cast<ColorRef>(records().colscheme.IBKCOL));
  ASSERT_TRUE(waitEditorIdle(kWait));
  EXPECT_EQ(row(1), "1.0 ax");

  // Held again; the button brings it back.
  ASSERT_TRUE(activateUnit(kGraphicsUnit));
  ASSERT_TRUE(records().editorwords.BTNSHOWN.load());
  ASSERT_TRUE(waitEditorParked(kWait));
  const auto& b = records().editorwords.IBTNRECT;
  MOUSECB1(kGraphicsUnit, kLeftDown, 1, b(1) + 20, b(2) + 10);
  EXPECT_FALSE(records().editorwords.BTNSHOWN.load());
  EXPECT_EQ(buttonPixel(), static_cast<ColorRef>(records().colscheme.IBKCOL));
  type({'y'});
  EXPECT_EQ(row(1), "1.0 axy");
}

TEST_F(EditorSessions, AResizedWindowScrollsWhenItCannotShowTheLines) {
  peakList(std::vector<std::string>(10, "1.0"));
  ASSERT_FALSE(records().editorwords.EDSCROLL);
  ASSERT_TRUE(setUnitPlacementCells(kEditorUnit, 41, 0, 9, 75));  // 144 pixels < 10 x 16
  EXPECT_TRUE(waitOnGui([] { return records().editorwords.EDSCROLL; }, kWait));
  EXPECT_EQ(records().editorwords.EDVIEWPX, unitClientRect(kEditorUnit).height());
  ASSERT_TRUE(setUnitPlacementCells(kEditorUnit, 41, 0, 11, 75));
  EXPECT_TRUE(waitOnGui([] { return !records().editorwords.EDSCROLL; }, kWait));
}

TEST_F(EditorSessions, CursorsOfThePlot) {
  setUnitCursor(kGraphicsUnit, Cursor::Arrow);
  auto shown = [] {
    const Cursor c = setUnitCursor(kGraphicsUnit, Cursor::Arrow);
    setUnitCursor(kGraphicsUnit, c);
    return c;
  };
  CH_MOUSE(3);
  EXPECT_EQ(shown(), Cursor::Cross);
  CH_MOUSE(-1);
  EXPECT_EQ(shown(), Cursor::Arrow);
  CH_MOUSE(5);
  EXPECT_EQ(shown(), Cursor::Cross) << "the cursor chosen last";
  CH_MOUSE(-1);
}

TEST_F(EditorSessions, ARedrawWhileHeldKeepsTheButton) {
  peakList({"1.0 a"});
  ASSERT_TRUE(activateUnit(kEditorUnit));
  ASSERT_TRUE(activateUnit(kGraphicsUnit));
  ASSERT_TRUE(records().editorwords.BTNSHOWN.load());
  surface(kGraphicsUnit).clear();
  ASSERT_NE(buttonPixel(), kNavy);
  ZORHIS();
  EXPECT_EQ(buttonPixel(), kNavy);
  EXPECT_TRUE(records().editorwords.BTNSHOWN.load()) << "still held";
  EXPECT_EQ(menuState(1, 0), MenuState::Disabled);
}

class SetFixSession : public EditorSessions {
 protected:
  void SetUp() override {
    EditorSessions::SetUp();
    Records& r = records();
    r.fitstate.IMODEL = 1;
    r.fitstate.NBCG = 1;
    r.fitstate.NPEAK = 1;
    r.peaktab.PKRESULTS = true;
    r.peaktab.BCGCONST = 12.5;
    r.peaktab.FWHMC = 0.5;
    r.peaktab.PKINT(1) = 100.0;
    r.peaktab.PKPOS(1) = 10.0;
  }
  static void open() {
    setFixCommand(false);
    waitSession();
  }
};

TEST_F(SetFixSession, AFlagSavedFixesTheWidth) {
  open();
  EXPECT_EQ(unitTitle(kEditorUnit), "Set, fix or free fit parameters");
  EXPECT_EQ(unitConfig(kEditorUnit).rows, 7);
  EXPECT_EQ(row(1), setFixTitle(1));
  EXPECT_EQ(row(2), kSetFixHeader);
  EXPECT_EQ(row(4), "  FWHM            0.5000        1");
  EXPECT_FALSE(runSessionCommand(36, CommandOrigin::Mouse)) << "the plot's boxes wait";
  type({kKeyDown, 8, '0', kKeySave});
  waitSessionEnd();
  EXPECT_EQ(records().fixsep.FIX(2), 0.0);
  EXPECT_EQ(records().fitsession.HOLDMODE, 1);
  EXPECT_EQ(records().menustate.IEDITMODE, 0);
}

TEST_F(SetFixSession, AnUnreadableLineOpensTheWindowAgain) {
  open();
  type({'x', kKeyDown, 8, 8, 8, 8, 8, 8, '7', '5', kKeySave});  // FWHM 0.75 typed, Bcgr spoilt
  waitSession();
  EXPECT_EQ(row(3), "  Bcgr           12.50          1x") << "the background as typed";
  EXPECT_EQ(row(4), "  FWHM            0.5000        1") << "model lines from the tables";
  type({27});
  waitSessionEnd();
  EXPECT_EQ(records().peaktab.BCGCONST, 12.5);
  EXPECT_EQ(records().fitsession.HOLDMODE, 0);
}

TEST_F(SetFixSession, WithoutAFitItSaysSo) {
  records().peaktab.PKRESULTS = false;
  setFixCommand(false);
  const auto boxes = testmode::records(testmode::kBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, kSetFixCaption);
  EXPECT_FALSE(unitOpen(kEditorUnit));
}

TEST_F(EditorSessions, ClosingTheFrameAsksFirstAndCancelKeepsTheSession) {
  peakList({"1.0 a"});
  ASSERT_TRUE(activateUnit(kGraphicsUnit));  // held
  testmode::pushAnswer(testmode::kMessageBox, Button::Cancel);
  EXPECT_FALSE(closeFrame(false));
  const auto boxes = testmode::records(testmode::kBox);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().caption, "Edit Mode");
  EXPECT_EQ(boxes.back().text, "Save the peak list before closing?");
  EXPECT_TRUE(unitOpen(kEditorUnit));
}

TEST_F(EditorSessions, ClosingTheFrameWithYesSavesAndWithNoDropsTheEdits) {
  const struct {
    Button answer;
    std::string file;
  } cases[] = {{Button::Yes, "1.0 ab\n"}, {Button::No, "1.0 a\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    peakList({"1.0 a"}, "1.0 a\n");
    type({'b'});
    ASSERT_TRUE(activateUnit(kGraphicsUnit));  // held: the close must not hang on it
    ASSERT_TRUE(waitEditorParked(kWait));
    testmode::pushAnswer(testmode::kMessageBox, c.answer);
    EXPECT_TRUE(closeFrame(false));
    EXPECT_TRUE(waitOnGui([] { return !editorRunning(); }, kWait));
    EXPECT_EQ(slurp(path_), c.file);
    TearDown();
    SetUp();
  }
}

// A second close of the frame while "Save the peak list before closing?" is open, from the
// runtime or from the window system, on a real question: it is ignored, the question stays and
// its answer holds. Should the close still end in a question nobody can answer, a bound closes
// it, so that the test fails instead of hanging.
TEST_F(EditorSessions, ASecondCloseWhileTheQuestionIsOpenIsIgnored) {
  enum class Second { Runtime, WindowSystem };
  const struct {
    const char* name;
    Second second;
    QMessageBox::StandardButton answer;
    std::string file;
  } cases[] = {{"the runtime's close, then Yes", Second::Runtime, QMessageBox::Yes, "1.0 ab\n"},
               {"the window system's close, then Yes", Second::WindowSystem, QMessageBox::Yes,
                "1.0 ab\n"},
               {"the runtime's close, then Cancel", Second::Runtime, QMessageBox::Cancel, "1.0 a\n"},
               {"the window system's close, then Cancel", Second::WindowSystem,
                QMessageBox::Cancel, "1.0 a\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    peakList({"1.0 a"}, "1.0 a\n");
    type({'b'});
    testmode::enable(false);
    struct Seen {
      bool shown = false, secondTaken = true, questionStayed = false, frameStayed = false;
      bool timedOut = false;
    } seen;
    // Acts once the question's own loop runs: the second close, then the answer.
    ShowWatch watch([&](QMessageBox* box) {
      seen.shown = true;
      if (c.second == Second::Runtime) {
        seen.secondTaken = closeFrame(false);
      } else {
        QCloseEvent close;
        QCoreApplication::sendEvent(frameWidget()->windowHandle(), &close);
        seen.secondTaken = close.isAccepted();
      }
      QWindow* frame = frameWidget()->windowHandle();
      seen.frameStayed = frame && frame->handle() && frame->isVisible();
      seen.questionStayed = box->isVisible() && box->windowHandle() && box->windowHandle()->handle();
      QPointer<QMessageBox> p(box);
      QMetaObject::invokeMethod(
          qApp, [p, answer = c.answer] { if (p) p->button(answer)->click(); }, Qt::QueuedConnection);
    });
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, [&seen] {
      seen.timedOut = true;
      detail::closeMessageBoxes();
    });
    bound.start(kMustHappenMs);
    const bool closed = closeFrame(false);
    bound.stop();
    testmode::enable();
    EXPECT_FALSE(seen.timedOut) << "the close hung on a question nobody could answer";
    ASSERT_TRUE(seen.shown);
    EXPECT_FALSE(seen.secondTaken) << "the second close was taken as done";
    EXPECT_TRUE(seen.questionStayed) << "the question went away";
    EXPECT_TRUE(seen.frameStayed) << "the frame's window went away under the question";
    EXPECT_EQ(closed, c.answer == QMessageBox::Yes);
    if (c.answer == QMessageBox::Yes) {
      EXPECT_TRUE(waitOnGui([] { return !editorRunning(); }, kWait));
      EXPECT_TRUE(shuttingDown());
    } else {
      EXPECT_TRUE(frameExists());
      EXPECT_TRUE(editorRunning()) << "Cancel keeps the session";
      testmode::pushAnswer(testmode::kMessageBox, Button::Cancel);
      EXPECT_FALSE(closeFrame(false)) << "a later close asks again";
      EXPECT_EQ(testmode::records(testmode::kBox).size(), 1u);
    }
    EXPECT_EQ(slurp(path_), c.file);
    TearDown();
    SetUp();
  }
}

// The program stops while the question is open: the question closes with its cautious answer
// and the frame closes without asking again.
TEST_F(EditorSessions, AStopWhileTheQuestionIsOpenClosesItAndTheFrame) {
  peakList({"1.0 a"}, "1.0 a\n");
  type({'b'});
  testmode::enable(false);
  bool shown = false, timedOut = false;
  ShowWatch watch([&](QMessageBox*) {
    shown = true;
    stopProgram();
  });
  QTimer bound;
  bound.setSingleShot(true);
  QObject::connect(&bound, &QTimer::timeout, [&timedOut] {
    timedOut = true;
    detail::closeMessageBoxes();
  });
  bound.start(kMustHappenMs);
  closeFrame(false);
  bound.stop();
  testmode::enable();
  ASSERT_TRUE(shown);
  EXPECT_FALSE(timedOut) << "the stop left the question open";
  EXPECT_TRUE(shuttingDown());
  EXPECT_FALSE(frameExists());
  EXPECT_TRUE(waitOnGui([] { return !editorRunning(); }, kWait));
  EXPECT_EQ(slurp(path_), "1.0 a\n") << "a stop saves nothing";
}

}  // namespace
}  // namespace vexa
