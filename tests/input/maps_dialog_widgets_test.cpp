// "MAPS Input Format" and the Old BFS dialog on real widgets, reading generated files
// through the input command as a user would.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "input/maps_dialog.h"
#include "input/zornik.h"
#include "widget_session.h"

namespace vexa {
namespace {

std::string fixture(const std::string& name) { return std::string(VEXA_TEST_DATA) + "/maps/" + name; }

class MapsDialogWidgets : public test::WidgetSession {
 protected:
  void read(int IFORM, const std::string& file) {
    records().inputchoice.IFORM = IFORM;
    records().inputchoice.DATAFILE = file;
    ZORNIK(5);
  }
};

std::string labelText(DlgWindow* w, int id) {
  auto* l = dynamic_cast<QLabel*>(w->control(id));
  return l ? l->text().toStdString() : std::string("(no label)");
}

TEST_F(MapsDialogWidgets, ThreeExposuresReadAsTheSumAndEachExposure) {
  dlgScript()
      .dialog(kMapsThreeOptions)
      .look([](DLGREC& d) {
        DlgWindow* w = test::dlgWindowOf(d);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), "MAPS Input Format");
        EXPECT_EQ(labelText(w, 1123), "Exposure Mode: expoBiasSub   Number of Cycles:  3  Exposure Time: 2 min");
        EXPECT_EQ(labelText(w, 1127), "***** NOTE MMP MODE IS OFF *****");
        EXPECT_TRUE(w->control(1127)->isEnabled());
        EXPECT_FALSE(w->control(1122)->isEnabled()) << "TEXT(2) EMPTY";
        auto* sum = dynamic_cast<QCheckBox*>(w->control(1134));
        ASSERT_TRUE(sum);
        EXPECT_TRUE(sum->isChecked());
        test::keepPicture(d, "maps-three-options.png");
      })
      .click(1132)
      .look([](DLGREC& d) {
        DlgWindow* w = test::dlgWindowOf(d);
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
        DlgWindow* w = test::dlgWindowOf(d);
        ASSERT_TRUE(w);
        EXPECT_EQ(labelText(w, 1128), "Foil Position in mm:    3.7000  Spectrometer Position in Å:   500.500");
        EXPECT_EQ(w->control(1134), nullptr) << "no read options";
        test::keepPicture(d, "maps-no-options.png");
      })
      .click(1);
  read(8, fixture("one.mps"));
  EXPECT_EQ(records().dataset.NDATA, 5);
}

TEST_F(MapsDialogWidgets, OldBfsPaoFileEndToEnd) {
  dlgScript()
      .dialog(134)
      .look([](DLGREC& d) {
        DlgWindow* w = test::dlgWindowOf(d);
        ASSERT_TRUE(w);
        EXPECT_EQ(labelText(w, 1121), "PAO title in columns 2-61");
        EXPECT_EQ(labelText(w, 1122), "Number of Data Points:       3");
        test::keepPicture(d, "old-bfs-pao.png");
      })
      .click(3);
  read(3, fixture("bfs_pao.dat"));
  EXPECT_EQ(records().dataset.NDATA, 3);
  EXPECT_EQ(records().dataset.XDATA.v, (std::vector<double>{200, 201, 202}));
  EXPECT_EQ(records().dataset.IDATA.v, (std::vector<double>{8, 6, 4}));
}

}  // namespace
}  // namespace vexa
