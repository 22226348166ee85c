#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/menus.h"
#include "platform/msgbox.h"
#include "platform/statusbar.h"
#include "platform/unit_view.h"

#include "fixture.h"
#include "tests/wait_bound.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProxyStyle>
#include <QScreen>
#include <QStatusBar>
#include <QStyleOption>
#include <QTextDocument>
#include <QWindow>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

// What a real message box, the status bar, window titles and the window list show of a text, and
// where a real box opens.

namespace vexa {
namespace {

using ShownTexts = FrameTest;

// Texts that hold '<' or '&': the plot's own markup messages, tags, entities, a file name.
const char* const kTexts[] = {
    "Number of <U> does not match </U>",
    "Number of <D> does not match </D>",
    "Number of <G> does not match </G>",
    "<b>x</b>",
    "a<b",
    "&amp;",
    "Could not open /home/lab/<i>run</i> 3.dat",
};

// The label reads the text as given and draws it as plain text, tags and entities included.
::testing::AssertionResult shownAsWritten(const QLabel* label, const QString& text) {
  if (!label) return ::testing::AssertionFailure() << "no label";
  if (label->text() != text) return ::testing::AssertionFailure() << "reads \"" << label->text().toStdString() << "\"";
  const Qt::TextFormat f = label->textFormat();
  const bool plain = f == Qt::PlainText || (f == Qt::AutoText && !Qt::mightBeRichText(text));
  if (!plain) return ::testing::AssertionFailure() << "drawn as rich text (format " << f << ")";
  return ::testing::AssertionSuccess();
}

// Shows a real box for `text` from a worker, runs `look` on the box while it is open, closes it.
void withRealBox(const std::string& caption, const std::string& text, const std::function<void(QMessageBox&)>& look) {
  testmode::enable(false);
  std::atomic<bool> done{false}, looked{false}, seen{false};
  std::thread asker([&] {
    messageBox(caption, text, Buttons::Ok, Icon::Warning);
    done = true;
  });
  std::thread looker([&] {
    waitOnGui([] { return runOnGui([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }); },
              kMustHappenMs);
    runOnGui([&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        seen = true;
        look(*box);
      }
      detail::closeMessageBoxes();
    });
    looked = true;
  });
  const bool ended = waitOnGui([&] { return looked.load() && done.load(); }, kMustHappenMs);
  looker.join();
  testmode::enable();
  ASSERT_TRUE(ended) << "the box stayed open";
  asker.join();
  EXPECT_TRUE(seen.load()) << "no box showed";
}

TEST_F(ShownTexts, ARealBoxShowsEachTextAsWritten) {
  for (const char* text : kTexts) {
    SCOPED_TRACE(text);
    withRealBox("Unbalanced Postscript Code", text, [&](QMessageBox& box) {
      EXPECT_TRUE(shownAsWritten(box.findChild<QLabel*>("qt_msgbox_label"), QString::fromUtf8(text)));
    });
  }
}

TEST_F(ShownTexts, TheStatusBarShowsEachTextAsWritten) {
  for (const char* text : kTexts) {
    SCOPED_TRACE(text);
    setStatusOverride(text);
    QLabel* label = nullptr;
    ASSERT_TRUE(waitOnGui(
        [&] {
          label = frameWindow()->statusBar()->findChild<QLabel*>("vexaStatusText");
          return label && label->text() == QString::fromUtf8(text);
        },
        kMustHappenMs));
    EXPECT_TRUE(shownAsWritten(label, QString::fromUtf8(text)));
  }
  clearStatusOverride();
}

// Qt centres a box on its frame; a frame small in a corner or at an edge would put it partly off
// the screen.
TEST_F(ShownTexts, ARealBoxLiesWholeOnTheScreenWhereverTheFrameIs) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const struct {
    const char* where;
    QRect frame;
  } cases[] = {
      {"small frame in the top left corner", {area.topLeft(), QSize(196, 109)}},
      {"small frame at the right edge", {QPoint(area.right() - 120, area.top() + 200), QSize(120, 90)}},
      {"small frame in the bottom right corner", {area.bottomRight() - QPoint(99, 79), QSize(100, 80)}},
  };
  const std::string longText = "Sorry, cannot find the Vexa.ini file  Default Values Will Be Used " + std::string(40, '.');
  // The frame is shared with the tests after this one, which click into its windows.
  struct Restore {
    QRect was;
    ~Restore() { setFramePlacement(was.x(), was.y(), was.width(), was.height()); }
  } restore{framePlacement()};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    ASSERT_TRUE(setFramePlacement(c.frame.x(), c.frame.y(), c.frame.width(), c.frame.height()));
    withRealBox("Unbalanced Postscript Code", longText, [&](QMessageBox& box) {
      const QRect at = box.frameGeometry();
      EXPECT_TRUE(area.contains(at)) << "box at " << at.x() << "," << at.y() << " " << at.width() << "x"
                                     << at.height() << " on " << area.width() << "x" << area.height();
    });
  }
}

// Names of data and peak files that Qt would read as its own marks in a title or a menu item.
const char* const kNames[] = {
    "br[*]x.dat", "a&b", "a&&b", "x<i>y&amp;a<b.dat", "<b>x</b>", "[*][*]", "[[*]*]", "&",
};

// The texts the style is asked to draw: a sub-window's title bar and a menu's items.
class DrawnTexts : public QProxyStyle {
 public:
  mutable QStringList titleBars, menuItems;

  void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* o, QPainter* p,
                          const QWidget* w) const override {
    if (auto* t = qstyleoption_cast<const QStyleOptionTitleBar*>(o); t && cc == CC_TitleBar) titleBars << t->text;
    QProxyStyle::drawComplexControl(cc, o, p, w);
  }
  void drawControl(ControlElement ce, const QStyleOption* o, QPainter* p, const QWidget* w) const override {
    if (auto* m = qstyleoption_cast<const QStyleOptionMenuItem*>(o); m && ce == CE_MenuItem) menuItems << m->text;
    QProxyStyle::drawControl(ce, o, p, w);
  }
};

QMdiSubWindow* subOf(int unit) {
  for (QWidget* w = detail::canvasOf(unit); w; w = w->parentWidget())
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub;
  return nullptr;
}

// The title bar as the sub-window paints it.
std::string paintedTitle(int unit) {
  return runOnGui([unit] {
    QMdiSubWindow* sub = subOf(unit);
    if (!sub) return std::string("(no window)");
    DrawnTexts drawn;
    sub->setStyle(&drawn);
    sub->grab();
    sub->setStyle(nullptr);
    return drawn.titleBars.isEmpty() ? std::string("(no title bar drawn)") : drawn.titleBars.last().toStdString();
  });
}

// The items of the bar's first menu as it paints them when the user opens it.
QStringList paintedItemsOfFirstMenu() {
  return runOnGui([] {
    const QList<QAction*> bar = frameWindow()->menuBar()->actions();
    QMenu* menu = bar.isEmpty() ? nullptr : bar[0]->menu();
    if (!menu) return QStringList();
    DrawnTexts drawn;
    menu->setStyle(&drawn);
    menu->popup(frameWindow()->mapToGlobal(QPoint(10, 10)));  // fills the window list as a click does
    menu->grab();
    menu->hide();
    menu->setStyle(nullptr);
    return drawn.menuItems;
  });
}

// A menu item as Qt's painter shows it: "&&" is one '&', a lone '&' is hidden and underlines the
// character after it, a last lone '&' is dropped.
struct ShownItem {
  QString text;
  QList<int> underlined;
};
ShownItem asPainted(const QString& item) {
  ShownItem s;
  for (qsizetype i = 0; i < item.size(); ++i) {
    if (item[i] == '&') {
      if (++i == item.size()) break;
      if (item[i] != '&') s.underlined << static_cast<int>(s.text.size());
    }
    s.text += item[i];
  }
  return s;
}

TEST_F(ShownTexts, AWindowTitleShowsEachNameAsWritten) {
  const std::string frameWas = frameTitle();
  for (const std::string name : kNames) {
    SCOPED_TRACE(name);
    UnitConfig c;
    c.title = name;
    ASSERT_TRUE(setUnitConfig(kResultUnit, c));
    ASSERT_TRUE(openUnit(kResultUnit, UnitKind::Text));
    EXPECT_EQ(paintedTitle(kResultUnit), name) << "opened with the name";
    closeUnit(kResultUnit);

    const std::string editing = "Edit Peak File: " + name;
    ASSERT_TRUE(openUnit(kEditorUnit, UnitKind::Text));
    setUnitTitle(kEditorUnit, editing);
    EXPECT_EQ(paintedTitle(kEditorUnit), editing) << "named after opening";
    EXPECT_EQ(unitTitle(kEditorUnit), editing) << "read back";
    closeUnit(kEditorUnit);

    setFrameTitle(name);
    EXPECT_EQ(runOnGui([] { return frameWindow()->windowHandle()->title().toStdString(); }), name) << "the frame";
    EXPECT_EQ(frameTitle(), name) << "the frame read back";

    withRealBox(name, "Could not write the file", [&](QMessageBox& box) {
      EXPECT_EQ(box.windowHandle() ? box.windowHandle()->title().toStdString() : "(no window)", name)
          << "a box's caption";
    });
  }
  setFrameTitle(frameWas);
}

TEST_F(ShownTexts, TheWindowListShowsEachNameAsWritten) {
  resetMenus();
  insertMenuItem(1, 0, MenuState::Enabled, "Help", nullptr);
  appendMenuItem(1, MenuState::Enabled, "Statusbar", nullptr);
  setWindowListMenu(1);
  // The bar is rebuilt by a queued task; the bar an earlier test left may have one menu too.
  flushGui();
  const QList<QAction*> bar = frameWindow()->menuBar()->actions();
  ASSERT_EQ(bar.size(), 1);
  ASSERT_EQ(bar[0]->text(), "Help");
  for (const std::string name : kNames) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(openUnit(kGraphicsUnit, UnitKind::Graphics));
    setUnitTitle(kGraphicsUnit, name);
    const auto units = openUnits();
    EXPECT_EQ(units.size() == 1 ? units[0].second : "(" + std::to_string(units.size()) + " windows)", name)
        << "read back";
    const QStringList items = paintedItemsOfFirstMenu();
    closeUnit(kGraphicsUnit);
    ASSERT_EQ(items.size(), 3) << "the item, a separator, the window: " << items.join(" | ").toStdString();
    const ShownItem shown = asPainted(items[2]);
    EXPECT_EQ(shown.text.toStdString(), "1 " + name) << "drawn from \"" << items[2].toStdString() << "\"";
    EXPECT_EQ(shown.underlined, QList<int>{0}) << "only the window's number is its key";
  }
  resetMenus();
}

}  // namespace
}  // namespace vexa
