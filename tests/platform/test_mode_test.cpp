#include "platform/test_mode.h"

#include "platform/beep.h"
#include "platform/file_dialogs.h"
#include "platform/surface.h"

#include "fixture.h"

#include <QPrinter>

namespace vexa {
namespace {

using TestModeTest = FrameTest;

TEST_F(TestModeTest, FileAndPrintDialogsTakeScriptedAnswers) {
  testmode::pushAnswer(testmode::kOpenFile, std::optional<std::string>("/data/three-peaks.dat"));
  testmode::pushAnswer(testmode::kOpenFile, std::optional<std::string>());  // cancelled
  testmode::pushAnswer(testmode::kSaveFile, std::string("fit.log"));
  testmode::pushAnswer(testmode::kPrint, true);
  EXPECT_EQ(openFileDialog("Open", ".", "", "*.dat"), "/data/three-peaks.dat");
  EXPECT_EQ(openFileDialog("Open", ".", "", "*.dat"), std::nullopt);
  EXPECT_EQ(saveFileDialog("Save Log File", "", "fit.log", "*.log"), "fit.log");
  QPrinter printer;
  EXPECT_TRUE(printDialog(printer));
  EXPECT_EQ(testmode::unanswered(), 0);
  // Nothing scripted: cancelled, and the test can see that it forgot an answer.
  EXPECT_FALSE(printDialog(printer));
  EXPECT_EQ(testmode::unanswered(), 1);
}

// A scripted queue stands for the printer its dialog answered, once: a printer made later, where
// the first one was, prints into no queue of that earlier dialog.
TEST_F(TestModeTest, AScriptedQueueIsThePrintersItAnsweredAndNoLaterOnes) {
  PrintToQueue queue;
  queue.queue = "Lab";
  testmode::pushAnswer(testmode::kPrint, queue);
  {
    QPrinter answered;
    ASSERT_TRUE(printDialog(answered));
    EXPECT_EQ(printQueue(answered), "Lab");
  }
  QPrinter later;
  later.setOutputFormat(QPrinter::PdfFormat);
  EXPECT_EQ(printQueue(later), "");
}

TEST_F(TestModeTest, OtherLayersAddTheirOwnAnswerKinds) {
  struct DialogAnswer {
    int button;
    std::string edit;
  };
  testmode::pushAnswer("dialog:214", DialogAnswer{1, "12.5"});
  testmode::pushAnswer("dialog:214", DialogAnswer{2, ""});
  EXPECT_EQ(testmode::pendingAnswers("dialog:214"), 2u);
  auto first = testmode::takeAnswerAs<DialogAnswer>("dialog:214");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->edit, "12.5");
  EXPECT_FALSE(testmode::takeAnswerAs<int>("dialog:214"));  // wrong type: not an answer
  EXPECT_FALSE(testmode::takeAnswer("dialog:999"));
  testmode::record("dialog", "214", "shown");
  EXPECT_EQ(testmode::texts("dialog"), std::vector<std::string>{"shown"});
}

TEST_F(TestModeTest, BeepsAreRecordedNotSounded) {
  beep(4000, 1000);
  const auto beeps = testmode::records("beep");
  ASSERT_EQ(beeps.size(), 1u);
  EXPECT_EQ(beeps[0].caption, "4000");
  EXPECT_EQ(beeps[0].text, "1000");
}

TEST(Fonts, TheInstalledFamiliesAreCounted) { EXPECT_GT(fontFamilyCount(), 0); }

}  // namespace
}  // namespace vexa
