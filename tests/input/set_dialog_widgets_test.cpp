// "Multiple Input Data" and "Offset" on real widgets, answered by the dialog script as
// a user would. The dialogs are kept as pictures in the build tree.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <cstdlib>

#include "common/records.h"
#include "dialogs/qt/dlg_window.h"
#include "dialogs/qt/qt_dialogs.h"
#include "dialogs/qt/script.h"
#include "input/set_arithmetic.h"
#include "input/set_commands.h"
#include "input/set_store.h"
#include "platform/frame.h"
#include "platform/test_mode.h"
#include "tests/pictures.h"
#include "widget_session.h"

namespace vexa {
namespace {

using SetDialogWidgets = test::WidgetSession;
using test::keepPicture;

DlgWindow* window(DLGREC& d) { return dynamic_cast<DlgWindow*>(dlgWidget(d.window)); }

TEST_F(SetDialogWidgets, NextSetOffersTheNewestFileAndThePreviousFormat) {
  Records& r = records();
  r.setstate.ISET = 2;
  r.setstate.NSETS = 3;
  r.inputchoice.IFORM = 2;  // JET data
  r.history.HISTDATA(1) = "/data/run12.zor";
  r.history.HISTDATA(2) = "/data/shot.jet";
  r.history.NHISTDATA = 2;
  dlgScript()
      .dialog(900)
      .look([](DLGREC& d) {
        DlgWindow* win = window(d);
        ASSERT_TRUE(win);
        EXPECT_EQ(win->windowTitle(), "Multiple Input Data");
        auto* formats = dynamic_cast<QComboBox*>(win->control(1283));
        ASSERT_TRUE(formats);
        EXPECT_EQ(formats->currentText(), "JET data");
        auto* files = dynamic_cast<QComboBox*>(win->control(1502));
        ASSERT_TRUE(files);
        EXPECT_EQ(files->count(), 2);
        EXPECT_EQ(files->currentText(), "/data/run12.zor");
        keepPicture(d, "multiple-input.png");
      })
      .select(1283, 14)  // "Gremlin"
      .click(1);
  const NextSetChoice c = askNextSet(r);
  EXPECT_EQ(c.DATAFILE, "/data/run12.zor");
  EXPECT_EQ(c.IFORM, 12);
}

TEST_F(SetDialogWidgets, OffsetBoxesStayConsistent) {
  Records& r = records();
  r.setstate.MULTISET = true;
  r.setstate.SETOFFSET = 0.5;
  int redraws = 0;
  SetCommandHooks h;
  h.ZORHIS = [&] { ++redraws; };
  dlgScript()
      .dialog(904)
      .look([](DLGREC& d) {
        DlgWindow* win = window(d);
        ASSERT_TRUE(win);
        EXPECT_EQ(dynamic_cast<QLineEdit*>(win->control(1232))->text(), "0.5000");
        keepPicture(d, "offset.png");
      })
      .click(1230)  // "No Separation (0)"
      .look([](DLGREC& d) {
        EXPECT_TRUE(dynamic_cast<QLineEdit*>(window(d)->control(1232))->text().trimmed().isEmpty());
      })
      .click(1233);  // "Exit"
  setOffset(r, offsetDialog(), h);
  EXPECT_EQ(r.setstate.SETOFFSET, 0.0);
  EXPECT_EQ(redraws, 1);
}

TEST_F(SetDialogWidgets, ShiftDialogWithThreeSets) {
  Records& r = records();
  r.setstate.MULTISET = true;
  r.setstate.NSETS = 3;
  r.setstate.NPTS1 = 4;
  r.dataset.NDATA = 4;
  r.dataset.IDATA.v = {1, 2, 3, 4};
  r.dataset.WDATA.v = {1, 1, 1, 1};
  r.setdata.SETI.allocate(3, 4, 5.0);
  r.setdata.SETW.allocate(3, 4, 1.0);
  int zorlim = 0;
  SetCommandHooks h;
  h.ZORLIM = [&] { ++zorlim; };
  dlgScript()
      .dialog(901)
      .look([](DLGREC& d) {
        DlgWindow* win = window(d);
        ASSERT_TRUE(win);
        EXPECT_TRUE(win->control(1213)->isEnabled());
        EXPECT_FALSE(win->control(1214)->isEnabled());
        EXPECT_EQ(dynamic_cast<QLineEdit*>(win->control(1211))->text(), "0");
        keepPicture(d, "shift.png");
      })
      .setText(1213, "1")
      .click(1);
  shiftSetIndex(r, shiftDialog(), h);
  EXPECT_EQ(r.setdata.SETI(3, 1), 0.0);
  EXPECT_EQ(r.setdata.SETI(2, 1), 5.0);
  EXPECT_EQ(zorlim, 1);
}

}  // namespace
}  // namespace vexa
