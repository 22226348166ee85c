#pragma once

// Dialogs of the input command on real widgets: fresh records, a shown frame, the Qt
// dialogs answered by the dialog script, a menu bar shaped like the program's.

#include <gtest/gtest.h>

#include <QWidget>

#include "common/records.h"
#include "dialogs/qt/dlg_window.h"
#include "dialogs/qt/qt_dialogs.h"
#include "dialogs/qt/script.h"
#include "input/input_hooks.h"
#include "input/zornik_state.h"
#include "platform/frame.h"
#include "platform/menus.h"
#include "platform/test_mode.h"
#include "tests/pictures.h"

namespace vexa::test {

class WidgetSession : public ::testing::Test {
 protected:
  void SetUp() override {
    resetRecords();
    resetZornikState();
    resetInputHooks();
    createFrame();
    showFrame();
    setFramePlacement(100, 100, 800, 600);
    testmode::enable();
    dlgScript().reset();
    installQtDialogs();
    resetMenus();
    for (int m = 1; m <= 13; ++m) {
      insertMenuItem(m, 0, MenuState::Enabled, "Menu", nullptr);
      for (int i = 1; i <= 14; ++i) appendMenuItem(m, MenuState::Enabled, "Item", nullptr);
    }
    insertMenuItem(14, 0, MenuState::Enabled, "Help", nullptr);
  }
  void TearDown() override {
    EXPECT_TRUE(dlgScript().failures().empty());
    setDlgBackend(nullptr);
  }
};

// Keeps what the dialog shows for a look by eye.
inline void keepPicture(DLGREC& d, const char* name) {
  if (QWidget* w = dlgWidget(d.window)) savePicture(w->grab().toImage(), name);
}

inline DlgWindow* dlgWindowOf(DLGREC& d) { return dynamic_cast<DlgWindow*>(dlgWidget(d.window)); }

}  // namespace vexa::test
