#include "platform/msgbox.h"

#include "platform/exit.h"
#include "platform/gui.h"

#include "fixture.h"
#include "tests/wait_bound.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <atomic>
#include <thread>

namespace vexa {
namespace {

using MessageBoxTest = FrameTest;

TEST_F(MessageBoxTest, ScriptedAnswersAreReturnedAndBoxesRecorded) {
  struct Case {
    const char* name;
    Buttons buttons;
    std::optional<Button> scripted;
    Button expected;
  } cases[] = {
      {"ok box needs no answer", Buttons::Ok, std::nullopt, Button::Ok},
      {"yes/no answered no", Buttons::YesNo, Button::No, Button::No},
      {"ok/cancel answered cancel", Buttons::OkCancel, Button::Cancel, Button::Cancel},
      {"yes/no/cancel answered cancel", Buttons::YesNoCancel, Button::Cancel, Button::Cancel},
  };
  for (const Case& c : cases) {
    testmode::reset();
    if (c.scripted) testmode::pushAnswer(testmode::kMessageBox, *c.scripted);
    EXPECT_EQ(messageBox("Warning !", "Sure?", c.buttons, Icon::Question), c.expected) << c.name;
    auto boxes = testmode::records(testmode::kBox);
    ASSERT_EQ(boxes.size(), 1u) << c.name;
    EXPECT_EQ(boxes[0].caption, "Warning !");
    EXPECT_EQ(boxes[0].text, "Sure?");
    EXPECT_EQ(testmode::unanswered(), 0) << c.name;
  }
}

TEST_F(MessageBoxTest, AChoiceWithoutAnAnswerCountsAsUnanswered) {
  EXPECT_EQ(messageBox("Question", "Go on?", Buttons::YesNo), Button::Yes);
  EXPECT_EQ(testmode::unanswered(), 1);
}

TEST_F(MessageBoxTest, AnOkBoxLeavesTheAnswerForTheNextChoice) {
  testmode::pushAnswer(testmode::kMessageBox, Button::No);
  messageBox("ERROR", "Something", Buttons::Ok);
  EXPECT_EQ(messageBox("Question", "Go on?", Buttons::YesNo), Button::No);
}

TEST_F(MessageBoxTest, CallableFromAWorker) {
  testmode::pushAnswer(testmode::kMessageBox, Button::Yes);
  std::atomic<bool> done{false};
  Button got = Button::Cancel;
  std::thread t([&] {
    got = messageBox("Q", "From a worker", Buttons::YesNo);
    done = true;
  });
  ASSERT_TRUE(waitOnGui([&] { return done.load(); }, kMustHappenMs));
  t.join();
  EXPECT_EQ(got, Button::Yes);
}

TEST_F(MessageBoxTest, NotAvailableNamesTheCommand) {
  notAvailable("Iteration Control");
  auto boxes = testmode::records(testmode::kBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Not Available");
  EXPECT_NE(boxes[0].text.find("Sorry, this command is not available yet!"), std::string::npos);
  EXPECT_NE(boxes[0].text.find("Iteration Control"), std::string::npos);
}

// A real box closed with Escape gives its cautious answer: Cancel, No, or its only button.
TEST_F(MessageBoxTest, EscapeClosesARealBoxWithTheCautiousAnswer) {
  const struct {
    Buttons buttons;
    Button expected;
  } cases[] = {{Buttons::Ok, Button::Ok},
               {Buttons::OkCancel, Button::Cancel},
               {Buttons::YesNo, Button::No},
               {Buttons::YesNoCancel, Button::Cancel}};
  testmode::enable(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.buttons));
    std::atomic<bool> done{false}, shown{false}, closed{false}, pressed{false};
    Button got = Button::Yes;
    std::thread asker([&] {
      got = messageBox("Question", "Go on?", c.buttons, Icon::Question);
      done = true;
    });
    // The box runs its own loop on the GUI thread; the key comes from another thread.
    std::thread presser([&] {
      shown = waitOnGui([] { return runOnGui([] { return QApplication::activeModalWidget() != nullptr; }); },
                        kMustHappenMs);
      runOnGui([] {
        if (QWidget* box = QApplication::activeModalWidget()) {
          QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
          QApplication::sendEvent(box->focusWidget() ? box->focusWidget() : box, &press);
        }
      });
      closed = waitOnGui([&] { return done.load(); }, kMustHappenMs);
      if (!closed) runOnGui([] { detail::closeMessageBoxes(); });
      pressed = true;
    });
    EXPECT_TRUE(waitOnGui([&] { return pressed.load() && done.load(); }, kMustHappenMs));
    presser.join();
    asker.join();
    ASSERT_TRUE(shown.load());
    EXPECT_TRUE(closed.load()) << "Escape left the box open";
    EXPECT_EQ(got, c.expected);
  }
  testmode::enable();
}

// A real box, open on the GUI thread for a worker, when another thread stops the program.
TEST_F(MessageBoxTest, AStopFromAnotherThreadClosesAnOpenBoxWithTheCautiousAnswer) {
  testmode::enable(false);
  std::atomic<bool> done{false};
  Button got = Button::Yes;
  std::thread asker([&] {
    got = messageBox("Question", "Go on?", Buttons::YesNo, Icon::Question);
    done = true;
  });
  std::thread stopper([] {
    waitOnGui([] { return runOnGui([] { return QApplication::activeModalWidget() != nullptr; }); },
              kMustHappenMs);
    stopProgram();
  });
  const bool answered = waitOnGui([&] { return done.load(); }, kMustHappenMs);
  testmode::enable();
  stopper.join();
  ASSERT_TRUE(answered);
  asker.join();
  EXPECT_EQ(got, Button::No);
  EXPECT_TRUE(shuttingDown());
}

}  // namespace
}  // namespace vexa
