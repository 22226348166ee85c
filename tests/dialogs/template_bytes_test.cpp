#include <gtest/gtest.h>

#include "fixtures.h"

namespace vexa {
namespace {

using test::buttonItem;
using test::kBytesModule;

DlgTemplate base(bool extended = true) {
  DlgTemplate t;
  t.extended = extended;
  t.style = 0x80C80000u | kDsSetFont;
  t.cx = 200;
  t.cy = 100;
  t.caption = "Bytes";
  t.pointSize = 8;
  t.fontName = "MS Sans Serif";
  return t;
}

struct Refusal {
  const char* name;
  DlgItemTemplate item;
  const char* message;
};

DlgItemTemplate withClass(int id, std::uint16_t atom, std::uint32_t style) {
  DlgItemTemplate i = buttonItem(id, style);
  i.windowClass.ordinal = atom;
  return i;
}

TEST(TemplateBytes, RefusedStylesStopTheProgram) {
  const Refusal cases[] = {
      {"owner-drawn button", buttonItem(1003, 0xB), "Invalid style BS_OWNERDRAW used for control 1003"},
      {"check box style 2", buttonItem(1004, 0x2), "Invalid style <unknown> used for control 1004"},
      {"user button", buttonItem(7, 0x8), "Invalid style BS_USERBUTTON used for control 7"},
      {"multi-line edit", withClass(1005, kAtomEdit, 0x4), "Invalid style ES_MULTILINE used for control 1005"},
      {"list variable", withClass(1006, kAtomListBox, 0x20),
       "Invalid style LBS_OWNERDRAWVARIABLE used for control 1006"},
      {"list fixed", withClass(1007, kAtomListBox, 0x10), "Invalid style LBS_OWNERDRAWFIXED used for control 1007"},
      {"combo fixed", withClass(1008, kAtomComboBox, 0x13),
       "Invalid style CBS_OWNERDRAWFIXED used for control 1008"},
      {"combo variable", withClass(1009, kAtomComboBox, 0x21),
       "Invalid style CBS_OWNERDRAWVARIABLE used for control 1009"},
  };
  int id = 9100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& box = test::installStopRecorder();
    DlgTemplate t = base();
    t.items = {buttonItem(1, 0), c.item};
    test::registerBytes(++id, emitDlgTemplate(t));
    DLGREC dlg;
    EXPECT_THROW(DLGINITWITHRESOURCEHANDLE(id, kBytesModule, dlg), test::ProgramStopped);
    EXPECT_EQ(box.count, 1);
    EXPECT_EQ(box.text, c.message);
    EXPECT_EQ(box.caption, "Unsupported Dialog Control Style");
  }
}

TEST(TemplateBytes, BadStyleNameLosesTrailingBlanks) {
  auto& box = test::installStopRecorder();
  EXPECT_THROW(DLGBADSTYLE(42, "ES_MULTILINE   "), test::ProgramStopped);
  EXPECT_EQ(box.text, "Invalid style ES_MULTILINE used for control 42");
}

TEST(TemplateBytes, UnknownClassIsSkippedAndItsPositionReused) {
  DlgTemplate t = base();
  DlgItemTemplate odd = buttonItem(500, 0);
  odd.windowClass = {std::nullopt, "RichEdit20A"};
  DlgItemTemplate atom = buttonItem(501, 0);
  atom.windowClass.ordinal = 0x86;
  t.items = {buttonItem(1, 0), odd, atom, buttonItem(2, 0)};
  test::registerBytes(9201, emitDlgTemplate(t));
  DLGREC dlg;
  ASSERT_TRUE(DLGINITWITHRESOURCEHANDLE(9201, kBytesModule, dlg));
  ASSERT_EQ(dlg.ncontrols, 2);
  EXPECT_EQ(dlg.control(2).id, 2);
  EXPECT_EQ(ID2INDEX(dlg, 500), 0);
}

TEST(TemplateBytes, LongTitleIsCutAndTheNextItemReadRight) {
  DlgTemplate t = base();
  const std::string longTitle(300, 'x');
  t.items = {buttonItem(1, 0, longTitle + "END"), buttonItem(2, 0, "Next")};
  test::registerBytes(9202, emitDlgTemplate(t));
  DLGREC dlg;
  ASSERT_TRUE(DLGINITWITHRESOURCEHANDLE(9202, kBytesModule, dlg));
  ASSERT_EQ(dlg.ncontrols, 2);
  EXPECT_EQ(dlg.control(1).C(1), std::string(256, 'x'));
  EXPECT_EQ(dlg.control(2).id, 2);
  EXPECT_EQ(dlg.control(2).C(1), dlgPad("Next"));
}

TEST(TemplateBytes, CreationDataIsSkipped) {
  for (bool extended : {true, false}) {
    SCOPED_TRACE(extended);
    DlgTemplate t = base(extended);
    DlgItemTemplate first = buttonItem(1, 0);
    first.creationData = {1, 2, 3, 4, 5, 6, 7};
    t.items = {first, buttonItem(2, 0, "After")};
    auto bytes = emitDlgTemplate(t);
    auto back = parseDlgTemplate(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->items[0].creationData, first.creationData);
    test::registerBytes(9203, bytes);
    DLGREC dlg;
    ASSERT_TRUE(DLGINITWITHRESOURCEHANDLE(9203, kBytesModule, dlg));
    ASSERT_EQ(dlg.ncontrols, 2);
    EXPECT_EQ(dlg.control(2).C(1), dlgPad("After"));
  }
}

// Texts are UTF-16 in the template and UTF-8 in the record; a Latin-1 byte given to the
// writer stands for its own character.
TEST(TemplateBytes, OrdinalTitleIsBlankAndTextsComeBackInUtf8) {
  DlgTemplate t = base();
  DlgItemTemplate icon = buttonItem(1, 0);
  icon.title = {std::uint16_t{12}, ""};
  t.items = {icon, buttonItem(2, 0, "Ångström λ ≥ 光"), buttonItem(3, 0, "\xC5ngstr\xF6m")};
  test::registerBytes(9204, emitDlgTemplate(t));
  DLGREC dlg;
  ASSERT_TRUE(DLGINITWITHRESOURCEHANDLE(9204, kBytesModule, dlg));
  EXPECT_EQ(dlg.control(1).C(1), dlgPad(""));
  EXPECT_EQ(dlg.control(2).C(1), dlgPad("Ångström λ ≥ 光"));
  EXPECT_EQ(dlg.control(3).C(1), dlgPad("Ångström"));
}

TEST(TemplateBytes, PlainAndExtendedFormsGiveEqualRecords) {
  const std::string src =
      "9300 DIALOGEX 0, 0, 100, 100\nFONT 8, \"MS Sans Serif\"\nBEGIN\n"
      "LTEXT \"a\", 10, 1, 1, 10, 10\nAUTORADIOBUTTON \"r\", 11, 1, 1, 10, 10, WS_GROUP\n"
      "AUTORADIOBUTTON \"s\", 12, 1, 1, 10, 10\nEDITTEXT 13, 1, 1, 10, 10, NOT WS_VISIBLE\n"
      "COMBOBOX 14, 1, 1, 10, 10, CBS_DROPDOWNLIST\n"
      "CONTROL \"\", 15, \"msctls_trackbar32\", 0, 1, 1, 10, 10\n"
      "DEFPUSHBUTTON \"OK\", 1, 1, 1, 10, 10, WS_GROUP\nEND\n";
  DlgTemplate ext = test::templateFromText(src);
  // The same text with DIALOG compiles to the plain form.
  std::string plainSrc = src;
  plainSrc.replace(plainSrc.find("DIALOGEX"), 8, "DIALOG");
  DlgTemplate plain = test::templateFromText(plainSrc);
  EXPECT_TRUE(ext.extended);
  EXPECT_FALSE(plain.extended);
  auto extBytes = emitDlgTemplate(ext);
  auto plainBytes = emitDlgTemplate(plain);
  ASSERT_NE(extBytes, plainBytes);
  EXPECT_EQ(extBytes[2], 0xFF);
  EXPECT_NE(plainBytes[2] | (plainBytes[3] << 8), 0xFFFF);
  auto a = parseDlgTemplate(plainBytes);
  ASSERT_TRUE(a);
  EXPECT_FALSE(a->extended);
  EXPECT_EQ(a->caption, ext.caption);
  EXPECT_EQ(a->fontName, "MS Sans Serif");
  test::registerBytes(9301, extBytes);
  test::registerBytes(9302, plainBytes);
  DLGREC e, p;
  ASSERT_TRUE(DLGINITWITHRESOURCEHANDLE(9301, kBytesModule, e));
  ASSERT_TRUE(DLGINITWITHRESOURCEHANDLE(9302, kBytesModule, p));
  ASSERT_EQ(e.ncontrols, 7);
  ASSERT_EQ(e.ncontrols, p.ncontrols);
  for (int k = 1; k <= e.ncontrols; ++k) {
    const DLGCTRL& x = e.control(k);
    const DLGCTRL& y = p.control(k);
    EXPECT_EQ(x.type, y.type);
    EXPECT_EQ(x.id, y.id);
    EXPECT_EQ(x.duplicate, y.duplicate);
    EXPECT_EQ(x.ints, y.ints);
    EXPECT_EQ(x.logs, y.logs);
    EXPECT_EQ(x.texts, y.texts);
    EXPECT_EQ(x.callbacks.size(), y.callbacks.size());
  }
}

TEST(TemplateBytes, CutTemplatesAreRefused) {
  DlgTemplate t = base();
  t.items = {buttonItem(1, 0, "First"), buttonItem(2, 0, "Second"), buttonItem(3, 0, "Third")};
  for (bool extended : {true, false}) {
    t.extended = extended;
    const auto whole = emitDlgTemplate(t);
    for (std::size_t cut : {std::size_t{0}, std::size_t{3}, std::size_t{10}, std::size_t{30}, whole.size() / 2,
                            whole.size() - 12, whole.size() - 1}) {
      SCOPED_TRACE(testing::Message() << "extended " << extended << " cut at " << cut);
      std::vector<std::uint8_t> part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
      EXPECT_FALSE(parseDlgTemplate(part));
      test::registerBytes(9400, part);
      DLGREC dlg;
      dlg.ncontrols = 0;
      EXPECT_FALSE(DLGINITWITHRESOURCEHANDLE(9400, kBytesModule, dlg));
      EXPECT_EQ(dlg.ncontrols, 0);
      EXPECT_TRUE(dlg.controls.empty());
    }
    EXPECT_TRUE(parseDlgTemplate(whole));
  }
}

TEST(TemplateBytes, ItemCountBeyondTheDataIsRefused) {
  DlgTemplate t = base();
  t.items = {buttonItem(1, 0)};
  auto bytes = emitDlgTemplate(t);
  bytes[16] = 200;  // the item count of the extended header
  EXPECT_FALSE(parseDlgTemplate(bytes));
}

TEST(TemplateBytes, InitDataCutOrWhole) {
  const std::vector<DlgInitEntry> entries = {{1001, 0x403, "First"}, {1001, 0x403, "Second"}};
  const auto whole = emitDlgInitData(entries);
  auto back = parseDlgInitData(whole);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ((*back)[1].text, "Second");
  for (std::size_t cut : {std::size_t{1}, std::size_t{5}, std::size_t{9}, whole.size() - 4}) {
    SCOPED_TRACE(cut);
    EXPECT_FALSE(parseDlgInitData(std::span(whole).first(cut)));
  }
}

}  // namespace
}  // namespace vexa
