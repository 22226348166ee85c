#include "input/ini_file.h"

#include "common/edit_format.h"
#include "common/records.h"
#include "common/sp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vexa {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

std::vector<std::string> shippedLines() {
  std::ifstream in(std::string(VEXA_SOURCE_DIR) + "/data/VEXA.INI");
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The shipped file with its data line n (1-based, comments not counted) replaced.
std::vector<std::string> withDataLine(int n, const std::string& text) {
  auto lines = shippedLines();
  int data = 0;
  for (auto& l : lines) {
    if (!l.empty() && l[0] == '%') continue;
    ++data;
    // data lines 3.. follow the 13 extra format lines
    const int logical = data <= 2 ? data : (data <= 15 ? 2 : data - 13);
    if (logical == n && (n != 2 || data == 2)) {
      l = text;
      break;
    }
  }
  return lines;
}

std::string readMessage(int line) {
  return "Error reading the Vexa.ini file line" + std::string(line < 10 ? "   " : "  ") +
         std::to_string(line) + "\rInternal defaults will be used for some parameters";
}

TEST(IniFile, ShippedFileGivesTheBuiltinDefaultsSilently) {
  const auto lines = shippedLines();
  ASSERT_FALSE(lines.empty());
  IniResult r = parseIniLines(lines);
  EXPECT_TRUE(r.messages.empty());
  EXPECT_FALSE(r.stop);
  // The file writes 0.1; the built-in value is its single-precision widening.
  EXPECT_EQ(static_cast<float>(r.settings.PFPARAM[2]), 0.1f);
  r.settings.PFPARAM[2] = sp(0.1f);
  EXPECT_EQ(r.settings, builtinIniSettings());
}

TEST(IniFile, BuiltinDefaults) {
  const IniSettings s = builtinIniSettings();
  ASSERT_EQ(s.NFMT, 14);
  EXPECT_EQ(s.FMTNAME[0], "Free format (X, I, (dI))");
  EXPECT_EQ(s.FMTNAME[1], "General Column (.csv)");
  EXPECT_EQ(s.FMTNAME[13], "Gremlin");
  EXPECT_EQ(s.FMTPOS[13], 14);
  EXPECT_EQ(s.PFPARAM[2], 0.10000000149011612);
  EXPECT_EQ(s.FWHMCH, 4);
  EXPECT_EQ(s.ISYMSIZE, 3);
  EXPECT_EQ(s.POSFMTX, "F13.4");
  EXPECT_EQ(s.POSFMTPIX, "F9.3");
  EXPECT_EQ(s.INTFMTINI, "I8");
  EXPECT_EQ(s.XCAL, (std::array<double, 4>{0.0, 1.0, 0.0, 0.0}));
}

struct DataLineCase {
  const char* name;
  int line;  // data line replaced
  const char* text;
  int reported;  // line in the message, 0 = none
};

// Each bad line reports its number and leaves it and every later line at the defaults.
const DataLineCase kBadLines[] = {
    {"unreadable version", 1, "ten", 1},
    {"peak search fifth line", 5, "1.0 10.0 abc 4.0 0.0", 18},
    {"three of five peak-search values", 5, "2.0 20.0 abc", 18},
    {"peak-search values missing", 5, "2.0 20.0 0.5", 18},
    {"start width 0", 6, "0", 19},
    {"start width real", 6, "4.5", 19},
    {"plot type word", 4, "histogram", 17},
    {"rule position letters", 3, "ab", 16},
    {"calibration with NaN", 8, "1 0.0 nan 0.0 0.0", 21},
    {"calibration degree only", 8, "1", 21},
    {"unused integer not readable", 9, "x", 22},
    {"one position format", 10, "F13.4", 23},
    {"position with scale factor", 10, "1PF13.4 F9.3", 23},
    {"position format refused", 10, "F13.4 Q9", 23},
    {"position longer than 10", 10, "F12345678.4 F9.3", 23},
    {"intensity format refused", 11, "Q7", 24},
    {"empty intensity line", 11, "", 24},
};

TEST(IniFile, BadDataLines) {
  const IniSettings defaults = builtinIniSettings();
  for (const auto& c : kBadLines) {
    SCOPED_TRACE(c.name);
    auto lines = withDataLine(c.line, c.text);
    IniResult r = parseIniLines(lines);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, readMessage(c.reported));
    EXPECT_EQ(r.messages[0].caption, "Error Reading Data in the Vexa.ini File");
    EXPECT_FALSE(r.stop);
    r.settings.PFPARAM[2] = sp(0.1f);
    EXPECT_EQ(r.settings, defaults);
  }
}

TEST(IniFile, ResultFormatOver20Characters) {
  auto lines = withDataLine(10, "E114.6E3 F9.3");
  for (auto& l : lines)
    if (l == "I8") l = "1PE114.6E3";
  const IniResult r = parseIniLines(lines);
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0].text, readMessage(24));
  EXPECT_EQ(r.settings.POSFMTX, "E114.6E3");
  EXPECT_EQ(r.settings.INTFMTINI, "I8");
  for (auto& l : lines)
    if (l == "1PE114.6E3") l = "1PE14.6E3";  // exactly 20
  EXPECT_TRUE(parseIniLines(lines).messages.empty());
}

TEST(IniFile, WidePositionFormatIsWrittenWithItsExactDigits) {
  const IniResult r = parseIniLines(withDataLine(10, "E100.70 F9.3"));
  EXPECT_TRUE(r.messages.empty());
  ASSERT_EQ(r.settings.POSFMTX, "E100.70");
  // 0.1 is 0.1000000000000000055511151231257827021181583404541015625 exactly.
  const std::string digits = "1000000000000000055511151231257827021181583404541015625" + std::string(15, '0');
  EXPECT_EQ(editWrite("(" + r.settings.POSFMTX + "," + r.settings.INTFMTINI + ")", 0.1, 7),
            std::string(24, ' ') + "0." + digits + "E+00" + "       7");
}

TEST(IniFile, ValuesOfEachDataLine) {
  auto lines = shippedLines();
  IniResult base = parseIniLines(lines);
  struct Row {
    const char* name;
    int line;
    const char* text;
    void (*check)(const IniSettings&);
  };
  const Row rows[] = {
      {"plot type 3", 4, "3", [](const IniSettings& s) { EXPECT_EQ(s.DEFPLOTTYPE, 2); }},
      {"plot type 0", 4, "0", [](const IniSettings& s) { EXPECT_EQ(s.DEFPLOTTYPE, 0); }},
      {"plot type 16", 4, "16", [](const IniSettings& s) { EXPECT_EQ(s.DEFPLOTTYPE, 0); }},
      {"plot type 15", 4, "15", [](const IniSettings& s) { EXPECT_EQ(s.DEFPLOTTYPE, 14); }},
      {"peak search", 5, "2,20,0.5,3,1",
       [](const IniSettings& s) {
         EXPECT_EQ(s.PFPARAM, (std::array<double, 5>{2.0, 20.0, 0.5, 3.0, 1.0}));
       }},
      {"absorption Yes", 7, "Yes",
       [](const IniSettings& s) {
         EXPECT_TRUE(s.ABSORPTION);
         EXPECT_TRUE(s.INIABSORP);
         EXPECT_TRUE(s.yminAutomatic);
       }},
      {"absorption yes", 7, "yesterday", [](const IniSettings& s) { EXPECT_TRUE(s.ABSORPTION); }},
      {"absorption YES.", 7, "YES.", [](const IniSettings& s) { EXPECT_TRUE(s.ABSORPTION); }},
      {"absorption yEs", 7, "yEs", [](const IniSettings& s) { EXPECT_FALSE(s.ABSORPTION); }},
      {"calibration", 8, "2 1.5 0.99 1e-6 0",
       [](const IniSettings& s) {
         EXPECT_EQ(s.XCALDEG, 2);
         EXPECT_EQ(s.INIXCALDEG, 2);
         EXPECT_EQ(s.XCAL, (std::array<double, 4>{1.5, 0.99, 1e-6, 0.0}));
         EXPECT_EQ(s.INIXCAL, s.XCAL);
       }},
      {"formats", 10, "F12.3 F8.2",
       [](const IniSettings& s) {
         EXPECT_EQ(s.POSFMTX, "F12.3");
         EXPECT_EQ(s.POSFMTPIX, "F8.2");
       }},
      {"intensity", 11, "1PE11.3", [](const IniSettings& s) { EXPECT_EQ(s.INTFMTINI, "1PE11.3"); }},
      {"rule", 3, "           2txt",
       [](const IniSettings& s) {
         EXPECT_EQ(s.INIEXTPOS, 2);
         EXPECT_EQ(s.INIEXT, "txt");
       }},
      {"no rule", 3, "02 txt", [](const IniSettings& s) { EXPECT_EQ(s.INIEXTPOS, 0); }},
      // Values the peak search and the extension rule make safe are taken as they read.
      {"interval and minimum points below 1", 5, "0.5 10.0 0.1 0.0 0.0",
       [](const IniSettings& s) {
         EXPECT_EQ(s.PFPARAM, (std::array<double, 5>{0.5, 10.0, 0.1, 0.0, 0.0}));
       }},
      {"rule position 15", 3, "          15txt",
       [](const IniSettings& s) {
         EXPECT_EQ(s.INIEXTPOS, 15);
         EXPECT_EQ(s.INIEXT, "txt");
       }},
      {"rule position -1", 3, "          -1txt", [](const IniSettings& s) { EXPECT_EQ(s.INIEXTPOS, -1); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const IniResult r = parseIniLines(withDataLine(row.line, row.text));
    EXPECT_TRUE(r.messages.empty());
    row.check(r.settings);
  }
}

TEST(IniFile, OldVersionKeepsEveryDefault) {
  auto lines = withDataLine(7, "YES");
  lines = [&] {
    for (auto& l : lines)
      if (l == "10.0") l = "9.9";
    return lines;
  }();
  const IniResult r = parseIniLines(lines);
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0].text,
            "Please update the Vexa.ini file to version 10.0 or higher.\r"
            "Internal defaults will be used for all parameters");
  EXPECT_EQ(r.messages[0].caption, "Old Version of Vexa.ini File");
  EXPECT_FALSE(r.settings.ABSORPTION);
}

TEST(IniFile, VersionTenIsAccepted) {
  auto lines = shippedLines();
  for (auto& l : lines)
    if (l == "10.0") l = "10";
  EXPECT_TRUE(parseIniLines(lines).messages.empty());
  // Just below the single-precision threshold.
  for (auto& l : lines)
    if (l == "10") l = "9.99999";
  EXPECT_EQ(parseIniLines(lines).messages.size(), 1u);
}

TEST(IniFile, FirstFormatLineNotActivated) {
  const IniResult r = parseIniLines(withDataLine(2, "NO  Free format (X, I, (dI))"));
  EXPECT_TRUE(r.messages.empty());
  ASSERT_EQ(r.settings.NFMT, 13);
  EXPECT_EQ(r.settings.FMTNAME[0], "General Column (.csv)");
  EXPECT_EQ(r.settings.FMTPOS[0], 2);
}

TEST(IniFile, ActivationWordsAndNames) {
  const std::string text =
      "10.0\n"
      "Yes Free format\n"
      "yes Column   \n"
      "YES\n"
      "YES A name that is much longer than forty characters in all\n"
      "YESNo blank\n" +
      std::string("No\nNo\nNo\nNo\nNo\nNo\nNo\nNo\nNo\n");
  const IniResult r = parseIniLines(linesOf(text));
  EXPECT_TRUE(r.messages.empty());
  ASSERT_EQ(r.settings.NFMT, 3);
  EXPECT_EQ(r.settings.FMTNAME[0], "Column");
  EXPECT_EQ(r.settings.FMTPOS[0], 2);
  EXPECT_EQ(r.settings.FMTNAME[1], "");
  EXPECT_EQ(r.settings.FMTNAME[2], "A name that is much longer than forty ch");
  EXPECT_EQ(r.settings.FMTPOS[2], 4);
}

// A comment or the end of the file inside the 14 format lines: the formats activated
// before it stay active, even none, and the program goes on with the later defaults.
TEST(IniFile, BrokenFormatBlockKeepsTheFormatsBeforeIt) {
  const std::string fiveYes =
      "10.0\nYES a\nYES b\nYES c\nYES d\nYES e\n";
  const std::string formatEnd = "Error reading the Vexa.ini file, format #   6\r"
                                "Internal defaults will be used for some parameters";
  const struct {
    const char* name;
    std::string text;
    std::vector<int> positions;
    std::vector<std::string> messages;
  } cases[] = {
      {"comment after five YES", fiveYes + "% six\nYES f\n4\n", {1, 2, 3, 4, 5},
       {"Found comment line when expecting format", readMessage(2)}},
      {"end of file after five YES", fiveYes, {1, 2, 3, 4, 5}, {formatEnd}},
      {"comment after an inactive second line", "10.0\nNO  a\n% none\n", {},
       {"Found comment line when expecting format", readMessage(2)}},
      {"end of file after YES on the fourth", "10.0\nNO  a\nNO  b\nNO  c\nYES d\n", {4},
       {"Error reading the Vexa.ini file, format #   5\r"
        "Internal defaults will be used for some parameters"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const IniResult r = parseIniLines(linesOf(c.text));
    std::vector<std::string> texts;
    for (const IniMessage& m : r.messages) texts.push_back(m.text);
    EXPECT_EQ(texts, c.messages);
    EXPECT_FALSE(r.stop);
    EXPECT_EQ(r.settings.NFMT, static_cast<int>(c.positions.size()));
    EXPECT_EQ(r.settings.FMTPOS, c.positions);
    ASSERT_EQ(r.settings.FMTNAME.size(), c.positions.size());
    for (std::size_t k = 0; k < c.positions.size(); ++k)
      EXPECT_EQ(r.settings.FMTNAME[k], std::string(1, static_cast<char>('a' + c.positions[k] - 1)));
    IniSettings rest = r.settings;
    const IniSettings defaults = builtinIniSettings();
    rest.FMTNAME = defaults.FMTNAME;
    rest.FMTPOS = defaults.FMTPOS;
    rest.NFMT = defaults.NFMT;
    EXPECT_EQ(rest, defaults) << "data lines 3 to 11 keep their defaults";
  }
}

// Line 8's copies take the values as far as they read; the calibration in use only a whole line.
TEST(IniFile, HalfReadCalibrationFillsOnlyTheCopies) {
  const struct {
    const char* name;
    const char* text;
    int INIXCALDEG;
    std::array<double, 4> INIXCAL;
  } cases[] = {
      {"degree and two", "2 1.5 0.9", 2, {1.5, 0.9, 0.0, 0.0}},
      {"degree only", "3", 3, {0.0, 1.0, 0.0, 0.0}},
      {"bad second coefficient", "2 0.5 x 0.1 0.0", 2, {0.5, 1.0, 0.0, 0.0}},
      {"bad degree", "two 1.5 0.9 0 0", 1, {0.0, 1.0, 0.0, 0.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const IniResult r = parseIniLines(withDataLine(8, c.text));
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, readMessage(21));
    EXPECT_EQ(r.settings.INIXCALDEG, c.INIXCALDEG);
    EXPECT_EQ(r.settings.INIXCAL, c.INIXCAL);
    EXPECT_EQ(r.settings.XCALDEG, 1);
    EXPECT_EQ(r.settings.XCAL, (std::array<double, 4>{0.0, 1.0, 0.0, 0.0}));
    EXPECT_EQ(r.settings.POSFMTX, "F13.4") << "later lines keep their defaults";
  }
}

TEST(IniFile, EndOfFileBeforeTheFormatsIsSilent) {
  for (const char* text : {"", "% only a comment\n", "10.0\n% formats follow\n"}) {
    SCOPED_TRACE(text);
    const IniResult r = parseIniLines(linesOf(text));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(r.settings, builtinIniSettings());
  }
}

TEST(IniFile, EndOfFileAfterTheFormatsKeepsLaterDefaults) {
  auto lines = shippedLines();
  for (auto& l : lines)
    if (l == "YES Gremlin") l = "NO Gremlin";
  lines.resize(lines.size() - 10);  // ends within the data lines
  const IniResult r = parseIniLines(lines);
  EXPECT_TRUE(r.messages.empty());
  EXPECT_EQ(r.settings.NFMT, 13);
}

TEST(IniFile, NoFormatActivatedStops) {
  auto lines = shippedLines();
  for (auto& l : lines)
    if (l.rfind("YES ", 0) == 0) l = "no " + l.substr(4);
  const IniResult r = parseIniLines(lines);
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0].text, "No input format activated!");
  EXPECT_EQ(r.messages[0].caption, "Error reading input format descriptions");
  EXPECT_TRUE(r.stop);
}

TEST(IniFile, ReadingEndsAfter5000Records) {
  std::vector<std::string> lines(5000, "% padding");
  lines.push_back("9.0");  // would be an old version
  EXPECT_TRUE(parseIniLines(lines).messages.empty());
}

class IniDir : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("vexa_ini_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  fs::path dir_;
};

TEST_F(IniDir, MissingFile) {
  const IniResult r = loadIniFile(dir_);
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0].text, "Sorry, cannot find the Vexa.ini file  Default Values Will Be Used");
  EXPECT_EQ(r.messages[0].caption, "Missing essential files, please see Vexa.doc");
  EXPECT_EQ(r.settings, builtinIniSettings());
}

TEST_F(IniDir, DirectoryInPlaceOfTheFile) {
  fs::create_directory(dir_ / "VEXA.INI");
  const IniResult r = loadIniFile(dir_);
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0].kind, IniMessage::Kind::CantOpenDialog);
  EXPECT_EQ(r.messages[0].text, "Error number:    21");
  EXPECT_EQ(r.settings, builtinIniSettings());
}

TEST_F(IniDir, LowerCaseNameIsUsed) {
  write("vexa.ini", "10.0\r\nNO  a\r\nYES Column\r\nNO\r\nNO\r\nNO\r\nNO\r\nNO\r\nNO\r\nNO\r\nNO\r\n"
                    "NO\r\nNO\r\nNO\r\nNO\r\n");
  const IniResult r = loadIniFile(dir_);
  EXPECT_TRUE(r.messages.empty());
  ASSERT_EQ(r.settings.NFMT, 1);
  EXPECT_EQ(r.settings.FMTNAME[0], "Column");
  EXPECT_EQ(findIniFile(dir_)->filename(), "vexa.ini");
}

TEST_F(IniDir, ExactNameFirstThenSortedOrder) {
  write("vexa.ini", "");
  write("Vexa.ini", "");
  EXPECT_EQ(findIniFile(dir_)->filename(), "Vexa.ini");
  write("VEXA.INI", "");
  EXPECT_EQ(findIniFile(dir_)->filename(), "VEXA.INI");
}

TEST(DefaultInput, FormatFromTheFileName) {
  IniSettings rule = builtinIniSettings();
  rule.INIEXTPOS = 2;
  rule.INIEXT = " .txt";
  const IniSettings none = builtinIniSettings();
  IniSettings outside = rule;
  outside.INIEXTPOS = 15;
  struct Row {
    const char* name;
    const char* file;
    const IniSettings* s;
    int iform;
    bool maps;
  } rows[] = {
      {"five characters", "a.mps", &none, 5, false},
      {"upper-case mps", "run.MPS", &none, 8, true},
      {"fit is not fits", "spec.fit", &none, 5, false},
      {"fits", "/d/spec.fits", &none, 11, false},
      {"data is not dat", "/d/spec.data", &none, 5, false},
      {"column", "/d/spec.VxCol", &none, 14, false},
      {"zor", "/d/spec.zor", &none, 1, false},
      {"rule", "spec.TXT", &rule, 14, false},
      {"rule exact length", "spec.txtx", &rule, 5, false},
      {"rule position outside the list", "spec.txt", &outside, 5, false},
      {"dotted directory", "/d/x.zor/spec", &none, 5, false},
      {"blank", "", &none, 5, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const DefaultInputFormat d = defaultInputFormat(row.file, *row.s);
    EXPECT_EQ(d.IFORM, row.iform);
    EXPECT_EQ(d.resetMapsMode, row.maps);
  }
}

}  // namespace
}  // namespace vexa

namespace vexa {
namespace {

TEST(IniFile, SettingsReachTheRecords) {
  auto lines = withDataLine(7, "YES");
  for (auto& l : lines) {
    if (l == "YES Free format (X, I, (dI))") l = "no";
    if (l == "1") l = "4";  // plot type
  }
  const IniResult ini = parseIniLines(lines);
  ASSERT_TRUE(ini.messages.empty());
  Records r;
  applyIniSettings(ini.settings, r);
  EXPECT_EQ(r.fmtnames.NFMT, 13);
  EXPECT_EQ(r.fmtnames.FMTNAME(1), "General Column (.csv)");
  EXPECT_EQ(r.fmtnames.FMTPOS(1), 2);
  EXPECT_EQ(r.fmtnames.FMTNAME(14), "");
  EXPECT_TRUE(r.absorption.ABSORPTION);
  EXPECT_TRUE(r.inifile.INIABSORP);
  EXPECT_EQ(r.plotscale.YMINREQ, -9.0);
  EXPECT_EQ(r.plottypes.IPLOTTYPE(1), 3);
  EXPECT_EQ(r.inifile.DEFPLOTTYPE, 3);
  EXPECT_EQ(r.fitcontrol.FWHMCH, 4);
  EXPECT_EQ(r.fitcontrol.PFPARAM(2), 10.0);
  EXPECT_EQ(r.xcal.XCAL(2), 1.0);
  EXPECT_EQ(r.inifile.POSFMTX, "F13.4");
}

}  // namespace
}  // namespace vexa
