// "Input Format Selection" and a series set-up on real widgets, answered by the
// dialog script as a user would.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QWidget>
#include <cstdlib>

#include "common/records.h"
#include "dialogs/qt/dlg_window.h"
#include "dialogs/qt/qt_dialogs.h"
#include "dialogs/qt/script.h"
#include "input/input_hooks.h"
#include "input/zornik.h"
#include "input/zornik_state.h"
#include "platform/frame.h"
#include "platform/menus.h"
#include "platform/test_mode.h"
#include "tests/pictures.h"
#include "widget_session.h"

namespace vexa {
namespace {

using FormatDialogWidgets = test::WidgetSession;
using test::keepPicture;

TEST_F(FormatDialogWidgets, FormatListRecentFilesAndSeries) {
  Records& r = records();
  r.inputchoice.IFORM = 5;
  r.inputchoice.DATAFILE = "/data/spec-12.dat";
  r.history.HISTDATA(1) = "/data/spec-12.dat";
  r.history.HISTDATA(2) = "/data/lamp.csv";
  r.history.NHISTDATA = 2;
  dlgScript()
      .dialog(122)
      .look([](DLGREC& d) {
        auto* win = dynamic_cast<DlgWindow*>(dlgWidget(d.window));
        ASSERT_TRUE(win);
        EXPECT_EQ(win->windowTitle(), "Input Format Selection");
        auto* formats = dynamic_cast<QComboBox*>(win->control(1283));
        ASSERT_TRUE(formats);
        EXPECT_EQ(formats->count(), 14);
        EXPECT_EQ(formats->currentText(), "Free format (X, I, (dI))");
        keepPicture(d, "format-dialog.png");
      })
      .click(1130)
      .look([](DLGREC& d) {
        auto* win = dynamic_cast<DlgWindow*>(dlgWidget(d.window));
        EXPECT_FALSE(win->control(1502)->isEnabled());
        keepPicture(d, "format-dialog-series.png");
      })
      .click(1);
  dlgScript().dialog(130).look([](DLGREC& d) { keepPicture(d, "series-dialog.png"); }).setText(1112, "3").click(1);
  ZORNIK(4);
  EXPECT_EQ(r.inputchoice.DATAFILE, "/data/spec-3.dat");
  EXPECT_EQ(r.fileseries.FSMODE, 0);
}

}  // namespace
}  // namespace vexa
