// "Input Format Selection" and "Consecutively Numbered Files" with a user on the
// in-memory window side.

#include "session_fixture.h"

#include "input/format_dialog.h"

namespace vexa::test {
namespace {

class FormatDialog : public Session {
 protected:
  void SetUp() override {
    Session::SetUp();
    records().inputchoice.IFORM = 5;
  }
  void recent(std::initializer_list<std::string> names) {
    int k = 0;
    for (const auto& n : names) records().history.HISTDATA(++k) = n;
    records().history.NHISTDATA = k;
  }
};

TEST_F(FormatDialog, WithoutRecentFilesTheOpenDialogBoxStartsChecked) {
  fake.answer(122, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.window(d.window).text, "Input Format Selection");
    EXPECT_EQ(f.control(d, 1142).check, 1);
    EXPECT_TRUE(f.control(d, 1502).items.empty());
    EXPECT_EQ(f.control(d, 1502).text, "");
    EXPECT_EQ(f.control(d, 1283).items.size(), 14u);
    EXPECT_EQ(f.control(d, 1283).current, 0) << "Free format (X, I, (dI))";
    f.click(d, 1);
  });
  ZORNIK(4);
  EXPECT_EQ(records().inputchoice.DATAFILE, "");
  EXPECT_EQ(records().inputchoice.IFORM, 5);
  EXPECT_FALSE(records().setstate.MULTISET);
}

TEST_F(FormatDialog, ChosenFormatAndRecentFileAreTheNextInput) {
  recent({"/d/a.csv", "/d/b.dat"});
  records().inputchoice.DATAFILE = "/d/a.csv";
  records().inputchoice.IFORM = 14;
  fake.answer(122, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1142).check, 0);
    EXPECT_EQ(f.control(d, 1502).items, (std::vector<std::string>{"/d/a.csv", "/d/b.dat"}));
    EXPECT_EQ(f.control(d, 1283).current, 1) << "General Column (.csv)";
    f.chooseItem(d, 1283, 2);  // "Free format only I"
    f.typeText(d, 1502, "/d/b.dat");
    f.click(d, 1);
  });
  ZORNIK(4);
  EXPECT_EQ(records().inputchoice.IFORM, 7);
  EXPECT_EQ(records().inputchoice.DATAFILE, "/d/b.dat");
  EXPECT_EQ(zornikState().PREVDATAFILE, "/d/b.dat");
}

// The file box shows DATAFILE only beside a list of recent files.
TEST_F(FormatDialog, FileTextIsDataFileOnlyWithRecentFiles) {
  const struct {
    const char* name;
    bool withRecent;
    const char* text;
  } cases[] = {
      {"no recent files", false, ""},
      {"recent files", true, "/d/a.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    records().history.NHISTDATA = 0;
    if (c.withRecent) recent({"/d/b.dat"});
    records().inputchoice.DATAFILE = "/d/a.csv";
    std::string shown = "unset";
    fake.answer(122, [&](FakeDlgBackend& f, DLGREC& d) {
      shown = f.control(d, 1502).text;
      EXPECT_EQ(f.control(d, 1142).check, 0);
      f.click(d, 1);
    });
    ZORNIK(4);
    EXPECT_EQ(shown, c.text);
  }
}

TEST_F(FormatDialog, NumberOfSetsAndSeriesExcludeEachOther) {
  fake.answer(122, [](FakeDlgBackend& f, DLGREC& d) {
    f.typeText(d, 1151, "3");
    EXPECT_FALSE(f.control(d, 1120).enabled);
    EXPECT_FALSE(f.control(d, 1130).enabled);
    f.typeText(d, 1151, "0");
    EXPECT_TRUE(f.control(d, 1130).enabled);
    f.typeText(d, 1151, "x");
    EXPECT_TRUE(f.control(d, 1130).enabled) << "an unreadable number changes nothing";
    f.typeText(d, 1151, "");
    f.click(d, 1130);
    for (int id : {1121, 1150, 1151, 1141, 1502, 1142}) EXPECT_FALSE(f.control(d, id).enabled) << id;
    f.click(d, 1130);
    for (int id : {1121, 1150, 1151, 1141, 1502, 1142}) EXPECT_TRUE(f.control(d, id).enabled) << id;
    f.typeText(d, 1151, "3");
    f.click(d, 1);
  });
  ZORNIK(4);
  EXPECT_TRUE(records().setstate.MULTISET);
  EXPECT_EQ(records().setstate.NSETS, 3);
  EXPECT_EQ(records().setstate.ISET, 1);
}

TEST_F(FormatDialog, MoreSetsThanTheTablesHoldAreRefused) {
  fake.answer(122, [](FakeDlgBackend& f, DLGREC& d) {
    f.typeText(d, 1151, "151");
    f.click(d, 1);
  });
  fake.answer(122, [](FakeDlgBackend& f, DLGREC& d) {
    f.typeText(d, 1151, "150");
    f.click(d, 1);
  });
  ZORNIK(4);
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Multiple Data Input");
  EXPECT_EQ(shown[0].text, "Sorry, at most 150 data sets can be read together!");
  EXPECT_EQ(records().setstate.NSETS, 150);
  EXPECT_TRUE(fake.unanswered.empty());
}

TEST_F(FormatDialog, StopWritesTheHistoryAndStops) {
  recent({"/d/a.dat"});
  int stops = 0;
  inputHooks().stop = [&] { ++stops; };
  fake.answer(122, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1153); });
  EXPECT_THROW(ZORNIK(4), ProgramStop);
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(fs::exists(dir / "Vexa.hist"));
}

TEST_F(FormatDialog, SeriesSetUpBuildsTheFirstNameAndTheMenus) {
  recent({"/data/spec-12.dat"});
  records().inputchoice.DATAFILE = "/data/spec-12.dat";
  fake.answer(122, [](FakeDlgBackend& f, DLGREC& d) {
    f.click(d, 1130);
    f.click(d, 1);
  });
  fake.answer(130, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.window(d.window).text, "Consecutively Numbered Files");
    EXPECT_EQ(f.control(d, 1506).text, "/data/spec");
    EXPECT_EQ(f.control(d, 1112).text, "1");
    EXPECT_EQ(f.control(d, 1158).text, "dat");
    EXPECT_EQ(f.control(d, 1252).text, "1");
    f.typeText(d, 1112, "7");
    f.typeText(d, 1252, "2");
    f.click(d, 1);
  });
  ZORNIK(4);
  const Records& r = records();
  EXPECT_EQ(r.inputchoice.DATAFILE, "/data/spec-7.dat");
  EXPECT_EQ(r.fileseries.FSMODE, 0);
  EXPECT_EQ(r.fileseries.FSINCR, 2);
  EXPECT_EQ(menuText(1, 15), "Get &Next Input File");
  EXPECT_EQ(menuText(1, 16), "Get Previo&us Input File");
  EXPECT_EQ(menuState(1, 17), MenuState::Grayed);
  EXPECT_EQ(menuText(14, 0), "Next");
  EXPECT_EQ(menuText(15, 0), "Help");
  EXPECT_EQ(menuState(3, 14), MenuState::Grayed);
  EXPECT_TRUE(r.cmdword.NEXTMENU);
}

TEST_F(FormatDialog, SeriesCancelGoesBackAndABadNumberAsksAgain) {
  recent({"/d/x.dat"});
  records().inputchoice.DATAFILE = "/d/x.dat";
  auto series = [](FakeDlgBackend& f, DLGREC& d) {
    f.click(d, 1130);
    f.click(d, 1);
  };
  fake.answer(122, series);
  fake.answer(130, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 2); });
  fake.answer(122, series);
  fake.answer(130, [](FakeDlgBackend& f, DLGREC& d) {
    f.typeText(d, 1112, "abc");
    f.click(d, 1);
  });
  fake.answer(130, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1112).text, "1") << "shown again with its start values";
    f.click(d, 1);
  });
  ZORNIK(4);
  EXPECT_TRUE(fake.unanswered.empty());
  EXPECT_EQ(records().inputchoice.DATAFILE, "/d/x-1.dat");
}

TEST_F(FormatDialog, MapsSeriesOffersLeadingZeros) {
  records().inputchoice.IFORM = 8;
  recent({"/m/spec-3.mps"});
  records().inputchoice.DATAFILE = "/m/spec-3.mps";
  fake.answer(122, [](FakeDlgBackend& f, DLGREC& d) {
    f.click(d, 1130);
    f.click(d, 1);
  });
  fake.answer(165, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1121).text, "CORENAME-NUMBER.EXT");
    EXPECT_EQ(f.control(d, 1158).text, "mps");
    f.typeText(d, 1112, "12");
    f.click(d, 1255);
    f.click(d, 1);
  });
  ZORNIK(4);
  EXPECT_EQ(records().inputchoice.DATAFILE, "/m/spec-012.mps");
  EXPECT_TRUE(records().fileseries.FSZEROS);
}

TEST(SeriesNames, CoreNameLooksInTheFileNameOnly) {
  const struct {
    const char* file;
    const char* core;
  } cases[] = {
      {"/data/spec-12.dat", "/data/spec"},
      {"/data/spec12.dat", "/data/spec12"},
      {"/d/run-3/x12.dat", "/d/run-3/x12"},
      {"/d/v1.2/a-4", "/d/v1.2/a"},
      {"plain", "plain"},
      {"a-b-c.tar.gz", "a-b"},
  };
  for (const auto& c : cases) EXPECT_EQ(seriesCoreName(c.file), c.core) << c.file;
}

}  // namespace
}  // namespace vexa::test
