#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QWindow>
#include <atomic>
#include <thread>

#include "dialogs/backend.h"
#include "dialogs/qt/dlg_widgets.h"
#include "dialogs/qt/dlg_window.h"
#include "dialogs/qt/qt_dialogs.h"
#include "dialogs/qt/script.h"
#include "platform/msgbox.h"
#include "fixtures.h"
#include "qt_dialog_test.h"
#include "platform/exit.h"
#include "platform/frame.h"
#include "platform/test_mode.h"
#include "tests/pictures.h"
#include "tests/wait_bound.h"

// The dialog layer on real widgets (offscreen), answered by scripts.

namespace vexa {
namespace {

using test::kFixtureModule;

class QtDialogs : public test::QtDialogTest {
 protected:
  void SetUp() override {
    test::registerFixtures();
    QtDialogTest::SetUp();
  }
  void TearDown() override {
    EXPECT_EQ(testmode::pendingAnswers("dialog 9003") + testmode::pendingAnswers("dialog 9004"), 0u);
    QtDialogTest::TearDown();
  }
  void expectFailures(std::size_t n) {
    EXPECT_EQ(dlgScript().failures().size(), n);
    EXPECT_EQ(testmode::unanswered(), static_cast<int>(n));
    dlgScript().reset();
  }
  void init(DLGREC& d, int id) { ASSERT_TRUE(DLGINITWITHRESOURCEHANDLE(id, kFixtureModule, d)); }

  DLGREC dlg;
};

template <class W>
W* widget(DLGREC& d, int id) {
  auto* win = dynamic_cast<DlgWindow*>(dlgWidget(d.window));
  return win ? dynamic_cast<W*>(win->control(id)) : nullptr;
}

TEST_F(QtDialogs, GalleryLaidOutFromDialogUnitsAndAnsweredById) {
  init(dlg, 9001);
  DLGSETINT(dlg, 1008, 3);
  for (int k = 1; k <= 3; ++k) DLGSETCHAR(dlg, 1008, "entry " + std::to_string(k), k);
  DLGSETINT(dlg, 1014, 2);
  DLGSETCHAR(dlg, 1014, "First", 1);
  DLGSETCHAR(dlg, 1014, "Second", 2);
  DLGSETINT(dlg, 1013, 40);
  const DlgBaseUnits u = dlgBaseUnits(8);
  EXPECT_GT(u.bx, 3);
  EXPECT_GT(u.by, 8);
  dlgScript().dialog(9001).look([&](DLGREC& d) {
    auto* win = dynamic_cast<DlgWindow*>(dlgWidget(d.window));
    ASSERT_TRUE(win);
    EXPECT_EQ(win->windowTitle(), "Gallery");
    EXPECT_EQ(win->size(), QSize(u.x(320), u.y(220)));
    EXPECT_EQ(win->control(1001)->geometry(), QRect(u.x(8), u.y(8), u.x(80), u.y(9)));
    EXPECT_EQ(win->control(1012)->geometry(), QRect(u.x(8), u.y(170), u.x(120), u.y(14)));
    EXPECT_TRUE(win->control(1006)->isHidden()) << "no WS_VISIBLE";
    const QImage grab = win->grab().toImage();
    EXPECT_EQ(grab.size(), win->size());
    test::savePicture(grab, "gallery.png");
  }).click(1004).click(1);
  EXPECT_EQ(DLGMODAL(dlg), 1);
  ASSERT_EQ(dlgScript().runs().size(), 1u);
  const DlgRun& run = dlgScript().runs().front();
  EXPECT_EQ(run.id, 9001);
  EXPECT_EQ(run.caption, "Gallery");
  EXPECT_EQ(run.returnValue, 1);
  EXPECT_EQ(run.callbacks, (std::vector<std::pair<int, int>>{{9001, DX_INIT}, {1004, DX_CLICKED}, {1, DX_CLICKED}}));
  bool checked = true;
  DLGGETLOG(dlg, 1004, checked);
  EXPECT_FALSE(checked) << "the click unchecked the box";
  EXPECT_TRUE(run.opened[ID2INDEX(dlg, 1004) - 1].L(2));
  EXPECT_FALSE(run.closed[ID2INDEX(dlg, 1004) - 1].L(2));
}

TEST_F(QtDialogs, FlushWritesRunNoCallbacksButTypingDoes) {
  init(dlg, 9003);
  std::vector<int> seen;
  DLGSETSUB(dlg, 1001, DlgCallback([&](DLGREC&, int, int type) { seen.push_back(type); }));
  DLGSETSUB(dlg, 1001, DlgCallback([&](DLGREC&, int, int type) { seen.push_back(type); }), DX_UPDATE);
  DLGSETCHAR(dlg, 1001, "written");
  dlgScript()
      .dialog(9003)
      .look([&](DLGREC& d) {
        EXPECT_TRUE(seen.empty()) << "the first flush ran a callback";
        EXPECT_EQ(widget<QLineEdit>(d, 1001)->text(), "written");
        DLGSETCHAR(d, 1001, "from outside");  // not inside a callback: written at once
        EXPECT_EQ(widget<QLineEdit>(d, 1001)->text(), "from outside");
        EXPECT_TRUE(seen.empty());
      })
      .setText(1001, "typed")
      .click(1);
  EXPECT_EQ(DLGMODAL(dlg), 1);
  EXPECT_EQ(seen, (std::vector<int>{DX_UPDATE, DX_CHANGE}));
  std::string s;
  DLGGETCHAR(dlg, 1001, s);
  EXPECT_EQ(s, dlgPad("typed"));
}

// A typed text is kept in UTF-8 within the layer's 255 bytes: the character that would
// not fit whole is not taken, so a long name is never cut into another one.
TEST_F(QtDialogs, TypingStopsWhereTheTextWouldNoLongerFitWhole) {
  init(dlg, 9003);
  const QString head(127, QChar(0x00E9));  // 254 bytes
  QString shown;
  dlgScript()
      .dialog(9003)
      .look([&](DLGREC& d) {
        QLineEdit* e = widget<QLineEdit>(d, 1001);
        ASSERT_TRUE(e);
        e->setText(head);
        e->end(false);
        e->insert(QString(QChar(0x00FC)));  // 256 bytes: refused
        e->insert("a");                     // 255 bytes: taken
        e->insert("b");
        shown = e->text();
      })
      .click(1);
  EXPECT_EQ(DLGMODAL(dlg), 1);
  EXPECT_EQ(shown.toStdString(), head.toStdString() + "a");
  std::string s;
  DLGGETCHAR(dlg, 1001, s);
  EXPECT_EQ(s, dlgPad(head.toStdString() + "a"));
}

// A dialog centred on its frame sits there while that is on the screen; a frame small in a
// corner or at an edge would put it partly off, and it moves just inside instead.
TEST_F(QtDialogs, ACentredDialogLiesWholeOnTheScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const struct {
    const char* where;
    QRect frame;
    bool centred;
  } cases[] = {
      {"frame in the middle", {area.center() - QPoint(250, 200), QSize(500, 400)}, true},
      {"small frame in the top left corner", {area.topLeft(), QSize(196, 109)}, false},
      {"small frame at the right edge", {QPoint(area.right() - 120, area.top() + 200), QSize(120, 90)}, false},
      {"small frame in the bottom right corner", {area.bottomRight() - QPoint(99, 79), QSize(100, 80)}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    ASSERT_TRUE(setFramePlacement(c.frame.x(), c.frame.y(), c.frame.width(), c.frame.height()));
    DLGREC d;
    init(d, 9003);
    QRect at;
    dlgScript().dialog(9003).look([&](DLGREC& dd) { at = dlgWidget(dd.window)->frameGeometry(); }).click(1);
    EXPECT_EQ(DLGMODAL(d), 1);
    DLGUNINIT(d);
    EXPECT_TRUE(area.contains(at)) << "dialog at " << at.x() << "," << at.y() << " " << at.width() << "x"
                                   << at.height() << " on " << area.width() << "x" << area.height();
    if (c.centred) {
      const QPoint off = at.center() - framePlacement().center();
      EXPECT_LE(off.manhattanLength(), 2) << "not centred on the frame";
    }
  }
}

TEST_F(QtDialogs, TransferOnWidgets) {
  init(dlg, 9001);
  const std::string full = std::string(255, 'a') + "Z";
  DLGSETCHAR(dlg, 1006, full);
  DLGSETINT(dlg, 1010, 3);
  DLGSETCHAR(dlg, 1010, "Abcdef", 1);
  DLGSETCHAR(dlg, 1010, "ab", 2);
  DLGSETCHAR(dlg, 1010, "xyz", 3);
  DLGSETCHAR(dlg, 1010, "ab");
  DLGSETINT(dlg, 1007, 95);
  dlgScript()
      .dialog(9001)
      .look([&](DLGREC& d) {
        EXPECT_EQ(widget<QLineEdit>(d, 1006)->text().size(), 255);
        EXPECT_EQ(d.control(ID2INDEX(d, 1006)).C(1), full);
        EXPECT_EQ(widget<QComboBox>(d, 1010)->currentText(), "Abcdef");
        EXPECT_EQ(widget<QScrollBar>(d, 1007)->value(), 91) << "thumb limit max - page + 1";
      })
      .setText(1006, std::string(300, 'x'))
      .scroll(1007, 3)
      .look([&](DLGREC& d) {
        EXPECT_EQ(d.control(ID2INDEX(d, 1007)).I(1), 100);
        std::string s;
        DLGGETCHAR(d, 1006, s);
        EXPECT_EQ(s, dlgPad(std::string(255, 'x')));
      })
      .click(1);
  EXPECT_EQ(DLGMODAL(dlg), 1);
}

TEST_F(QtDialogs, ControlMessagesActOnTheWidgetsQuietly) {
  init(dlg, 9001);
  DLGSETCHAR(dlg, 1006, "abcdef");
  DLGSETINT(dlg, 1008, 3);
  DLGSETINT(dlg, 1009, 2);
  DLGSETINT(dlg, 1010, 4);
  int callbacks = 0;
  for (int id : {1004, 1006, 1008, 1009, 1010})
    DLGSETSUB(dlg, id, DlgCallback([&](DLGREC&, int, int) { ++callbacks; }));
  dlgScript()
      .dialog(9001)
      .look([&](DLGREC& d) {
        auto* edit = widget<QLineEdit>(d, 1006);
        EXPECT_EQ(DLGSENDCTRLMESSAGE(d, 1006, 0x00B1, 1, 4), 0);  // EM_SETSEL
        EXPECT_EQ(edit->selectedText(), "bcd");
        EXPECT_EQ(DLGSENDCTRLMESSAGE(d, 1006, 0x00B0, 0, 0), 1 + 65536 * 4);  // EM_GETSEL
        EXPECT_EQ(DLGSENDCTRLMESSAGE(d, 1006, 0x00B1, -1, 0), 0);
        EXPECT_FALSE(edit->hasSelectedText());
        EXPECT_EQ(DLGSENDCTRLMESSAGE(d, 1006, 0x00C5, 8, 0), 0);  // EM_LIMITTEXT
        EXPECT_EQ(edit->maxLength(), 8);
        EXPECT_EQ(DLGSENDCTRLMESSAGE(d, 1006, 0x00D5, 0, 0), 8);
        EXPECT_EQ(DLGSENDCTRLMESSAGE(d, 1006, 0x0018, 1, 0), 0);  // WM_SHOWWINDOW
        EXPECT_FALSE(edit->isHidden());

        auto* check = widget<QCheckBox>(d, 1004);
        EXPECT_EQ(DLGSENDCTRLMESSAGE(d, 1004, 0x00F1, 1, 0), 0);  // BM_SETCHECK
        EXPECT_TRUE(check->isChecked());
        EXPECT_EQ(DLGSENDCTRLMESSAGE(d, 1004, 0x00F0, 0, 0), 1);
        EXPECT_EQ(DLGSENDCTRLMESSAGE(d, 1004, 0x000A, 0, 0), 0);  // WM_ENABLE
        EXPECT_FALSE(check->isEnabled());

        auto* list = qobject_cast<QListWidget*>(dynamic_cast<DlgWindow*>(dlgWidget(d.window))->control(1008));
        ASSERT_TRUE(list);
        EXPECT_EQ(DLGSENDCTRLMESSAGE(d, 1008, 0x018B, 0, 0), 3);  // LB_GETCOUNT
        EXPECT_EQ(DLGSENDCTRLMESSAGE(d, 1008, 0x0186, 1, 0), 1);  // LB_SETCURSEL
        EXPECT_EQ(list->currentRow(), 1);
        EXPECT_EQ(DLGSENDCTRLMESSAGE(d, 1008, 0x0188, 0, 0), 1);

        auto* drop = widget<QComboBox>(d, 1010);
        EXPECT_EQ(DLGSENDCTRLMESSAGE(d, 1010, 0x0146, 0, 0), 4);  // CB_GETCOUNT
        EXPECT_EQ(DLGSENDCTRLMESSAGE(d, 1010, 0x014E, 2, 0), 2);  // CB_SETCURSEL
        EXPECT_EQ(drop->currentIndex(), 2);
        EXPECT_EQ(DLGSENDCTRLMESSAGE(d, 1009, 0x014E, 1, 0), 1);
        EXPECT_EQ(DLGSENDCTRLMESSAGE(d, 1009, 0x0147, 0, 0), 1);  // CB_GETCURSEL
        EXPECT_EQ(DLGSENDCTRLMESSAGE(d, 1010, 0x0188, 0, 0), 0) << "a list box message to a combo box";
        EXPECT_EQ(callbacks, 0) << "a sent message runs no callback";

        int current = 0;
        EXPECT_TRUE(DLGGETINT(d, 1010, current, DX_SELECTED));
        EXPECT_EQ(current, 3) << "the record reads the window back at the next get";
      })
      .click(1);
  EXPECT_EQ(DLGMODAL(dlg), 1);
}

TEST_F(QtDialogs, ComboCallbacksReadChosenThenTyped) {
  init(dlg, 9001);
  std::vector<std::string> seen;
  auto note = [&](DLGREC& d, int, int type) {
    std::string t;
    DLGGETCHAR(d, 1009, t);
    seen.push_back(std::to_string(type) + ":" + t.substr(0, t.find_last_not_of(' ') + 1));
  };
  DLGSETSUB(dlg, 1009, DlgCallback(note));
  DLGSETSUB(dlg, 1009, DlgCallback(note), DX_CHANGE);
  DLGSETINT(dlg, 1009, 2);
  DLGSETCHAR(dlg, 1009, "red", 1);
  DLGSETCHAR(dlg, 1009, "green", 2);
  dlgScript().dialog(9001).select(1009, 2).setText(1009, "blue").click(1);
  DLGMODAL(dlg);
  EXPECT_EQ(seen, (std::vector<std::string>{"-10:green", "-6:blue"}));
}

TEST_F(QtDialogs, TabChangeRunsCallbacksAroundHideAndShow) {
  init(dlg, 9020);
  DLGSETINT(dlg, 1300, 2);
  DLGSETCHAR(dlg, 1300, "One", 1);
  DLGSETCHAR(dlg, 1300, "Two", 2);
  DLGSETINT(dlg, 1300, 1, DX_SELECTED);
  std::vector<std::string> events;
  auto note = [&](DLGREC& d, int, int type) {
    int cur = 0;
    DLGGETINT(d, 1300, cur, DX_SELECTED);
    events.push_back(std::to_string(type) + " tab " + std::to_string(cur));
  };
  DLGSETSUB(dlg, 1300, DlgCallback(note), DX_SELCHANGING);
  DLGSETSUB(dlg, 1300, DlgCallback(note), DX_SELCHANGE);
  dlgScript().dialog(9020).tab(1300, 2).click(1);
  DLGMODAL(dlg);
  EXPECT_EQ(events, (std::vector<std::string>{"-20 tab 1", "-10 tab 2"}));
  int cur = 0;
  DLGGETINT(dlg, 1300, cur, DX_SELECTED);
  EXPECT_EQ(cur, 2);
}

TEST_F(QtDialogs, F1AsksTheHelpRoutineWithTheFocusedControl) {
  init(dlg, 9003);
  int helped = 0;
  DLGSETHELP(dlg, [&](DLGREC&, int id, int, int) { helped = id; });
  dlgScript().dialog(9003).key(DlgKey::F1).key(DlgKey::Esc);
  EXPECT_EQ(DLGMODAL(dlg), 2);
  EXPECT_EQ(helped, 1001) << "the edit, first tab stop, has the focus";
}

TEST_F(QtDialogs, EnterAndEscWithoutCancel) {
  init(dlg, 9004);
  dlgScript().dialog(9004).key(DlgKey::Esc).look([](DLGREC& d) { EXPECT_NE(d.window, 0u); }).key(DlgKey::Enter);
  EXPECT_EQ(DLGMODAL(dlg), 1100) << "Enter is the focused push button";
}

TEST_F(QtDialogs, CloseBoxAndEscWithoutCancel) {
  const auto closeBox = [](DLGREC& d) { dlgWidget(d.window)->close(); };
  const auto esc = [](DLGREC& d) {
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(dlgWidget(d.window), &e);
  };
  const struct {
    const char* name;
    int templateId;
    std::function<void(DLGREC&)> act;
    bool ends;
  } cases[] = {
      {"close box, two buttons", 9004, closeBox, true},
      {"Esc, two buttons", 9004, esc, false},
      {"Esc, one button", 9013, esc, true},
      {"close box, one button", 9013, closeBox, true},
      {"close box of a window without one", 9041, closeBox, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DLGREC d;
    init(d, c.templateId);
    bool open = false;
    dlgScript().dialog(c.templateId).look(c.act).look([&](DLGREC& r) {
      open = true;
      DLGSETRETURN(r, 33);
      DLGEXIT(r);
    });
    EXPECT_EQ(DLGMODAL(d), c.ends ? -1 : 33);
    EXPECT_EQ(open, !c.ends);
    DLGUNINIT(d);
  }
}

TEST_F(QtDialogs, ColourOnlyControls) {
  init(dlg, 9001);
  DLGSETINT(dlg, 1001, 0x0000FF, DX_BACKCOLOR);  // red background
  DLGSETINT(dlg, 1002, 0x00FF00, DX_TEXTCOLOR);
  dlgScript().dialog(9001).look([&](DLGREC& d) {
    QWidget* st = widget<QWidget>(d, 1001);
    const QImage img = st->grab().toImage();
    EXPECT_EQ(img.pixelColor(img.width() - 2, img.height() - 2), QColor(255, 0, 0));
    EXPECT_EQ(st->palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::WindowText));
    EXPECT_EQ(widget<QWidget>(d, 1002)->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    DLGSETINT(d, 1001, -1, DX_BACKCOLOR);
    st->repaint();
    const QImage back = st->grab().toImage();
    EXPECT_NE(back.pixelColor(back.width() - 2, back.height() - 2), QColor(255, 0, 0)) << "-1 restores the default";
  }).click(1);
  DLGMODAL(dlg);
}

TEST_F(QtDialogs, NestedScriptedDialogs) {
  DLGREC a, b;
  init(a, 9004);
  init(b, 9003);
  DLGSETSUB(a, 1100, DlgCallback([&](DLGREC& d, int, int) {
              EXPECT_EQ(DLGMODAL(b), 1);
              DLGSETCHAR(d, 1101, "Back");
            }));
  dlgScript().dialog(9004).click(1100).look([](DLGREC& d) {
    EXPECT_EQ(widget<QPushButton>(d, 1101)->text(), "Back");
  }).click(1101);
  dlgScript().dialog(9003).setText(1001, "inner").key(DlgKey::Enter);
  EXPECT_EQ(DLGMODAL(a), 1101);
  ASSERT_EQ(dlgScript().runs().size(), 2u);
  EXPECT_EQ(dlgScript().runs()[0].id, 9004);
  EXPECT_EQ(dlgScript().runs()[1].id, 9003);
  std::string s;
  DLGGETCHAR(b, 1001, s);
  EXPECT_EQ(s, dlgPad("inner"));
}

TEST_F(QtDialogs, UnexpectedDialogFailsWithoutHanging) {
  init(dlg, 9003);
  EXPECT_EQ(DLGMODAL(dlg), 1);
  ASSERT_EQ(dlgScript().failures().size(), 1u);
  EXPECT_EQ(dlgScript().failures().front(), "dialog 9003 opened without an answer");
  expectFailures(1);
}

TEST_F(QtDialogs, ModalFromAWorker) {
  init(dlg, 9003);
  dlgScript().dialog(9003).setText(1001, "worker").click(1);
  std::atomic<int> result{-99};
  std::thread worker([&] { result = DLGMODAL(dlg); });
  QElapsedTimer t;
  t.start();
  while (result == -99 && t.elapsed() < kMustHappenMs) QApplication::processEvents(QEventLoop::AllEvents, 20);
  worker.join();
  EXPECT_EQ(result, 1);
  std::string s;
  DLGGETCHAR(dlg, 1001, s);
  EXPECT_EQ(s, dlgPad("worker"));
}

TEST_F(QtDialogs, FrameCloseEndsOpenDialogsWithTwo) {
  init(dlg, 9004);
  dlgScript().dialog(9004).look([&](DLGREC&) { closeFrame(true); });
  EXPECT_EQ(DLGMODAL(dlg), 2);
  EXPECT_EQ(dlg.window, 0u);
  detail::restartRuntime();
}

TEST_F(QtDialogs, BadStyleShowsTheBoxThenStops) {
  // The stop itself ends the process: only the box and the text are checked here.
  auto& box = test::installStopRecorder();
  DlgPlatform p;
  p.exclamationBox = [](const std::string& text, const std::string& caption) {
    messageBox(caption, text, Buttons::Ok, Icon::Warning);
  };
  setDlgPlatform(p);
  DlgTemplate t;
  t.style = 0x80C80000u;
  t.items = {test::buttonItem(1003, 0xB)};
  test::registerBytes(9600, emitDlgTemplate(t));
  EXPECT_THROW(DLGINITWITHRESOURCEHANDLE(9600, test::kBytesModule, dlg), test::ProgramStopped);
  const auto boxes = testmode::records(testmode::kBox);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().caption, "Unsupported Dialog Control Style");
  EXPECT_EQ(boxes.back().text, "Invalid style BS_OWNERDRAW used for control 1003");
  EXPECT_EQ(box.count, 0) << "the recorder's box was replaced";
}

TEST_F(QtDialogs, DefaultPushButtonAndCentring) {
  init(dlg, 9003);
  dlgScript().dialog(9003).look([&](DLGREC& d) {
    QWidget* w = dlgWidget(d.window);
    const QRect o = frameWidget()->frameGeometry();
    const QRect r = w->frameGeometry();
    EXPECT_EQ(r.x(), (o.left() + o.left() + o.width() - r.width()) / 2);
    EXPECT_EQ(r.y(), (o.top() + o.top() + o.height() - r.height()) / 2);
  }).key(DlgKey::Enter);
  EXPECT_EQ(DLGMODAL(dlg), 1);
}

}  // namespace
}  // namespace vexa

#include <QListWidget>
#include <QPainter>
#include <QRadioButton>

namespace vexa {
namespace {

TEST_F(QtDialogs, RadioKindsOnScreen) {
  init(dlg, 9040);
  std::vector<int> clicked;
  for (int id : {1102, 1104}) {
    DLGSETSUB(dlg, id, DlgCallback([&](DLGREC&, int i, int) { clicked.push_back(i); }));
  }
  dlgScript().dialog(9040).click(1102).click(1104).look([](DLGREC& d) {
    EXPECT_FALSE(widget<QRadioButton>(d, 1101)->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, 1102)->isChecked()) << "an automatic one checks itself";
    EXPECT_TRUE(widget<QRadioButton>(d, 1104)->isChecked()) << "style 4 keeps its state";
  }).click(1);
  DLGMODAL(dlg);
  EXPECT_EQ(clicked, (std::vector<int>{1102, 1104}));
  bool a = true, b = false;
  DLGGETLOG(dlg, 1101, a);
  DLGGETLOG(dlg, 1102, b);
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
}

TEST_F(QtDialogs, SpinnerWritesItsBuddyAndWraps) {
  init(dlg, 9040);
  DLGSETINT(dlg, 1202, 5, DX_RANGEMAX);
  DLGSETINT(dlg, 1202, 1, DX_RANGEMIN);
  DLGSETINT(dlg, 1202, 4);
  std::vector<std::string> seen;
  DLGSETSUB(dlg, 1202, DlgCallback([&](DLGREC& d, int, int type) {
              int pos = 0;
              std::string t;
              DLGGETINT(d, 1202, pos);
              DLGGETCHAR(d, 1201, t);
              seen.push_back(std::to_string(type) + " " + std::to_string(pos) + " " + t.substr(0, 2));
            }));
  dlgScript().dialog(9040).look([](DLGREC& d) {
    auto* edit = widget<QLineEdit>(d, 1201);
    auto* spin = widget<QWidget>(d, 1202);
    EXPECT_EQ(edit->text(), "4");
    EXPECT_EQ(spin->geometry().right(), edit->geometry().right() + spin->width()) << "at the buddy's right";
  }).scroll(1202, 1).scroll(1202, 1).click(1);
  DLGMODAL(dlg);
  EXPECT_EQ(seen, (std::vector<std::string>{"-6 5 5 ", "-6 1 1 "}));
}

TEST_F(QtDialogs, SortedAndSilentLists) {
  init(dlg, 9040);
  for (const char* s : {"delta", "Alpha", "charlie", "Bravo"}) {
    DLGSETCHAR(dlg, 1301, s, DX_ADDSTRING);
    DLGSETCHAR(dlg, 1302, s, DX_ADDSTRING);
  }
  int notified = 0;
  DLGSETSUB(dlg, 1301, DlgCallback([&](DLGREC&, int, int) { ++notified; }));
  DLGSETSUB(dlg, 1302, DlgCallback([&](DLGREC&, int, int) { notified += 100; }));
  dlgScript().dialog(9040).look([](DLGREC& d) {
    auto* l = widget<QListWidget>(d, 1301);
    QStringList items;
    for (int i = 0; i < l->count(); ++i) items << l->item(i)->text();
    EXPECT_EQ(items, QStringList({"Alpha", "Bravo", "charlie", "delta"}));
  }).select(1301, 2).select(1302, 2).click(1);
  DLGMODAL(dlg);
  EXPECT_EQ(notified, 1) << "a list without LBS_NOTIFY tells nothing";
  int sel = 0;
  std::string text;
  DLGGETINT(dlg, 1301, sel, 1);
  DLGGETCHAR(dlg, 1301, text);
  EXPECT_EQ(sel, 2);
  EXPECT_EQ(text, dlgPad("Bravo")) << "read back in the shown order";
}

TEST_F(QtDialogs, OwnerDrawStaticPaints) {
  init(dlg, 9040);
  int calls = 0;
  DLGSETSUB(dlg, 1401, DlgDrawRoutine([&](DLGREC&, int id, DlgPaintContext& p) {
              EXPECT_EQ(id, 1401);
              ++calls;
              p.painter->fillRect(p.rect, QColor(0, 0, 255));
            }));
  dlgScript().dialog(9040).look([](DLGREC& d) {
    const QImage img = widget<QWidget>(d, 1401)->grab().toImage();
    EXPECT_EQ(img.pixelColor(img.width() / 2, img.height() / 2), QColor(0, 0, 255));
  }).click(1);
  DLGMODAL(dlg);
  EXPECT_GE(calls, 1);
}

TEST_F(QtDialogs, TabChildDialogsShowInTheDisplayArea) {
  init(dlg, 9020);
  DLGREC one, two;
  init(one, 9031);
  init(two, 9032);
  DLGSETINT(dlg, 1300, 2);
  DLGSETCHAR(dlg, 1300, "One", 1);
  DLGSETCHAR(dlg, 1300, "Two", 2);
  DLGSETINT(dlg, 1300, 9031, 1);
  DLGSETINT(dlg, 1300, 9032, 2);
  DLGSETSUB(dlg, 9020, DlgCallback([&](DLGREC& d, int, int type) {
              if (type != DX_INIT) return;
              const WindowHandle tab = dlgItemWindow(d, 1300);
              ASSERT_TRUE(DLGMODELESS(one, 0, tab));
              ASSERT_TRUE(DLGMODELESS(two, 0, tab));
              DLGSETINT(d, 1300, 1, DX_SELECTED);
            }));
  dlgScript().dialog(9020).look([&](DLGREC& d) {
    EXPECT_TRUE(dlgWidget(one.window)->isVisible());
    EXPECT_FALSE(dlgWidget(two.window)->isVisible());
    auto* tab = dynamic_cast<DlgTab*>(dlgWidget(dlgItemWindow(d, 1300)));
    EXPECT_EQ(dlgWidget(one.window)->geometry(), tab->displayArea());
  }).tab(1300, 2).look([&](DLGREC&) {
    EXPECT_FALSE(dlgWidget(one.window)->isVisible());
    EXPECT_TRUE(dlgWidget(two.window)->isVisible());
  }).click(1);
  DLGMODAL(dlg);
  EXPECT_EQ(one.window, 0u) << "the children went with their parent";
  EXPECT_EQ(two.window, 0u);
}

TEST_F(QtDialogs, ModelessDialogLifecycle) {
  init(dlg, 9050);
  std::vector<int> calls;
  DLGSETSUB(dlg, 9050, DlgCallback([&](DLGREC& d, int, int type) {
              calls.push_back(type);
              if (type == DX_INIT) dlgSetCaption(d, "Renamed");
            }));
  DLGSETSUB(dlg, 1602, DlgCallback([](DLGREC& d, int, int) { DLGEXIT(d); }));
  ASSERT_TRUE(DLGMODELESS(dlg));
  QPointer<QWidget> w = dlgWidget(dlg.window);
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "Renamed");
  dlgMoveWindow(dlg, 150, 160);
  EXPECT_EQ(dlgWindowRect(dlg).x, 150);
  auto* edit = widget<QLineEdit>(dlg, 1601);
  edit->setText("kept");
  widget<QPushButton>(dlg, 1602)->click();
  EXPECT_EQ(dlg.window, 0u);
  EXPECT_EQ(calls, (std::vector<int>{DX_INIT, DX_DESTROY}));
  std::string s;
  DLGGETCHAR(dlg, 1601, s);
  EXPECT_EQ(s, dlgPad("kept"));
  // Its activation may still be queued: it must not make the ended dialog active.
  QApplication::processEvents();
  EXPECT_FALSE(DLGISDLGMESSAGE(nullptr)) << "the ended dialog takes no keys";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull()) << "the window is gone";
}

// A caption may quote a file name holding what Qt would read as its "modified" mark.
TEST_F(QtDialogs, ACaptionShowsANameAsWritten) {
  init(dlg, 9050);
  ASSERT_TRUE(DLGMODELESS(dlg));
  QWidget* w = dlgWidget(dlg.window);
  ASSERT_TRUE(w && w->windowHandle());
  for (const std::string name : {"br[*]x.dat", "[*][*]", "[[*]*]", "a&b", "<b>x</b>"}) {
    SCOPED_TRACE(name);
    dlgSetCaption(dlg, name);
    EXPECT_EQ(w->windowHandle()->title().toStdString(), name) << "the caption shown";
    EXPECT_EQ(dlgBackend().text(dlg.window), name) << "the caption read back";
  }
  DLGEXIT(dlg);
}

}  // namespace
}  // namespace vexa

#include "platform/executor.h"
#include "platform/gui.h"

namespace vexa {
namespace {

TEST_F(QtDialogs, CallbackActsForTheCommandThatOpenedItsDialog) {
  init(dlg, 9004);
  std::atomic<bool> entered{false};
  std::atomic<int> result{-99};
  // A button that enters the command routines, as a "Fit" button does.
  DLGSETSUB(dlg, 1100, DlgCallback([&](DLGREC&, int, int) {
              CommandLock again;
              entered = commandGuardHeld();
            }));
  dlgScript().dialog(9004).click(1100).click(1101);
  ASSERT_TRUE(submitCommand(7, [&](int) {
    CommandLock lock;
    result = DLGMODAL(dlg);
  }));
  EXPECT_TRUE(waitOnGui([&] { return result != -99; }, kMustHappenMs));
  EXPECT_TRUE(entered);
  EXPECT_EQ(result, 1101);
  EXPECT_TRUE(waitExecutorIdle(kMustHappenMs));
}

}  // namespace
}  // namespace vexa

#include <QCheckBox>

namespace vexa {
namespace {

TEST_F(QtDialogs, ReadBackFromWidgets) {
  init(dlg, 9041);
  QPixmap pix(12, 12);
  pix.fill(Qt::green);
  const int image = dlgRegisterImage(pix);
  DLGSETINT(dlg, 1703, image, DX_IMAGE);
  DLGSETINT(dlg, 1701, 6);
  for (int k = 1; k <= 6; ++k) DLGSETCHAR(dlg, 1701, "item " + std::to_string(k), k);
  dlgScript()
      .dialog(9041)
      .look([](DLGREC& d) {
        auto* b = widget<QPushButton>(d, 1703);
        EXPECT_FALSE(b->icon().isNull()) << "the image reached the button";
        int slot = -5;
        EXPECT_TRUE(DLGGETINT(d, 1703, slot, DX_IMAGE));
        EXPECT_EQ(slot, 0) << "a button's image slot reads 0 after a flush";
        b->setIcon(QIcon());
        DLGSETCHAR(d, 1703, "Again");
        EXPECT_EQ(b->text(), "Again");
        EXPECT_TRUE(b->icon().isNull()) << "the image is sent once";
      })
      .look([image](DLGREC& d) {
        auto* label = widget<QLabel>(d, 1704);
        DLGSETINT(d, 1704, image, DX_IMAGE);
        EXPECT_FALSE(label->pixmap().isNull()) << "a static shows its image";
        DLGSETINT(d, 1704, 0, DX_IMAGE);
        EXPECT_TRUE(label->pixmap().isNull()) << "and is written again at every write";
        DLGSETCHAR(d, 1704, "Shown again");
        EXPECT_EQ(label->text(), "Shown again");
      })
      .select(1701, 2)
      .select(1701, 5)
      .look([](DLGREC& d) {
        std::vector<int> sel;
        for (int k = 1; k <= 6; ++k) {
          int v = -1;
          EXPECT_TRUE(DLGGETINT(d, 1701, v, k));
          sel.push_back(v);
        }
        EXPECT_EQ(sel, (std::vector<int>{2, 5, 0, 0, 0, 0}));
        std::string first;
        DLGGETCHAR(d, 1701, first);
        EXPECT_EQ(first, dlgPad("item 2"));
        widget<QCheckBox>(d, 1702)->setCheckState(Qt::PartiallyChecked);
        bool checked = false;
        EXPECT_TRUE(DLGGETLOG(d, 1702, checked));
        EXPECT_TRUE(checked) << "indeterminate reads as checked";
      })
      .click(1);
  EXPECT_EQ(DLGMODAL(dlg), 1);
}

TEST_F(QtDialogs, HiddenDialogKeepsVisibilityFlags) {
  init(dlg, 9041);
  EXPECT_FALSE(DLGISDLGMESSAGE(nullptr)) << "no modeless dialog is active";
  ASSERT_TRUE(DLGMODELESS(dlg, 0));
  QWidget* win = dlgWidget(dlg.window);
  ASSERT_TRUE(win);
  EXPECT_FALSE(win->isVisible());
  widget<QLabel>(dlg, 1704)->hide();
  bool vis = false;
  EXPECT_TRUE(DLGGETLOG(dlg, 1704, vis, DX_VISIBLE));
  EXPECT_TRUE(vis) << "not read while the dialog is hidden";
  win->show();
  EXPECT_TRUE(DLGGETLOG(dlg, 1704, vis, DX_VISIBLE));
  EXPECT_FALSE(vis) << "read once the dialog shows";
  DLGEXIT(dlg);
  EXPECT_EQ(dlg.window, 0u);
  EXPECT_FALSE(DLGISDLGMESSAGE(nullptr));
  QApplication::processEvents();

  // Released, built again and shown again.
  DLGUNINIT(dlg);
  init(dlg, 9041);
  dlgScript().dialog(9041).key(DlgKey::Enter);
  EXPECT_EQ(DLGMODAL(dlg), 1);
}

}  // namespace
}  // namespace vexa

#include "dialogs/resources.h"

namespace vexa {
namespace {

// Every template of the program, whoever added it, opens on screen with its
// caption and dialog-unit layout; the grabs are left in the build folder to look at.
TEST_F(QtDialogs, EveryProgramTemplateShows) {
  int shown = 0;
  for (const DlgResource& r : module0Resources()) {
    if (r.type != kResourceDialog) continue;
    SCOPED_TRACE(r.id);
    const auto t = parseDlgTemplate(std::span(r.data, r.size));
    ASSERT_TRUE(t);
    DLGREC d;
    ASSERT_TRUE(DLGINIT(r.id, d));
    dlgScript().dialog(r.id).look([&](DLGREC& dd) {
      auto* win = dynamic_cast<DlgWindow*>(dlgWidget(dd.window));
      ASSERT_TRUE(win);
      const DlgBaseUnits u = dlgBaseUnits(t->style & kDsSetFont ? t->pointSize : 8);
      EXPECT_EQ(win->windowTitle().toStdString(), t->caption);
      EXPECT_EQ(win->size(), QSize(u.x(t->cx), u.y(t->cy)));
      for (const auto& item : t->items) {
        // A spinner aligned to its buddy moves beside it.
        const bool moves = item.windowClass.text == "msctls_updown32";
        QWidget* c = nullptr;
        for (const auto& cw : win->controls()) {
          if (cw.id == item.id && (moves || cw.widget->pos() == QPoint(u.x(item.x), u.y(item.y)))) c = cw.widget;
        }
        EXPECT_TRUE(c) << "control " << item.id << " at its place";
      }
      test::savePicture(win->grab().toImage(), "template_" + std::to_string(r.id) + ".png");
      DLGEXIT(dd);
    });
    EXPECT_EQ(DLGMODAL(d), 1);
    ++shown;
  }
  EXPECT_GE(shown, 1);
}

}  // namespace
}  // namespace vexa

#include <QSlider>

namespace vexa {
namespace {

TEST_F(QtDialogs, FocusDoubleClickAndSliderNotifications) {
  init(dlg, 9001);
  std::vector<std::pair<int, int>> seen;
  auto note = [&](DLGREC&, int id, int type) { seen.emplace_back(id, type); };
  for (int index : {DX_GAINFOCUS, DX_LOSEFOCUS}) DLGSETSUB(dlg, 1006, DlgCallback(note), index);
  DLGSETSUB(dlg, 1008, DlgCallback(note), DX_DBLCLICK);
  DLGSETSUB(dlg, 1012, DlgCallback(note));
  DLGSETLOG(dlg, 1006, true, DX_VISIBLE);
  DLGSETINT(dlg, 1008, 2);
  DLGSETCHAR(dlg, 1008, "one", 1);
  DLGSETCHAR(dlg, 1008, "two", 2);
  DLGSETINT(dlg, 1012, 50);
  DLGSETINT(dlg, 1012, 20, DX_PAGESTEP);
  dlgScript()
      .dialog(9001)
      .look([](DLGREC& d) {
        widget<QLineEdit>(d, 1006)->setFocus();
        QApplication::processEvents();
        widget<QPushButton>(d, 2)->setFocus();
        QApplication::processEvents();
        auto* l = widget<QListWidget>(d, 1008);
        emit l->itemDoubleClicked(l->item(1));
      })
      .scroll(1012, 3)
      .look([](DLGREC& d) {
        int pos = 0;
        DLGGETINT(d, 1012, pos);
        EXPECT_EQ(pos, 70) << "a page down by the page step";
        EXPECT_EQ(widget<QSlider>(d, 1012)->value(), 70);
      })
      .click(1);
  EXPECT_EQ(DLGMODAL(dlg), 1);
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{
                      {1006, DX_GAINFOCUS}, {1006, DX_LOSEFOCUS}, {1008, DX_DBLCLICK}, {1012, DX_CHANGE}}));
}

}  // namespace
}  // namespace vexa

namespace vexa {
namespace {

TEST_F(QtDialogs, MessageBoxFromACallbackTakesItsOwnAnswer) {
  init(dlg, 9004);
  Button answered = Button::Ok;
  DLGSETSUB(dlg, 1100, DlgCallback([&](DLGREC& d, int, int) {
              answered = messageBox("Question", "Go on?", Buttons::OkCancel, Icon::Question);
              DLGSETCHAR(d, 1101, answered == Button::Cancel ? "Stopped" : "Going");
            }));
  testmode::pushAnswer(testmode::kMessageBox, Button::Cancel);
  dlgScript().dialog(9004).click(1100).look([](DLGREC& d) {
    EXPECT_EQ(widget<QPushButton>(d, 1101)->text(), "Stopped");
  }).click(1101);
  EXPECT_EQ(DLGMODAL(dlg), 1101);
  EXPECT_EQ(answered, Button::Cancel);
  const auto boxes = testmode::records(testmode::kBox);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().caption, "Question");
}

}  // namespace
}  // namespace vexa
