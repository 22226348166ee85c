// "MAPS Input Format" and the Old BFS dialog on real widgets, reading generated files
// through the input command as a user would.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "common/records.h"
#include "dialogs/qt/dlg_window.h"
#include "dialogs/qt/qt_dialogs.h"
#include "dialogs/qt/script.h"
#include "input/input_hooks.h"
#include "input/maps_dialog.h"
#include "input/zornik.h"
#include "input/zornik_state.h"
#include "platform/frame.h"
#include "platform/menus.h"
#include "platform/test_mode.h"
#include "tests/pictures.h"

namespace vexa {
namespace {

std::string fixture(const std::string& name) { return std::string(VEXA_TEST_DATA) + "/maps/" + name; }

class MapsDialogWidgets : public ::testing::Test {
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
  void read(int IFORM, const std::string& file) {
    records().inputchoice.IFORM = IFORM;
    records().inputchoice.DATAFILE = file;
    ZORNIK(5);
  }
};

DlgWindow* windowOf(DLGREC& d) { return dynamic_cast<DlgWindow*>(dlgWidget(d.window)); }

std::string labelText(DlgWindow* w, int id) {
  auto* l = dynamic_cast<QLabel*>(w->control(id));
  return l ? l->text().toLatin1().toStdString() : std::string("(no label)");
}

void keepPicture(DLGREC& d, const char* name) {
  if (QWidget* w = dlgWidget(d.window)) test::savePicture(w->grab().toImage(), name);
}

TEST_F(MapsDialogWidgets, ThreeExposuresReadAsTheSumAndEachExposure) {
  dlgScript()
      .dialog(kMapsThreeOptions)
      .look([](DLGREC& d) {
        DlgWindow* w = windowOf(d);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), "MAPS Input Format");
        EXPECT_EQ(labelText(w, 1123), "Exposure Mode: expoBiasSub   Number of Cycles:  3  Exposure Time: 2 min");
        EXPECT_EQ(labelText(w, 1127), "***** NOTE MMP MODE IS OFF *****");
        EXPECT_TRUE(w->control(1127)->isEnabled());
        EXPECT_FALSE(w->control(1122)->isEnabled()) << "TEXT(2) EMPTY";
        auto* sum = dynamic_cast<QCheckBox*>(w->control(1134));
        ASSERT_TRUE(sum);
        EXPECT_TRUE(sum->isChecked());
        keepPicture(d, "maps-three-options.png");
      })
      .click(1132)
      .look([](DLGREC& d) {
        DlgWindow* w = windowOf(d);
        EXPECT_FALSE(dynamic_cast<QCheckBox*>(w->control(1134))->isChecked());
        EXPECT_TRUE(dynamic_cast<QCheckBox*>(w->control(1132))->isChecked());
      })
      .click(1);
  read(8, fixture("three.mps"));
  EXPECT_EQ(records().setstate.NSETS, 4);
  EXPECT_EQ(records().dataset.IDATA.v, (std::vector<double>{1, 10, 6, 7, 6}));
}

TEST_F(MapsDialogWidgets, OneExposureShowsThePositionsAndNoOptions) {
  dlgScript()
      .dialog(kMapsNoOptions)
      .look([](DLGREC& d) {
        DlgWindow* w = windowOf(d);
        ASSERT_TRUE(w);
        EXPECT_EQ(labelText(w, 1128), "Foil Position in mm:    3.7000  Spectrometer Position in \xC5:   500.500");
        EXPECT_EQ(w->control(1134), nullptr) << "no read options";
        keepPicture(d, "maps-no-options.png");
      })
      .click(1);
  read(8, fixture("one.mps"));
  EXPECT_EQ(records().dataset.NDATA, 5);
}

TEST_F(MapsDialogWidgets, OldBfsPaoFileEndToEnd) {
  dlgScript()
      .dialog(134)
      .look([](DLGREC& d) {
        DlgWindow* w = windowOf(d);
        ASSERT_TRUE(w);
        EXPECT_EQ(labelText(w, 1121), "PAO title in columns 2-61");
        EXPECT_EQ(labelText(w, 1122), "Number of Data Points:       3");
        keepPicture(d, "old-bfs-pao.png");
      })
      .click(3);
  read(3, fixture("bfs_pao.dat"));
  EXPECT_EQ(records().dataset.NDATA, 3);
  EXPECT_EQ(records().dataset.XDATA.v, (std::vector<double>{200, 201, 202}));
  EXPECT_EQ(records().dataset.IDATA.v, (std::vector<double>{8, 6, 4}));
}

}  // namespace
}  // namespace vexa
