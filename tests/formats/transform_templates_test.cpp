// Templates 202 and 277 as the window side builds them: caption, size, styles and every
// control in order with its id, text and place.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "dialogs/compiler/style_names.h"
#include "dialogs/resources.h"
#include "dialogs/template.h"

namespace vexa {
namespace {

std::uint32_t style(std::string_view name) { return dlgStyleValue(name).value_or(0); }

struct Item {
  int id;
  const char* text;
  int x, y, w, h;
};

DlgTemplate load(int id) {
  const auto bytes = findDlgResource(0, kResourceDialog, id);
  EXPECT_TRUE(bytes.has_value()) << id;
  const auto t = bytes ? parseDlgTemplate(*bytes) : std::nullopt;
  EXPECT_TRUE(t.has_value()) << id;
  return t.value_or(DlgTemplate{});
}

void expectItems(const DlgTemplate& t, const std::vector<Item>& items) {
  ASSERT_EQ(t.items.size(), items.size());
  for (std::size_t k = 0; k < items.size(); ++k) {
    const DlgItemTemplate& i = t.items[k];
    const Item& want = items[k];
    SCOPED_TRACE(want.text);
    EXPECT_EQ(i.id, want.id) << k;
    EXPECT_EQ(i.title.text, want.text) << k;
    EXPECT_EQ(std::vector<int>({i.x, i.y, i.cx, i.cy}), std::vector<int>({want.x, want.y, want.w, want.h}));
  }
}

const DlgItemTemplate& item(const DlgTemplate& t, int id) {
  for (const auto& i : t.items)
    if (i.id == id) return i;
  static DlgItemTemplate none;
  ADD_FAILURE() << "no control " << id;
  return none;
}

void expectCommonStyles(const DlgTemplate& t, std::vector<int> tabStops) {
  EXPECT_TRUE(t.style & style("DS_CENTER"));
  EXPECT_FALSE(t.style & style("WS_SYSMENU")) << "no system menu";
  EXPECT_EQ(t.fontName, "MS Sans Serif");
  EXPECT_EQ(t.pointSize, 8);
  const DlgItemTemplate& list = item(t, 1437);
  EXPECT_EQ(list.style & 0x3, style("CBS_DROPDOWNLIST"));
  EXPECT_FALSE(list.style & style("CBS_SORT")) << "the functions keep their order";
  for (const auto& i : t.items) {
    const bool tab = std::find(tabStops.begin(), tabStops.end(), i.id) != tabStops.end();
    EXPECT_EQ((i.style & style("WS_TABSTOP")) != 0, tab) << i.id;
  }
}

TEST(TransformTemplates, Intensities) {
  const DlgTemplate t = load(202);
  EXPECT_EQ(t.caption, "Transform input intensities");
  EXPECT_EQ(std::vector<int>({t.cx, t.cy}), std::vector<int>({180, 266}));
  expectItems(t, {
      {-1, "I' = I  -  a", 3, 29, 174, 36},
      {-1, "Default is the minimum  intensity value found", 17, 37, 144, 8},
      {-1, "a:", 68, 52, 11, 8},
      {-1, "Data uncertainties", 3, 152, 174, 50},
      {1341, "", 9, 52, 10, 8},
      {-1, "I' = a * I", 3, 68, 174, 25},
      {1342, "", 9, 81, 10, 8},
      {-1, "a:", 68, 81, 11, 8},
      {1326, "", 83, 77, 63, 12},
      {1327, "", 83, 48, 63, 12},
      {-1, "I' = I^a  ( appropriate I)", 3, 97, 174, 24},
      {1432, "Check1", 9, 109, 8, 8},
      {-1, "a:", 68, 109, 11, 8},
      {1433, "", 83, 105, 63, 12},
      {1, "Finished", 127, 249, 50, 14},
      {1119, "Cancel", 3, 249, 50, 14},
      {1330, "Keep original uncertainties", 9, 166, 101, 10},
      {1331, "New, assuming I' to be Poisson distributed", 9, 178, 146, 10},
      {1183, "Error propagation", 9, 189, 78, 10},
      {1340, "Only active set......", 9, 205, 134, 8},
      {-1, "I' = f( I )", 3, 124, 174, 25},
      {-1, "Select function:", 9, 135, 50, 8},
      {1437, "", 83, 131, 63, 97},
      {1455, "Invert (absorption <=> emission)", 35, 3, 115, 10},
      {1510, "I' = x * I", 35, 16, 36, 10},
      {1488, "Transform", 65, 227, 50, 14},
      {1517, "Transformation number 10 done", 39, 216, 101, 8},
  });
  expectCommonStyles(t, {1341, 1342, 1326, 1327, 1432, 1433, 1437, 1455, 1510, 1488});
  EXPECT_TRUE(item(t, 1330).style & style("WS_GROUP")) << "1330 opens the radio group";
  EXPECT_EQ(item(t, 1488).style & 0xF, style("BS_DEFPUSHBUTTON")) << "the default push button";
}

TEST(TransformTemplates, XValues) {
  const DlgTemplate t = load(277);
  EXPECT_EQ(t.caption, "Transform X-values");
  EXPECT_EQ(std::vector<int>({t.cx, t.cy}), std::vector<int>({180, 197}));
  expectItems(t, {
      {-1, "x' = x  -  a", 3, 16, 174, 36},
      {-1, "Default is the minimum  x- value found", 18, 24, 124, 8},
      {-1, "a:", 67, 39, 11, 8},
      {1341, "", 9, 39, 10, 8},
      {-1, "x' = a * x", 3, 55, 174, 25},
      {1342, "", 9, 68, 10, 8},
      {-1, "a:", 67, 68, 11, 8},
      {1326, "", 81, 64, 74, 12},
      {1327, "", 81, 35, 74, 12},
      {-1, "x' = x^a  ( appropriate x)", 3, 83, 174, 24},
      {1432, "Check1", 9, 95, 8, 8},
      {-1, "a:", 67, 95, 11, 8},
      {1433, "", 81, 91, 74, 12},
      {1, "Finished", 127, 180, 50, 14},
      {1119, "Cancel", 3, 180, 50, 14},
      {-1, "x' = f( x )", 3, 111, 174, 25},
      {-1, "Select function:", 9, 122, 50, 8},
      {1437, "", 81, 118, 74, 97},
      {1340, "Only activ set....", 8, 139, 154, 8},
      {1516, "Transform", 65, 160, 50, 14},
      {1517, "Transformation number 10 done", 39, 149, 101, 8},
      {1429, "x' = Calibrated x", 59, 4, 65, 10},
  });
  expectCommonStyles(t, {1341, 1342, 1326, 1327, 1432, 1433, 1437, 1429, 1516});
  EXPECT_EQ(item(t, 1516).style & 0xF, style("BS_DEFPUSHBUTTON")) << "the default push button";
}

}  // namespace
}  // namespace vexa
