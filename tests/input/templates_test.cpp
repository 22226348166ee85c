// The templates of the fixed-layout formats, the set dialogs and the weights dialog
// open with their captions and the controls their code reads.

#include "session_fixture.h"

#include "input/input_dialogs.h"

namespace vexa::test {
namespace {

class Templates : public Session {};

TEST_F(Templates, OpenWithCaptionAndControls) {
  const struct {
    int id;
    const char* caption;
    std::vector<int> controls;
  } cases[] = {
      {125, "Zornik Format", {1121, 1123, 1, 1154, 2}},
      {126, "JET Data", {1121, 3, 1154, 2}},
      {134, "BFS Raw Data", {1121, 1122, 1168, 3, 1154, 2}},
      {136, "Bochum Input Format", {1121, 1122, 1173, 1174, 1109, 1170, 1110, 3, 1154, 2}},
      {137, "Gremlin Input Format", {1121, 1123, 1124, 1, 1154, 2}},
      {203, "Change Data Uncertainties - Weights", {1337, 1338, 1339, 1334, 1333, 1336, 1335, 1340, 1, 2}},
      {900, "Multiple Input Data", {1120, 1283, 1502, 1142, 1}},
      {901, "Shift Data Index - Align Different Sets", {1200, 1211, 1212, 1213, 1214, 1, 2}},
      {902, "Arithmetic Operations", {1220, 1221, 1222, 1223, 1224, 1, 2}},
      {903, "Arithmetic Operations", {1220, 1221, 1222, 1223, 1224, 1, 2}},
      {904, "Offset", {1230, 1231, 1232, 1, 1233, 2}},
      {118, "Export data to an ASCII file", {1241, 1344, 1345, 1242, 1243, 1429, 1104, 1438, 1, 2}},
      {140, "Open Peak List File", {1120, 1502, 1121, 1130, 1, 1119}},
      {141, "Open Log File", {1120, 1143, 1130, 1122, 1174, 1173, 1181, 1, 1119}},
      {907, "Binary Direct Access Input", {1120, 1121, 1122, 1150, 1151, 1013, 1014, 1, 1154, 2}},
      {908, "Error opening next file", {1120, 1121, 1122, 1123, 1124, 1, 2}},
      {909, "Continue with Automatic Fitting", {1120, 1121, 1, 2}},
  };
  for (const auto& c : cases) {
    fake.answer(c.id, [&](FakeDlgBackend& f, DLGREC& d) {
      EXPECT_EQ(f.window(d.window).text, c.caption) << c.id;
      for (int id : c.controls) EXPECT_NE(f.controlWindow(d.window, id), 0u) << c.id << ": " << id;
      f.click(d, 2 == c.controls.back() ? 2 : 1);
    });
    DialogRecord dlg(c.id);
    ASSERT_TRUE(dlg.ok()) << c.id;
    dlg.modal();
  }
  EXPECT_TRUE(fake.unanswered.empty());
}

}  // namespace
}  // namespace vexa::test
