#pragma once

// PDF files the tests print into, read back by poppler's tools: pages rendered as pictures
// (pdftoppm), the text (pdftotext). Without the tools a test skips, except where
// VEXA_REQUIRE_GS=1 asks for every external checker (CI).

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vexa::test {

// A file name for this test's output, in this process's own scratch folder (TMPDIR, in the
// build tree): a second run of the program beside this one prints into a folder of its own.
inline std::string printFile(const std::string& name) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "prints" / name;
  std::filesystem::create_directories(file.parent_path());
  std::filesystem::remove(file);
  return file.string();
}

// Empty when the tools are there; else why not (and the test skips or fails).
inline std::string popplerMissing() {
  if (std::system("pdftoppm -v > /dev/null 2>&1") == 0 && std::system("pdftotext -v > /dev/null 2>&1") == 0)
    return {};
  return "poppler-utils (pdftoppm, pdftotext) not found";
}

#define VEXA_NEED_POPPLER()                                                       \
  do {                                                                            \
    const std::string missing = ::vexa::test::popplerMissing();                   \
    if (!missing.empty()) {                                                       \
      const char* require = std::getenv("VEXA_REQUIRE_GS");                       \
      if (require != nullptr && std::string(require) == "1") FAIL() << missing;   \
      GTEST_SKIP() << missing;                                                    \
    }                                                                             \
  } while (false)

// Page 1 of `pdf` at `dpi`.
inline QImage renderPage(const std::string& pdf, int dpi) {
  const std::string stem = pdf + ".page";
  const std::string command = "pdftoppm -r " + std::to_string(dpi) + " -f 1 -l 1 -singlefile -png '" + pdf +
                              "' '" + stem + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  QImage page;
  EXPECT_TRUE(page.load(QString::fromStdString(stem + ".png")));
  return page;
}

// The text of `pdf`, its layout kept.
inline std::string pdfText(const std::string& pdf) {
  const std::string out = pdf + ".txt";
  const std::string command = "pdftotext -layout '" + pdf + "' '" + out + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(out);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace vexa::test
