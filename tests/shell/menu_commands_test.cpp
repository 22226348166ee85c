#include "shell/menu_callbacks.h"

#include "command_fixture.h"
#include "input/zornik.h"

#include "dialogs/dialog_layer.h"
#include "dialogs/qt/qt_dialogs.h"
#include "dialogs/qt/script.h"
#include "formats/history.h"
#include "input/session_end.h"
#include "platform/exit.h"
#include "platform/file_dialogs.h"
#include "platform/screen_capture.h"
#include "shell/history_close.h"
#include "shell/initialsettings.h"
#include "tests/common/temp_dir.h"
#include "tests/fake_backend.h"
#include "tests/wait_bound.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>

namespace vexa {
namespace {

class MenuCommands : public test::CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    openUnit(kGraphicsUnit, UnitKind::Graphics);
    openUnit(kEditorUnit, UnitKind::Text);
  }
  void TearDown() override {
    CommandTest::TearDown();
    setDlgBackend(nullptr);
    closeUnit(kEditorUnit);
    closeUnit(kGraphicsUnit);
  }
  FakeDlgBackend fake;
};

TEST_F(MenuCommands, EachRoutineFocusesBracketsAndHandsOverItsCodes) {
  using V = std::vector<std::string>;
  const struct {
    const char* name;
    MenuRoutine routine;
    bool focus;
    bool bracket;  // the bar is disabled during the work
    V calls;
  } cases[] = {
      {"SUBNEW", &SUBNEW, true, false, {"Z8", "Z1", "Z4", "Z5", "Z6"}},
      {"SUBLOGFILE", &SUBLOGFILE, false, false, {"Z10"}},
      {"SUBZORAPPO", &SUBZORAPPO, false, true, {"F79"}},
      {"SUBQUI", &SUBQUI, false, false, {"Z9"}},
      {"SUBZORAPPY", &SUBZORAPPY, false, false, {"F89"}},
      {"SUBUNZOOM", &SUBUNZOOM, true, true, {"Z36"}},
      {"SUBPUB", &SUBPUB, true, false, {"Z20"}},
      {"WR_POSTSC", &WR_POSTSC, false, true, {"Z51"}},
      {"SUBRWP", &SUBRWP, false, false, {"Z22"}},
      {"SUBLOG", &SUBLOG, false, false, {"Z19"}},
      {"SUBSEA", &SUBSEA, true, false, {"Z24"}},
      {"SUBGRA", &SUBGRA, true, true, {"Z14"}},
      {"SUBZORAPPD", &SUBZORAPPD, false, false, {"F68"}},
      {"SUBZORAPPN", &SUBZORAPPN, false, false, {"F78"}},
      {"SUBZORAPPB", &SUBZORAPPB, false, true, {"F66"}},
      {"SUBZORAPPU", &SUBZORAPPU, false, false, {"F85"}},
      {"SUBLISTBCG", &SUBLISTBCG, false, false, {"F81"}},
      {"SUBSETPF", &SUBSETPF, false, true, {"F98"}},
      {"SUBZORAPPX", &SUBZORAPPX, false, false, {"F88"}},
      {"SUBZORAPPXX", &SUBZORAPPXX, false, false, {"F99"}},
      {"SUBZORAPPS", &SUBZORAPPS, false, true, {"F83"}},
      {"SUBZORAPPP", &SUBZORAPPP, false, true, {"F80"}},
      {"SUBZORAPPE", &SUBZORAPPE, false, true, {"F69"}},
      {"SUBZORAPPC", &SUBZORAPPC, true, false, {"ZORHIS"}},
      {"SUBPEAKF", &SUBPEAKF, true, true, {"F97"}},
      {"SUBZORAPPT", &SUBZORAPPT, false, false, {"F84"}},
      {"SUBACTN", &SUBACTN, true, false, {"Z25", "Z27", "Z29", "CSPPLOT"}},
      {"SUBACTP", &SUBACTP, true, false, {"Z25", "Z28", "Z29", "CSPPLOT"}},
      {"SUBOFF", &SUBOFF, true, true, {"Z30"}},
      {"SUBARIO", &SUBARIO, true, true, {"Z31"}},
      {"SUBSHIFTSET", &SUBSHIFTSET, false, true, {"Z47"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clearCalls();
    ASSERT_TRUE(activateUnit(kEditorUnit));
    c.routine(false);
    EXPECT_EQ(activeUnit(), c.focus ? kGraphicsUnit : kEditorUnit);
    EXPECT_EQ(ran(), c.calls);
    for (std::size_t i = 0; i < busy.size(); ++i) {
      EXPECT_EQ(busy[i], c.bracket);
      EXPECT_EQ(firstMenu[i], c.bracket ? MenuState::Disabled : MenuState::Enabled);
      EXPECT_TRUE(inCommand[i]);
    }
    EXPECT_FALSE(records().menustate.MENUSBUSY.load());
    EXPECT_EQ(menuState(1, 0), MenuState::Enabled);
  }
  for (int item : {8, 9, 10}) EXPECT_EQ(menuState(kMainMenu, item), MenuState::Grayed);
}

TEST_F(MenuCommands, TheEditorBracketGraysOnlyTheEditorBar) {
  records().menustate.IEDITMODE = 1;
  SHOWEDITMENUS();
  for (MenuRoutine r : {&SUBGRA, &SUBOFF}) {
    clearCalls();
    r(false);
    ASSERT_EQ(ran().size(), 1u);
    EXPECT_EQ(thirdMenu[0], MenuState::Disabled);
    EXPECT_EQ(firstMenu[0], MenuState::Enabled) << "File of the editor bar stays";
    EXPECT_EQ(menuState(3, 0), MenuState::Enabled);
    EXPECT_TRUE(records().menustate.MENUSBUSY.load()) << "the editor bar keeps it set";
  }
}

TEST_F(MenuCommands, FitRepeatChoosesTheCodeOfTheLastFit) {
  const struct {
    int IMODEL;
    std::vector<std::string> calls;
  } cases[] = {
      {-1, {"F70"}}, {1, {"F70"}}, {3, {"F76"}}, {6, {"F12"}}, {9, {"F122"}},
      {13, {"F34"}}, {20, {"SUBCOG"}}, {2, {}}, {14, {}}, {21, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.IMODEL);
    clearCalls();
    records().cmdword.ICMD = 5;
    records().fitstate.IMODEL = c.IMODEL;
    SUBF1(false);
    EXPECT_EQ(ran(), c.calls);
    if (c.calls.empty()) {
      EXPECT_EQ(records().cmdword.ICMD, 5);
    }
  }
}

TEST_F(MenuCommands, AbsorptionTwiceComesBackWithAFixedZero) {
  auto& r = records();
  r.peaktab.BCGCONST = 3.0;
  SUBZORAPPABS(false);
  EXPECT_EQ(ran(), (std::vector<std::string>{"RESET", "CLEAR02 2"}));
  EXPECT_TRUE(r.absorption.ABSORPTION);
  EXPECT_EQ(r.plotscale.YMINREQ, -9.0);
  EXPECT_EQ(menuState(kFitControlMenu, 10), MenuState::Checked);
  EXPECT_EQ(r.peaktab.BCGCONST, -1.1100000143051147);

  SUBZORAPPABS(false);
  EXPECT_TRUE(waitExecutorIdle(kMustHappenMs));
  EXPECT_FALSE(r.absorption.ABSORPTION);
  EXPECT_EQ(r.plotscale.YMINREQ, 0.0);
  EXPECT_EQ(menuState(kFitControlMenu, 10), MenuState::Unchecked);
}

TEST_F(MenuCommands, NewDataSetStopsOnCancelAndRetriesAFailedRead) {
  auto& in = records().inputchoice;
  int reads = 0;
  bool cancel = false;
  menuHooks().ZORNIK = [&](int code) {
    note("Z" + std::to_string(code));
    if (code == 8) in.NEWCANCEL = cancel;
    if (code == 5) in.NEWDATA = ++reads == 1;
  };
  cancel = true;
  SUBNEW(false);
  EXPECT_EQ(ran(), std::vector<std::string>{"Z8"});

  clearCalls();
  cancel = false;
  records().publayout.NLCALNOTE = true;
  SUBNEW(false);
  EXPECT_EQ(ran(), (std::vector<std::string>{"Z8", "Z1", "Z4", "Z5", "Z4", "Z5", "Z6"}));
  EXPECT_FALSE(records().publayout.NLCALNOTE);
}

TEST_F(MenuCommands, SetShowToggleActsOnlyWithSeveralSets) {
  auto& s = records().setstate;
  auto& p = records().plotscale;
  SUBACTSHOW(false);
  EXPECT_TRUE(ran().empty());
  s.MULTISET = true;
  s.IACTSET = 3;
  SUBACTSHOW(false);
  EXPECT_EQ(ran(), (std::vector<std::string>{"Z25", "Z49", "CSPPLOT"}));
  EXPECT_TRUE(s.ONLYACTIVE);
  EXPECT_FALSE(s.MULTISET);
  EXPECT_EQ(p.RCH1 * p.RCH2, -3.0);
  SUBACTSHOW(false);
  EXPECT_TRUE(waitExecutorIdle(kMustHappenMs));
  EXPECT_TRUE(s.MULTISET);
  EXPECT_FALSE(s.ONLYACTIVE);
  EXPECT_EQ(p.RCH1 * p.RCH2, 3.0);
}

class PeakFileItem : public MenuCommands {
 protected:
  void SetUp() override {
    MenuCommands::SetUp();
    existing = scratch.write("menus_old.peak", "peak list\n");
    menuHooks().FILEOPEN = [this] {
      ++dialogs;
      EXPECT_EQ(records().filedlg.FDTITLE, "Open Old Peak List File");
      EXPECT_EQ(records().filedlg.FDNAME, ".peak");
      EXPECT_EQ(records().filedlg.FDFILTER,
                std::string("Peak Files\0*.peak\0All Files\0*.*\0\0", 33));
      FileChoice c;
      if (!choices.empty()) {
        c = {0, choices.front()};
        choices.pop_front();
      }
      return c;
    };
  }
  test::TempDir scratch;
  std::string existing;
  std::deque<std::string> choices;  // empty: cancelled
  int dialogs = 0;
};

TEST_F(PeakFileItem, CancelStops) {
  PEAKCLOSE(false);
  EXPECT_TRUE(ran().empty());
  EXPECT_EQ(dialogs, 1);
  EXPECT_FALSE(records().peakfilestate.PEAKFILEOPEN);
}

TEST_F(PeakFileItem, AMissingFileIsRefusedAndAskedForAgain) {
  choices = {"/nonexistent/dir/none.peak", existing};
  PEAKCLOSE(false);
  EXPECT_EQ(ran(), std::vector<std::string>{"F-89"});
  EXPECT_EQ(dialogs, 2);
  const auto boxes = testmode::records(testmode::kBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Error Opening Peak File");
  EXPECT_EQ(boxes[0].text, "File Must Already Exist and not be in Use");
  EXPECT_EQ(records().peakfilestate.PEAKFILE, existing);
  EXPECT_EQ(menuText(1, 4), "Close Current Peak File");

  clearCalls();
  PEAKCLOSE(false);
  EXPECT_TRUE(ran().empty());
  EXPECT_EQ(dialogs, 2);
  EXPECT_FALSE(records().peakfilestate.PEAKFILEOPEN);
  EXPECT_EQ(menuText(1, 4), "Open an Old Peak File");
}

TEST_F(PeakFileItem, CancelAfterAMissingFileStops) {
  choices = {"/nonexistent/dir/none.peak"};
  PEAKCLOSE(false);
  EXPECT_TRUE(ran().empty());
  EXPECT_EQ(dialogs, 2);
  EXPECT_FALSE(records().peakfilestate.PEAKFILEOPEN);
}

TEST_F(MenuCommands, PrintScreenShowsTheDialogOfItsStatus) {
  setDlgBackend(&fake);
  std::vector<std::string> args;
  int status = 0;
  menuHooks().PRINTSCREENMONO = [&](int x1, int y1, int x2, int y2, std::uint32_t bg, int o,
                                    bool def, std::string&) {
    note("mono");
    args.push_back(std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) +
                   " " + std::to_string(y2) + " " + std::to_string(bg) + " " +
                   std::to_string(o) + " " + (def ? "default" : "ask"));
    return status;
  };
  records().winmetrics.IWINWPX = 900;
  records().winmetrics.IWINHPX = 700;
  const struct {
    int status;
    int dialog;  // 0: none
    const char* caption;
  } cases[] = {
      {3, 193, "Printing Error "}, {8, 193, "Printing Error "},
      {-1, 226, "Unsupported color setting"}, {-2, 227, "Insufficient memory"},
      {-3, 227, "Insufficient memory"}, {0, 0, ""}, {1, 0, ""},
      {-4, 193, "Printing Error "},  // a palette without the background: once silent
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    clearCalls();
    args.clear();
    status = c.status;
    std::string shown;
    if (c.dialog)
      fake.answer(c.dialog, [&](FakeDlgBackend& f, DLGREC& d) {
        shown = f.window(d.window).text;
        EXPECT_TRUE(records().menustate.MENUSBUSY.load());
        f.click(d, 1);
      });
    SUBPRINT(false);
    EXPECT_EQ(ran(), std::vector<std::string>{"mono"});
    EXPECT_EQ(args, std::vector<std::string>{"1 1 900 700 0 2 ask"});
    EXPECT_EQ(busy[0], true);
    EXPECT_EQ(shown, c.caption);
  }
  EXPECT_TRUE(fake.unanswered.empty());

  for (auto white : {+[](Records& r) { r.colscheme.ISCHEME = 2; },
                     +[](Records& r) { r.colscheme.PLOTBW = true; }}) {
    resetRecords();
    clearCalls();
    white(records());
    SUBPRINT(false);
    EXPECT_EQ(ran(), std::vector<std::string>{"print"});
  }
  EXPECT_TRUE(fake.unanswered.empty());
}

// The real print: a PDF that cannot be made under a regular file is a failed start; the box
// names the file and the reason instead of the advice about colours (193).
TEST_F(MenuCommands, PrintScreenIntoAnImpossibleFileShowsThePrintingError) {
  setDlgBackend(&fake);
  setDisplayDepthOverride(32);
  surface(0).resize(300, 200);
  records().winmetrics.IWINWPX = 300;
  records().winmetrics.IWINHPX = 200;
  const test::TempDir dir;
  PrintToPdf pdf;
  pdf.path = dir.write("regular", "x") + "/plot.pdf";
  testmode::pushAnswer(testmode::kPrint, pdf);
  SUBPRINT(false);
  EXPECT_TRUE(waitExecutorIdle(kMustHappenMs));
  setDisplayDepthOverride(std::nullopt);
  const auto boxes = testmode::records(testmode::kBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Printing Error ");
  EXPECT_NE(boxes[0].text.find(pdf.path + ": Not a directory"), std::string::npos) << boxes[0].text;
  EXPECT_TRUE(fake.unanswered.empty());
  EXPECT_FALSE(records().menustate.MENUSBUSY.load());
}

TEST_F(MenuCommands, PublicationPlotOffersToInitialiseTheFontsAgain) {
  setDlgBackend(&fake);
  int fonts = 0;
  menuHooks().initFonts = [&] { return fonts; };
  records().winmetrics.FONTFAIL = true;
  std::vector<std::string> texts;
  fake.answer(288, [&](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.window(d.window).text, "Error - failed to initialize fonts");
    EXPECT_TRUE(records().menustate.MENUSBUSY.load());
    texts.push_back(f.control(d, 1524).text);
    f.click(d, 1523);
    texts.push_back(f.control(d, 1524).text);
    EXPECT_TRUE(records().winmetrics.FONTFAIL);
    fonts = 12;
    f.click(d, 1523);
    texts.push_back(f.control(d, 1524).text);
    EXPECT_FALSE(records().winmetrics.FONTFAIL);
    f.click(d, 1);
  });
  SUBPUB(false);
  EXPECT_EQ(ran(), std::vector<std::string>{"Z20"});
  // The window shows a text without its trailing blanks.
  EXPECT_EQ(texts, (std::vector<std::string>{"", "Sorry, but initialization failed again!",
                                             "     Initialization successful!"}));
  EXPECT_FALSE(busy[0]) << "the menus come back when the dialog closes";
  EXPECT_TRUE(fake.unanswered.empty());
}

// "Plot Type and Colors" leaves the keyboard with the graphics window, whichever window had
// it before and however the dialog ends.
// The offscreen platform may leave a recreated frame unactivated by activateWindow alone after
// earlier tests, so the application is told too.
void activateFrame() {
  frameWindow()->activateWindow();
  QApplication::setActiveWindow(frameWindow());
}

TEST_F(MenuCommands, PlotTypeDialogGivesTheGraphicsWindowTheFocus) {
  installQtDialogs();
  dlgScript().reset();
  runOnGui(activateFrame);
  ASSERT_TRUE(waitOnGui([] { return QApplication::activeWindow() == frameWindow(); }, kMustHappenMs));
  for (int button : {1, 2}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(focusUnit(kEditorUnit));
    dlgScript().dialog(112).click(button);
    SUBPT(false);
    EXPECT_TRUE(waitExecutorIdle(kMustHappenMs));
    settle();
    EXPECT_EQ(activeUnit(), kGraphicsUnit);
    // The window system gives the frame back its activation when the dialog goes.
    runOnGui(activateFrame);
    ASSERT_TRUE(waitOnGui([] { return QApplication::activeWindow() == frameWindow(); }, kMustHappenMs));
    const bool focusInActiveUnit = runOnGui([] {
      auto* area = qobject_cast<QMdiArea*>(frameWindow()->centralWidget());
      QWidget* f = QApplication::focusWidget();
      while (f && !qobject_cast<QMdiSubWindow*>(f)) f = f->parentWidget();
      return area && f && f == area->activeSubWindow();
    });
    EXPECT_TRUE(focusInActiveUnit);
  }
  EXPECT_EQ(dlgScript().runs().size(), 2u);
  EXPECT_TRUE(dlgScript().failures().empty());
}

TEST_F(MenuCommands, AboutBoxOnTheGuiThread) {
  setDlgBackend(&fake);
  std::string caption;
  bool named = false;
  fake.answer(161, [&](FakeDlgBackend& f, DLGREC& d) {
    caption = f.window(d.window).text;
    for (WindowHandle c : f.window(d.window).children)
      named = named || f.window(c).text == "Vexa. Spectrum Analyzer 11.0";
    f.click(d, 1);
  });
  VXABOUT(false);
  EXPECT_EQ(caption, "About Vexa");
  EXPECT_TRUE(named);
  EXPECT_FALSE(executorBusy());
}

std::string historyAfter(const std::function<void()>& close) {
  // A folder of its own: ctest runs the two closing tests side by side.
  const test::TempDir dir;
  const std::string path = dir.file("Vexa.hist");
  records().history.HISTFILE = path;
  HISTOUPDATE(1, "/data/run7.dat");
  installHistoryOnClose();
  close();
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The frame's close ends the run, whose exit hook writes the history.
TEST_F(MenuCommands, ClosingTheFrameWritesTheHistory) {
  resetSessionEnd();
  installSessionEndHooks();
  const std::string text = historyAfter([] { ASSERT_TRUE(closeFrame(false)); });
  EXPECT_NE(text.find("/data/run7.dat"), std::string::npos);
}

TEST_F(MenuCommands, TheMenuHookWritesTheHistoryForACloseAndAnswersZero) {
  int answer = -1;
  const std::string text = historyAfter([&answer] { answer = hookproc(HookMessage::Close); });
  EXPECT_EQ(answer, 0);
  EXPECT_NE(text.find("/data/run7.dat"), std::string::npos);
}

// Written once the close has returned, so that a failure's box never opens inside the close.
TEST_F(MenuCommands, ClosingAWindowWritesTheHistoryAfterTheClose) {
  const unsigned before = historyWrites();
  const std::string text = historyAfter([before] {
    QWidget window;
    window.show();
    ASSERT_TRUE(window.close());
    EXPECT_EQ(historyWrites(), before);
    ASSERT_TRUE(waitOnGui([before] { return historyWrites() == before + 1; }, kMustHappenMs));
  });
  EXPECT_NE(text.find("/data/run7.dat"), std::string::npos);
}

TEST_F(MenuCommands, QuitWritesTheHistory) {
  const std::string text = historyAfter([] {
    resetMenuHooks();
    menuHooks().ZORNIK = [](int code) { ZORNIK(code); };
    SUBQUI(false);
    EXPECT_TRUE(waitOnGui([] { return !frameExists(); }, kMustHappenMs));
  });
  EXPECT_NE(text.find("/data/run7.dat"), std::string::npos);
}

}  // namespace
}  // namespace vexa
