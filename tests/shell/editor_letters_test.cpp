#include "editor_fixture.h"

#include "engine/reflines.h"
#include "shell/editor_sessions.h"

#include <optional>

namespace vexa::test {
namespace {

// The editor counts what the row shows: a letter a cell (a byte of an older Latin-1 file
// too), a wide letter two. The caret, the edits, a selection and its copy go by letters; the
// row saved holds what the row shows, in UTF-8 once it is changed.

constexpr int kLeft = kKeyArrowLeft;

struct Outcome {
  std::string shown;  // the screen's row
  std::string saved;  // the line's bytes
  std::optional<std::string> clipboard;
  int caret;  // its column afterwards
};

struct LetterRow {
  const char* name;
  std::string stored;
  int letters;        // letters of the row
  int special;        // the letter the deletions and the paste aim at (0: the first)
  int wordFrom, wordTo;  // columns a drag goes over to select a word
  Outcome typeAtEnd, typeInMiddle, backspaceAfter, deleteOn, selectAndCopy, pasteAfter;
};

const LetterRow kRows[] = {
    {"ASCII", "Linie gruen 20C", 15, 8, 7, 11,
     {"Linie gruen 20CX", "Linie gruen 20CX", std::nullopt, 17},
     {"LXinie gruen 20C", "LXinie gruen 20C", std::nullopt, 3},
     {"Linie gren 20C", "Linie gren 20C", std::nullopt, 9},
     {"Linie gren 20C", "Linie gren 20C", std::nullopt, 9},
     {"Linie gruen 20C", "Linie gruen 20C", "gruen", 12},
     {"Linie gruäen 20C", "Linie gruäen 20C", "ä", 11}},
    {"Latin-1 bytes", "Linie gr\xFCn 20\xB0" "C", 15, 8, 7, 10,
     {"Linie grün 20°CX", "Linie gr\xC3\xBCn 20\xC2\xB0" "CX", std::nullopt, 17},
     {"LXinie grün 20°C", "LXinie gr\xC3\xBCn 20\xC2\xB0" "C", std::nullopt, 3},
     {"Linie grn 20°C", "Linie grn 20\xC2\xB0" "C", std::nullopt, 9},
     {"Linie grn 20°C", "Linie grn 20\xC2\xB0" "C", std::nullopt, 9},
     {"Linie grün 20°C", "Linie gr\xFCn 20\xB0" "C", "grün", 11},
     {"Linie grüän 20°C", "Linie gr\xC3\xBC\xC3\xA4n 20\xC2\xB0" "C", "ä", 11}},
    {"UTF-8", "λ-Linie grün 20°C", 17, 0, 9, 12,
     {"λ-Linie grün 20°CX", "λ-Linie grün 20°CX", std::nullopt, 19},
     {"λX-Linie grün 20°C", "λX-Linie grün 20°C", std::nullopt, 3},
     {"-Linie grün 20°C", "-Linie grün 20°C", std::nullopt, 1},
     {"-Linie grün 20°C", "-Linie grün 20°C", std::nullopt, 1},
     {"λ-Linie grün 20°C", "λ-Linie grün 20°C", "grün", 13},
     {"λä-Linie grün 20°C", "λä-Linie grün 20°C", "ä", 3}},
    // 14 cells; the drag starts on the second half of 光 and ends on the first of 谱.
    {"wide letters", "光谱 grün 20°C", 12, 1, 2, 3,
     {"光谱 grün 20°CX", "光谱 grün 20°CX", std::nullopt, 16},
     {"光X谱 grün 20°C", "光X谱 grün 20°C", std::nullopt, 4},
     {"光 grün 20°C", "光 grün 20°C", std::nullopt, 3},
     {"光 grün 20°C", "光 grün 20°C", std::nullopt, 3},
     {"光谱 grün 20°C", "光谱 grün 20°C", "光谱", 5},
     {"光谱ä grün 20°C", "光谱ä grün 20°C", "ä", 6}},
};

enum class Step { TypeAtEnd, TypeInMiddle, BackspaceAfter, DeleteOn, SelectAndCopy, PasteAfter };

class EditorLetters : public EditorTest {
 protected:
  void lefts(int n) {
    for (int i = 0; i < n; ++i) key(kLeft);
  }
  // The caret starts after the row's last letter.
  void act(Step step, const LetterRow& r) {
    switch (step) {
      case Step::TypeAtEnd:
        key('X');
        break;
      case Step::TypeInMiddle:  // after the first letter
        lefts(r.letters - 1);
        key('X');
        break;
      case Step::BackspaceAfter:
        lefts(r.letters - r.special - 1);
        key(8);
        break;
      case Step::DeleteOn:
        lefts(r.letters - r.special);
        key(kKeyDelete);
        break;
      case Step::SelectAndCopy:
        press(r.wordFrom, 1);
        dragTo(r.wordTo, 1);
        release(r.wordTo, 1);
        key(kKeyCopy);
        break;
      case Step::PasteAfter:
        lefts(r.letters - r.special - 1);
        screen_->setClipboard("ä");
        key(22);
        break;
    }
  }
  void expectOutcome(const Outcome& o) {
    EXPECT_EQ(screen_->row(1), o.shown);
    EXPECT_EQ(line(1), o.saved);
    EXPECT_EQ(screen_->clipboard(), o.clipboard);
    EXPECT_EQ(caret().col, o.caret);
  }
};

TEST_F(EditorLetters, EveryStepActsOnTheLettersTheRowShows) {
  const struct {
    const char* name;
    Step step;
    Outcome LetterRow::*outcome;
  } steps[] = {
      {"type at the end", Step::TypeAtEnd, &LetterRow::typeAtEnd},
      {"type in the middle", Step::TypeInMiddle, &LetterRow::typeInMiddle},
      {"Backspace after the letter", Step::BackspaceAfter, &LetterRow::backspaceAfter},
      {"Delete on the letter", Step::DeleteOn, &LetterRow::deleteOn},
      {"select a word with the mouse and copy", Step::SelectAndCopy, &LetterRow::selectAndCopy},
      {"paste ä after the letter", Step::PasteAfter, &LetterRow::pasteAfter},
  };
  for (const LetterRow& row : kRows) {
    for (const auto& s : steps) {
      SCOPED_TRACE(std::string(row.name) + ": " + s.name);
      done_ = false;
      start({row.stored});
      act(s.step, row);
      expectOutcome(row.*s.outcome);
      EXPECT_EQ(finish(kKeySave), 27);
    }
  }
}

TEST_F(EditorLetters, AnyLetterTheKeyboardGivesIsTakenAndTheCaretStepsOverWholeLetters) {
  start({"ab"});
  keys({0x3BB, 0x5149, 'c'});  // λ, 光
  EXPECT_EQ(line(1), "abλ光c");
  EXPECT_EQ(screen_->row(1), "abλ光c");
  EXPECT_EQ(caret().col, 7);
  const int leftwards[] = {6, 4, 3};
  for (int col : leftwards) {
    key(kLeft);
    EXPECT_EQ(caret().col, col);
  }
  const int rightwards[] = {4, 6, 7, 7};
  for (int col : rightwards) {
    key(kKeyArrowRight);
    EXPECT_EQ(caret().col, col);
  }
  // A click on the second half of 光 puts the caret before it.
  press(5, 1);
  release(5, 1);
  EXPECT_EQ(caret().col, 4);
  EXPECT_EQ(finish(), kEditCancelled);
}

TEST_F(EditorLetters, TheLimitCountsCellsForTypingAndPasting) {
  start({std::string(73, 'a'), std::string(72, 'b'), std::string(70, 'c'), std::string(70, 'd')});
  key(0x5149);  // 光 needs two cells, one is left
  EXPECT_EQ(line(1), std::string(73, 'a'));
  key('z');
  EXPECT_EQ(line(1), std::string(73, 'a') + "z");
  key(kKeyDown);
  key(0x5149);
  EXPECT_EQ(line(2), std::string(72, 'b') + "光");
  EXPECT_EQ(screen_->row(2), std::string(72, 'b') + "光");
  EXPECT_EQ(caret().col, 75);
  key(kKeyDown);
  screen_->setClipboard("äöü");  // six bytes, three cells: 73 stays below 74
  key(22);
  EXPECT_EQ(line(3), std::string(70, 'c') + "äöü");
  EXPECT_TRUE(screen_->messages().empty());
  key(kKeyDown);
  screen_->setClipboard("光光");  // four cells reach 74
  key(22);
  EXPECT_EQ(line(4), std::string(70, 'd'));
  EXPECT_EQ(screen_->messages(),
            std::vector<std::string>{"Not Possible to Paste: Too many characters in Clipboard string"});
  EXPECT_EQ(finish(kKeySave), 27);
}

TEST_F(EditorLetters, ALineNotChangedKeepsItsBytesBesideOneChanged) {
  const std::string latin1 = "1.0 gr\xFCn 20\xB0" "C";
  start({latin1, "2.0 gr\xFCn"});
  // Moves, a click and a copy change nothing.
  keys({kLeft, kLeft, kKeyArrowRight});
  press(5, 1);
  dragTo(8, 1);
  release(8, 1);
  key(kKeyCopy);
  EXPECT_EQ(screen_->clipboard(), "grün");
  key(kKeyDown);
  key('!');
  EXPECT_EQ(finish(kKeySave), 27);
  EXPECT_EQ(lines_[0], line80(latin1));
  EXPECT_EQ(line(2), "2.0 gr\xC3\xBCn!");
}

class PeakListLetters : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    usePeakListCommands();
    records().editorwords.EDPEAKMODE = 1;
  }
};

TEST_F(PeakListLetters, TabPutsTheMarkInColumn55AndTheReaderReadsItsValue) {
  start({"  422.0000    2500    0.500  λ-Linie grün 20°C", "  500.0000    10  光谱 gr\xFCn",
         "  600.0000    10  " + std::string(35, 'x') + "光"});
  for (int k = 1; k <= 3; ++k) {
    key(9);
    EXPECT_EQ(caret().col, 57);
    text(k == 1 ? "422.5" : k == 2 ? "500.25" : "600.125");
    if (k < 3) key(kKeyDown);
  }
  EXPECT_EQ(line(1), "  422.0000    2500    0.500  λ-Linie grün 20°C" + std::string(8, ' ') + "R 422.5");
  EXPECT_EQ(line(2), "  500.0000    10  光谱 gr\xC3\xBCn" + std::string(27, ' ') + "R 500.25");
  // 光 stood in columns 54 and 55: the mark takes its place.
  EXPECT_EQ(line(3), "  600.0000    10  " + std::string(35, 'x') + " R 600.125");
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(screen_->cell(r, 55).ch, U'R') << "row " << r;
  EXPECT_EQ(finish(kKeySave), 27);

  REFLINES ref;
  const RefReadResult read = readReferenceLines(lines_, ref);
  ASSERT_EQ(read.status, RefReadResult::Status::Ok);
  EXPECT_EQ(read.nref, 3);
  EXPECT_EQ(ref.REFMEAS(1), 422.0);
  EXPECT_EQ(ref.REFVAL(1), 422.5);
  EXPECT_EQ(ref.REFMEAS(2), 500.0);
  EXPECT_EQ(ref.REFVAL(2), 500.25);
  EXPECT_EQ(ref.REFVAL(3), 600.125);
}

}  // namespace
}  // namespace vexa::test
