#include "fit/output_format.h"

#include <cmath>

#include "dialogs/dialog_layer.h"
#include "fit_fixture.h"

// "Output Formats" answered on the offscreen dialogs.

namespace vexa::test {
namespace {

class OutputFormatTest : public FitTest {
 protected:
  // What the dialog shows when it opens, as "position|intensity".
  std::vector<std::string> shown;

  DlgAnswer& answer() {
    return dlgScript().dialog(286).look([this](DLGREC& d) {
      std::string p, i;
      DLGGETCHAR(d, 1518, p);
      DLGGETCHAR(d, 1519, i);
      p.erase(p.find_last_not_of(' ') + 1);
      i.erase(i.find_last_not_of(' ') + 1);
      shown.push_back(p + "|" + i);
    });
  }
  void type(const std::string& pos, const std::string& in) {
    answer().setText(1518, pos).setText(1519, in).click(1);
  }
  void cancel() { answer().click(2); }
};

TEST_F(OutputFormatTest, SmallPlotEditsAndStoresTheSmallClassFormat) {
  records().plotscale.YHIGH = 5.0;
  type("F12.4", "F10.2");
  OUTFORMAT_dialog();
  EXPECT_EQ(shown, std::vector<std::string>{"F12.4|F10.6"});
  EXPECT_EQ(records().outformats.OUTFMTF, "(F12.4,F10.2)");
  EXPECT_EQ(records().outformats.OUTFMT, "(F12.4,I8)");
  EXPECT_FALSE(records().outformats.INTFMTI);
  EXPECT_TRUE(boxes().empty());
  EXPECT_FALSE(records().menustate.MENUSBUSY.load());
  EXPECT_TRUE(called("GRAYMENUS") && called("ENABLEMENUS"));
}

TEST_F(OutputFormatTest, ClassOfThePlotMaximum) {
  const struct {
    const char* name;
    double top;
    bool log;
    std::string OUTFORMATS::*field;
  } cases[] = {
      {"9.9 in single precision is small", static_cast<double>(9.9f), false, &OUTFORMATS::OUTFMTF},
      {"9.95 is middle", 9.95, false, &OUTFORMATS::OUTFMT},
      {"1e7 is middle", 1e7, false, &OUTFORMATS::OUTFMT},
      {"above 1e7 is extreme", 2e7, false, &OUTFORMATS::OUTFMTE},
      {"ln 1000 on a log plot is middle", std::log(1000.0), true, &OUTFORMATS::OUTFMT},
  };
  for (const auto& c : cases) {
    records().plotscale.YHIGH = c.top;
    records().plotscale.LOGPLOT = c.log;
    EXPECT_EQ(&classFormat(outputFormatSmallBound()), &(records().outformats.*c.field)) << c.name;
  }
  records().plotscale.YHIGH = std::log(1000.0);
  records().plotscale.LOGPLOT = true;
  type("F10.3", "I9");
  OUTFORMAT_dialog();
  EXPECT_EQ(records().outformats.OUTFMT, "(F10.3,I9)");
  EXPECT_TRUE(records().outformats.INTFMTI);
}

TEST_F(OutputFormatTest, RefusedEntriesShowTheirMessageAndTheStoredFormatAgain) {
  const struct {
    const char* name;
    const char* pos;
    const char* in;
    const char* box;
  } cases[] = {
      {"integer position", "I10", "I8", "Input Error|Position format must be real (F or E)"},
      {"no full stop", "F12", "I8", "Input Error|Position format must contain a \".\""},
      {"empty position", "", "I8", "Read Error|Position format must be specified"},
      {"one character", "F12.4", "8", "Read Error|Intensity format must be specified"},
      {"real without full stop", "F12.4", "F10", "Input Error|Real format intensity must contain a \".\""},
      {"blank and 8", "F12.4", " 8", "Input Error|Real format intensity must contain a \".\""},
  };
  for (const auto& c : cases) {
    testmode::reset();
    shown.clear();
    type(c.pos, c.in);
    cancel();
    OUTFORMAT_dialog();
    EXPECT_EQ(boxes(), std::vector<std::string>{c.box}) << c.name;
    EXPECT_EQ(shown, (std::vector<std::string>{"F12.4|I8", "F12.4|I8"})) << c.name;
    EXPECT_EQ(records().outformats.OUTFMT, "(F12.4,I8)") << c.name;
  }
}

TEST_F(OutputFormatTest, IntegerDescriptorAfterBlanks) {
  records().outformats.INTFMTI = false;
  type("F12.4", "  i8");
  OUTFORMAT_dialog();
  EXPECT_TRUE(records().outformats.INTFMTI);
  EXPECT_EQ(records().outformats.OUTFMT, "(F12.4,i8)");
}

TEST_F(OutputFormatTest, TooWideOutputIsAFormatErrorShowingTheEntriesAgain) {
  type("F15.6", "F10.3");
  cancel();
  OUTFORMAT_dialog();
  EXPECT_EQ(boxes(), std::vector<std::string>{
                         "Format Error|Output of peak position and intensity exceeds 22 characters "
                         "using the current format:\r(F15.6,F10.3)\rOr something else is wrong"});
  EXPECT_EQ(shown, (std::vector<std::string>{"F12.4|I8", "F15.6|F10.3"}));
  EXPECT_EQ(records().outformats.OUTFMT, "(F12.4,I8)");
}

TEST_F(OutputFormatTest, AFormatLongerThanItsRecordIsRefusedNotCut) {
  type("0P,0PF8.3", "0P,1PE9.2");  // 21 characters, 17 of output
  cancel();
  OUTFORMAT_dialog();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].substr(0, 13), "Format Error|");
  EXPECT_EQ(shown.back(), "0P|0PF8.3,0P,1PE9.2");  // the rejected format, split again
  EXPECT_EQ(records().outformats.OUTFMT, "(F12.4,I8)");
  type("0P,0PF8.3", "0P,E10.3");  // 20 characters fit
  OUTFORMAT_dialog();
  EXPECT_EQ(records().outformats.OUTFMT, "(0P,0PF8.3,0P,E10.3)");
}

TEST_F(OutputFormatTest, AScaleFactorSplitsAtItsComma) {
  records().outformats.OUTFMT = "(1P,E13.5,I8)";
  cancel();
  OUTFORMAT_dialog();
  EXPECT_EQ(shown, std::vector<std::string>{"1P|E13.5,I8"});
  EXPECT_EQ(splitFormat("(F12.4)").intensity, "I8");
  EXPECT_EQ(splitFormat("F12").position, "F12.4");
}

TEST_F(OutputFormatTest, HelpListsItsItemsAndClosesBackToTheStoredFormat) {
  for (int smallFont : {0, 1}) {
    records().winmetrics.SMALLFONT = smallFont;
    shown.clear();
    std::vector<std::string> items;
    answer().setText(1518, "F9.1").click(1488);
    dlgScript().dialog(smallFont == 1 ? 274 : 275).look([&](DLGREC& d) {
      int n = 0;
      DLGGETINT(d, 1311, n, DX_NITEMS);
      for (int k = 1; k <= n; ++k) {
        std::string s;
        DLGGETCHAR(d, 1311, s, k);
        items.push_back(s);
      }
    }).click(1309);
    cancel();
    OUTFORMAT_dialog();
    EXPECT_EQ(shown, (std::vector<std::string>{"F12.4|I8", "F12.4|I8"}));
    ASSERT_EQ(items.size(), 21u);
    EXPECT_EQ(items[0].substr(0, 76),
              "Vexa writes peak position and intensity/area on a single line on the screen ");
    EXPECT_EQ(items[19].substr(0, 41), "Use 1PE11.3 if ymax < 10^(-4) or > 10^7. ");
    EXPECT_EQ(items[20].find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(dlgScript().runs()[1].caption, "Help: Output Format");
    dlgScript().reset();
  }
}

}  // namespace
}  // namespace vexa::test
