// The read options of "MAPS Input Format" as a user clicks and types in them.

#include "input/maps_dialog.h"
#include "session_fixture.h"

namespace vexa::test {
namespace {


using MapsDialog = Session;

struct State {
  int sumAndAll, all, sum;
  std::string number;
  bool operator==(const State&) const = default;
};

std::ostream& operator<<(std::ostream& o, const State& s) {
  return o << s.sumAndAll << s.all << s.sum << " '" << s.number << "'";
}

TEST_F(MapsDialog, ThreeOptionsActAsOneChoice) {
  using Act = std::function<void(FakeDlgBackend&, DLGREC&)>;
  const struct {
    const char* what;
    Act act;
    State after;
  } cases[] = {
      {"as shown", [](FakeDlgBackend&, DLGREC&) {}, {0, 0, 1, ""}},
      {"click sum and all",
       [](FakeDlgBackend& f, DLGREC& d) { f.click(d, kMapsSumAndAll); }, {1, 0, 0, ""}},
      {"type, then click all",
       [](FakeDlgBackend& f, DLGREC& d) {
         f.typeText(d, kMapsNumber, "3");
         f.click(d, kMapsAllExposures);
       },
       {0, 1, 0, ""}},
      {"typing unchecks all three",
       [](FakeDlgBackend& f, DLGREC& d) {
         f.click(d, kMapsSumAndAll);
         f.typeText(d, kMapsNumber, "2");
       },
       {0, 0, 0, "2"}},
      {"a click that unchecks itself still clears the rest",
       [](FakeDlgBackend& f, DLGREC& d) {
         f.typeText(d, kMapsNumber, "2");
         f.click(d, kMapsSum);
         f.click(d, kMapsSum);
       },
       {0, 0, 0, ""}},
  };
  for (const auto& c : cases) {
    fake.answer(kMapsThreeOptions, [&](FakeDlgBackend& f, DLGREC& d) {
      c.act(f, d);
      f.click(d, 1);
    });
    MapsDialogShown s;
    s.templateId = kMapsThreeOptions;
    const MapsDialogAnswer a = mapsInputDialog(s);
    EXPECT_EQ(a.button, 1) << c.what;
    EXPECT_EQ((State{a.sumAndAll, a.allExposures, a.sum, a.number}), c.after) << c.what;
  }
}

TEST_F(MapsDialog, TwoOptionsSumAgainstTheNumber) {
  const struct {
    const char* what;
    std::function<void(FakeDlgBackend&, DLGREC&)> act;
    bool sum;
    std::string number;
  } cases[] = {
      {"typing unchecks the sum", [](FakeDlgBackend& f, DLGREC& d) { f.typeText(d, kMapsNumber, "4"); }, false, "4"},
      {"a click on the sum blanks the number",
       [](FakeDlgBackend& f, DLGREC& d) {
         f.typeText(d, kMapsNumber, "4");
         f.click(d, kMapsSum);
       },
       true, ""},
  };
  for (const auto& c : cases) {
    fake.answer(kMapsTwoOptions, [&](FakeDlgBackend& f, DLGREC& d) {
      c.act(f, d);
      f.click(d, 1);
    });
    MapsDialogShown s;
    s.templateId = kMapsTwoOptions;
    const MapsDialogAnswer a = mapsInputDialog(s);
    EXPECT_EQ(a.sum, c.sum) << c.what;
    EXPECT_EQ(a.number, c.number) << c.what;
  }
}

}  // namespace
}  // namespace vexa::test
