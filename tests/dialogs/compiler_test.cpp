#include <gtest/gtest.h>

#include "fixtures.h"
#include "tests/common/temp_dir.h"

namespace vexa {
namespace {

const char* kHead = "9500 DIALOGEX 0, 0, 100, 100\nFONT 8, \"MS Sans Serif\"\nBEGIN\n";

struct Refused {
  const char* name;
  std::string source;
  std::string error;  // expected to start the first error
};

TEST(DlgCompiler, RefusalsNameFileAndLine) {
  const Refused cases[] = {
      {"owner-drawn button", std::string(kHead) + "LTEXT \"a\", -1, 1, 1, 1, 1\nPUSHBUTTON \"b\", 1003, 1, 1, 1, 1, BS_OWNERDRAW\nEND\n",
       "t.dlg:5: style BS_OWNERDRAW of control 1003"},
      {"plain check box", std::string(kHead) + "CONTROL \"c\", 7, \"Button\", BS_CHECKBOX, 1, 1, 1, 1\nEND\n",
       "t.dlg:4: unknown control class"},
      {"check box style via PUSHBUTTON", std::string(kHead) + "PUSHBUTTON \"c\", 7, 1, 1, 1, 1, BS_CHECKBOX\nEND\n",
       "t.dlg:4: style <unknown> of control 7"},
      {"multi-line edit", std::string(kHead) + "EDITTEXT 8, 1, 1, 1, 1, ES_MULTILINE\nEND\n",
       "t.dlg:4: style ES_MULTILINE of control 8"},
      {"owner-drawn list", std::string(kHead) + "LISTBOX 9, 1, 1, 1, 1, LBS_OWNERDRAWVARIABLE\nEND\n",
       "t.dlg:4: style LBS_OWNERDRAWVARIABLE of control 9"},
      {"owner-drawn combo", std::string(kHead) + "COMBOBOX 9, 1, 1, 1, 1, CBS_OWNERDRAWFIXED\nEND\n",
       "t.dlg:4: style CBS_OWNERDRAWFIXED of control 9"},
      {"unknown class", std::string(kHead) + "\n\nCONTROL \"\", 5, \"RichEdit20A\", 0, 1, 1, 1, 1\nEND\n",
       "t.dlg:6: unknown control class"},
      {"shared control id", std::string(kHead) + "EDITTEXT 5, 1, 1, 1, 1\nEDITTEXT 5, 1, 1, 1, 1\nEND\n",
       "t.dlg:5: control id 5 already used on line 4"},
      {"not UTF-8", std::string(kHead) + "LTEXT \"x \xC5 1\", -1, 1, 1, 1, 1\nEND\n",
       "t.dlg:4: text is not valid UTF-8"},
      {"unknown style", std::string(kHead) + "LTEXT \"a\", -1, 1, 1, 1, 1, SS_WOBBLY\nEND\n",
       "t.dlg:4: unknown style \"SS_WOBBLY\""},
      // Found by fuzzing: a NUL cut the text short in the bytes, which DLGINIT then refused.
      {"NUL in a text", std::string(kHead) + "PUSHBUTTON \"" + std::string(1, '\0') + "K\", 1, 5, 5, 4, 2\nEND\n",
       "t.dlg:4: a text holds a NUL character"},
      {"NUL written as overlong UTF-8", std::string(kHead) + "LTEXT \"a\xC0\x80\", -1, 1, 1, 1, 1\nEND\n",
       "t.dlg:4: "},
      {"missing END", std::string(kHead) + "LTEXT \"a\", -1, 1, 1, 1, 1\n",
       "t.dlg:5: END missing"},
      {"template defined twice", std::string(kHead) + "END\n" + kHead + "END\n",
       "t.dlg:5: template 9500 is defined twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DlgCompiler comp;
    comp.addSource(c.source, "t.dlg");
    ASSERT_FALSE(comp.ok());
    EXPECT_EQ(comp.errors().front().rfind(c.error, 0), 0u) << comp.errors().front();
    EXPECT_TRUE(comp.resources().empty()) << "a file with an error gives nothing";
  }
}

TEST(DlgCompiler, TemplateIdDefinedInTwoFiles) {
  DlgCompiler comp;
  comp.addSource(std::string(kHead) + "END\n", "a.dlg");
  comp.addSource(std::string("\n") + kHead + "END\n", "b.dlg");
  ASSERT_EQ(comp.errors().size(), 1u);
  EXPECT_EQ(comp.errors().front(), "b.dlg:2: template 9500 is defined twice");
}

TEST(DlgCompiler, AcceptedForms) {
  DlgCompiler comp;
  comp.addSource(std::string(kHead) +
                     "LTEXT \"\xC3\x85 \"\"q\"\" \xE2\x89\xA5 1\", -1, 1, 2, 3, 4\n"
                     "LTEXT \"b\", -1, 1, 1, 1, 1, NOT WS_GROUP  // two -1 ids are fine\n"
                     "EDITTEXT 5, 1, 1, 1, 1\n"
                     "DUPLICATE EDITTEXT 5, 1, 1, 1, 1\n"
                     "COMBOBOX 6, 1, 1, 1, 1, CBS_DROPDOWNLIST\n"
                     "CONTROL \"\", 7, \"msctls_updown32\", UDS_SETBUDDYINT | 0x10, 1, 1, 1, 1\n"
                     "END\n",
                 "ok.dlg");
  ASSERT_TRUE(comp.ok()) << comp.errors().front();
  const DlgTemplate& t = comp.templates().front();
  ASSERT_EQ(t.items.size(), 6u);
  EXPECT_EQ(t.items[0].title.text, "Å \"q\" ≥ 1");
  EXPECT_EQ(t.items[0].style, 0x50020000u);
  EXPECT_EQ(t.items[1].style, 0x50000000u) << "NOT drops the implied WS_GROUP";
  EXPECT_EQ(t.items[2].style, 0x50810000u);
  EXPECT_EQ(t.items[4].style & 0x3, 3u) << "the combo kind given replaces the implied one";
  EXPECT_EQ(t.items[5].style, 0x50000012u);
  EXPECT_EQ(t.items[5].windowClass.text, "msctls_updown32");
  EXPECT_EQ(t.style, 0x80880000u | kDsSetFont) << "default popup style";
  EXPECT_EQ(comp.resources().front().bytes, emitDlgTemplate(t));
}

TEST(DlgCompiler, TableSourceListsEveryResource) {
  DlgCompiler comp;
  comp.addSource(std::string(kHead) + "END\n9500 DLGINIT\nBEGIN\n1, 0x403, \"x\"\nEND\n", "t.dlg");
  ASSERT_TRUE(comp.ok());
  const std::string src = dlgTableSource(comp.resources());
  EXPECT_NE(src.find("{5, 9500, kRes0, sizeof kRes0}"), std::string::npos);
  EXPECT_NE(src.find("{240, 9500, kRes1, sizeof kRes1}"), std::string::npos);
  EXPECT_NE(dlgTableSource({}).find("return {};"), std::string::npos);
}

}  // namespace
}  // namespace vexa

#include <sys/wait.h>

#include <cstdlib>

namespace vexa {
namespace {

// The build's own run of the compiler: a refused style stops it, naming file and
// line, and the table it would write is left as it was.
TEST(DlgCompilerTool, RefusalStopsTheBuildAndKeepsTheTable) {
  namespace fs = std::filesystem;
  const test::TempDir scratch;
  const fs::path dir = scratch.path();
  const fs::path good = dir / "good.dlg", bad = dir / "bad.dlg", table = dir / "table.cpp", err = dir / "err.txt";
  std::ofstream(good) << kHead << "DEFPUSHBUTTON \"OK\", 1, 1, 1, 10, 10\nEND\n";
  std::ofstream(bad) << "\n" << kHead << "PUSHBUTTON \"b\", 1003, 1, 1, 1, 1, BS_OWNERDRAW\nEND\n";
  auto run = [&](const fs::path& src) {
    const std::string cmd = std::string(VEXA_DLGC) + " -o " + table.string() + " " + src.string() + " 2>" +
                            err.string();
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  ASSERT_EQ(run(good), 0);
  const std::string written = test::readFile(table);
  EXPECT_NE(written.find("{5, 9500, kRes0, sizeof kRes0}"), std::string::npos);
  EXPECT_NE(run(bad), 0);
  EXPECT_EQ(test::readFile(err).rfind(bad.string() + ":5: style BS_OWNERDRAW of control 1003", 0), 0u)
      << test::readFile(err);
  EXPECT_EQ(test::readFile(table), written);
  EXPECT_FALSE(fs::exists(dir / "table.cpp.tmp"));
}

}  // namespace
}  // namespace vexa
