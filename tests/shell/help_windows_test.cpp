// The six help windows of the "Help" menu: each opens its template with its built-in text, also
// while a command waits for a click, and "Help: Text Output" reports a template it cannot open.

#include <atomic>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include "dialog_fixture.h"
#include "platform/frame.h"
#include "platform/mouse.h"
#include "platform/unit_view.h"
#include "platform/surface.h"
#include "platform/textgrid.h"
#include "plot/mouse_callback.h"
#include "shell/help_windows.h"
#include "shell/menu_callbacks.h"
#include "tests/frame_click.h"
#include "tests/wait_bound.h"

namespace vexa::test {
namespace {

struct Expected {
  int item;  // in the "Help" menu
  std::string caption;
  std::string file;
  int small, normal, list, items;
};

const Expected kWindows[] = {
    {1, "Help: Non-Menu Commands", "non_menu_commands", 191, 195, 1311, 34},
    {2, "Help: Fit Process", "fit_process", 192, 194, 1312, 46},
    {3, "Help: Weights and Uncertainties", "weights", 199, 198, 1311, 14},
    {4, "Help: Edit Windows", "edit_windows", 206, 205, 1311, 23},
    {5, "Help: Text Output", "text_output", 209, 209, 1311, 8},
    {6, "Help: Publication Quality Plot", "publication", 213, 213, 1394, 27},
};

std::vector<std::string> fileLines(const std::string& name) {
  std::ifstream in(std::string(VEXA_SOURCE_DIR) + "/data/help/" + name + ".txt");
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

struct Shown {
  int id = 0;
  std::string caption;
  std::vector<std::string> items;
};

class HelpWindows : public DialogCommandTest {
 protected:
  // Chooses the item, expecting template `id`, and notes what its window showed; "Close" ends
  // it. Another template opening stays unanswered, which the fixture reports.
  Shown open(int item, int id) {
    Shown s;
    const int list = kWindows[item - 1].list;
    fake.answer(id, [&s, id, list](FakeDlgBackend& f, DLGREC& d) {
      s.id = id;
      s.caption = f.window(d.window).text;
      s.items = f.control(d, list).items;
      f.click(d, 1309);
    });
    EXPECT_TRUE(chooseMenuItem(14, item));
    return s;
  }
};

TEST_F(HelpWindows, EachShowsItsTextInTheTemplateTheFontPicks) {
  for (int small : {0, 1}) {
    records().winmetrics.SMALLFONT = small;
    for (const Expected& e : kWindows) {
      SCOPED_TRACE(e.caption + " SMALLFONT " + std::to_string(small));
      const Shown s = open(e.item, small == 1 ? e.small : e.normal);
      ASSERT_TRUE(fake.unanswered.empty());
      EXPECT_EQ(s.caption, e.caption);
      ASSERT_EQ(static_cast<int>(s.items.size()), e.items);
      const std::vector<std::string> lines = fileLines(e.file);
      ASSERT_LE(lines.size(), s.items.size());
      for (std::size_t k = 0; k < s.items.size(); ++k)
        EXPECT_EQ(s.items[k], k < lines.size() ? lines[k] : "") << "item " << k + 1;
    }
  }
}

TEST_F(HelpWindows, TheCloseBoxAndEscCloseEachAsAboutToo) {
  const struct {
    const char* name;
    void (*act)(FakeDlgBackend&, DLGREC&);
  } ways[] = {
      {"close box", [](FakeDlgBackend& f, DLGREC& d) { f.clickCloseBox(d); }},
      {"Esc", [](FakeDlgBackend& f, DLGREC& d) { f.pressEsc(d); }},
  };
  for (const auto& way : ways) {
    for (int small : {0, 1}) {
      records().winmetrics.SMALLFONT = small;
      for (const Expected& e : kWindows) {
        SCOPED_TRACE(e.caption + " by " + way.name + " SMALLFONT " + std::to_string(small));
        bool shown = false;
        fake.answer(small == 1 ? e.small : e.normal, [&](FakeDlgBackend& f, DLGREC& d) {
          shown = true;
          way.act(f, d);
        });
        EXPECT_TRUE(chooseMenuItem(14, e.item));
        EXPECT_TRUE(shown);
        ASSERT_TRUE(fake.unanswered.empty()) << "left open";
      }
    }
    SCOPED_TRACE(std::string("About by ") + way.name);
    fake.answer(161, [&](FakeDlgBackend& f, DLGREC& d) { way.act(f, d); });
    VXABOUT(false);
    ASSERT_TRUE(fake.unanswered.empty()) << "left open";
  }
}

TEST_F(HelpWindows, TextsAreAsciiLinesOfAtMost80Characters) {
  for (const Expected& e : kWindows) {
    const std::vector<std::string> lines = fileLines(e.file);
    EXPECT_EQ(static_cast<int>(lines.size()), e.file == "publication" ? 25 : e.items) << e.file;
    for (const std::string& l : lines) {
      EXPECT_LE(l.size(), 80u) << e.file << ": " << l;
      for (char c : l) EXPECT_TRUE(c >= 32 && c < 127) << e.file << ": " << l;
    }
  }
  EXPECT_EQ(fileLines("non_menu_commands")[0].find_first_not_of(' '), 10u);
  EXPECT_EQ(fileLines("fit_process")[0].find_first_not_of(' '), 18u);
}

TEST_F(HelpWindows, OpensWhileACommandWaitsForAClick) {
  // Shared with the command, which outlives the test when an assertion ends it early.
  const auto kind = std::make_shared<std::atomic<int>>(0);
  submitCommand(1, [kind](int) {
    int mode = -3;
    double x = 0, y = 0;
    ZORMUS(mode, x, y);
    *kind = mode;
  });
  ASSERT_TRUE(waitOnGui([] { return mouseWaitPending(); }, kMustHappenMs));
  GRAYMENUS();  // as a menu command does while it runs
  EXPECT_EQ(menuState(14, 0), MenuState::Enabled);
  const Shown s = open(5, 209);
  ENABLEMENUS();
  EXPECT_EQ(s.caption, "Help: Text Output");
  EXPECT_TRUE(mouseWaitPending()) << "the command still waits";
  deliverMouseEvent(0, kLeftDown, 1, 400, 300);
  ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  EXPECT_EQ(kind->load(), 1);
}

// The zoom's wait holds the mouse for the plot; a click on "Help" in the menu bar is not a
// plot point: the menu opens and the wait takes the next click in the plot.
TEST_F(HelpWindows, AClickOnHelpInTheMenuBarDuringAZoomLeavesTheWaitAlone) {
  const QSize size = frameWindow()->size();
  frameWindow()->resize(1400, 1000);  // the whole bar and the plot inside the frame
  ASSERT_TRUE(openUnit(kGraphicsUnit, UnitKind::Graphics));
  // Shared with the command, which outlives the test when an assertion ends it early.
  const auto kind = std::make_shared<std::atomic<int>>(0);
  submitCommand(1, [kind](int) {
    int mode = -3;
    double x = 0, y = 0;
    ZORMUS(mode, x, y);
    *kind = mode;
  });
  ASSERT_TRUE(waitOnGui([] { return mouseWaitPending() && QWidget::mouseGrabber(); }, kMustHappenMs));
  settle();
  QMenuBar* bar = frameWindow()->menuBar();
  QAction* help = bar->actions().value(13);
  ASSERT_NE(help, nullptr);
  ASSERT_EQ(help->text(), "Help");
  clickFrameAt(bar->mapTo(frameWindow(), bar->actionGeometry(help).center()));
  QWidget* menu = QApplication::activePopupWidget();
  EXPECT_NE(menu, nullptr) << "the Help menu opened";
  if (menu) menu->close();
  EXPECT_TRUE(mouseWaitPending()) << "the zoom still waits";
  EXPECT_EQ(kind->load(), 0);

  const Shown s = open(5, 209);
  EXPECT_EQ(s.caption, "Help: Text Output");
  QWidget* canvas = detail::canvasOf(kGraphicsUnit);
  clickFrameAt(canvas->mapTo(frameWindow(), QPoint(400, 300)));
  ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  EXPECT_EQ(kind->load(), 1);
  closeUnit(kGraphicsUnit);
  frameWindow()->resize(size);
}

TEST_F(HelpWindows, TextOutputReportsAMissingTemplateInTheGraphicsWindow) {
  HelpWindow& w = helpWindows()[4];
  const HelpWindow saved = w;
  w.smallTemplate = w.normalTemplate = 9209;  // no such template
  surface(0).setCellSize(8, 16);
  surface(0).setTextGrid(158, 57);
  setTextPosition(kGraphicsUnit, 3, 1);
  HLPTXT(false);
  w = saved;
  EXPECT_EQ(textRow(kGraphicsUnit, 3).substr(0, 24), "init IDD_HLPTXTLF failed");
  EXPECT_TRUE(fake.unanswered.empty()) << "nothing was shown";
}

}  // namespace
}  // namespace vexa::test
