#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/msgbox.h"
#include "platform/statusbar.h"

#include "fixture.h"
#include "tests/wait_bound.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QTextDocument>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

// What a real message box and the status bar show of a text, and where a real box opens.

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
void withRealBox(const std::string& text, const std::function<void(QMessageBox&)>& look) {
  testmode::enable(false);
  std::atomic<bool> done{false}, looked{false}, seen{false};
  std::thread asker([&] {
    messageBox("Unbalanced Postscript Code", text, Buttons::Ok, Icon::Warning);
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
    withRealBox(text, [&](QMessageBox& box) {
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
    withRealBox(longText, [&](QMessageBox& box) {
      const QRect at = box.frameGeometry();
      EXPECT_TRUE(area.contains(at)) << "box at " << at.x() << "," << at.y() << " " << at.width() << "x"
                                     << at.height() << " on " << area.width() << "x" << area.height();
    });
  }
}

}  // namespace
}  // namespace vexa
