#pragma once

// A recording stand-in for the window services: every message, file request and
// column dialog is kept, and the answers come from scripts.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "common/records.h"
#include "formats/formats_ui.h"

namespace vexa::test {

struct ShownMessage {
  std::string caption;
  std::string text;
  FormatsUi::Buttons buttons;
};

class FakeUi {
 public:
  FakeUi() {
    resetRecords();
    FormatsUi& ui = formatsUi();
    ui.messageBox = [this](std::string_view caption, std::string_view text, FormatsUi::Buttons b) {
      messages.push_back({std::string(caption), std::string(text), b});
      if (answers.empty()) return b == FormatsUi::Buttons::YesNo ? FormatsUi::Button::Yes : FormatsUi::Button::Ok;
      const FormatsUi::Button a = answers.front();
      answers.pop_front();
      return a;
    };
    ui.fileDialog = [this](const FileDialogRequest& r) {
      fileRequests.push_back(r);
      return fileAnswer;
    };
    ui.columnDialog = [this](const ColumnDialogRequest& r) {
      columnRequests.push_back(r);
      if (columnAnswers.empty()) return ColumnDialogResult{};  // Cancel
      const ColumnDialogResult a = columnAnswers.front();
      columnAnswers.pop_front();
      return a;
    };
    ui.newFileDialog = [this](std::string_view line, std::string& DATAFILE) {
      newFileLines.emplace_back(line);
      if (newFileAnswers.empty()) return false;  // Cancel
      DATAFILE = newFileAnswers.front();
      newFileAnswers.pop_front();
      return true;
    };
    ui.outputFileDialog = [this](const OutputFileRequest& r) {
      outputRequests.push_back(r);
      if (outputAnswers.empty()) return OutputFileAnswer{};  // Cancel
      const OutputFileAnswer a = outputAnswers.front();
      outputAnswers.pop_front();
      return a;
    };
  }
  ~FakeUi() { formatsUi() = FormatsUi{}; }
  FakeUi(const FakeUi&) = delete;
  FakeUi& operator=(const FakeUi&) = delete;

  // Answers to questions in order; when they run out, Yes or OK.
  std::deque<FormatsUi::Button> answers;
  std::optional<std::string> fileAnswer;
  std::deque<ColumnDialogResult> columnAnswers;
  // New DATAFILE texts for "Select New File"; when they run out, Cancel.
  std::deque<std::string> newFileAnswers;
  // Answers of dialogs 140 and 141; when they run out, Cancel.
  std::deque<OutputFileAnswer> outputAnswers;

  std::vector<ShownMessage> messages;
  std::vector<FileDialogRequest> fileRequests;
  std::vector<ColumnDialogRequest> columnRequests;
  std::vector<std::string> newFileLines;
  std::vector<OutputFileRequest> outputRequests;
};

// OK in dialog 140 or 141 with `name`; for the log, the radio button and the confirmation.
inline OutputFileAnswer okOutput(std::string name, bool overwrite = false, bool confirm = false,
                                 bool openDialog = false) {
  OutputFileAnswer a;
  a.cancelled = false;
  a.name = std::move(name);
  a.overwrite = overwrite;
  a.confirmOverwrite = confirm;
  a.useOpenDialog = openDialog;
  return a;
}

inline ColumnDialogResult okColumns(std::string x, std::string y, std::string s) {
  return {ColumnDialogResult::Exit::Ok, std::move(x), std::move(y), std::move(s)};
}

}  // namespace vexa::test
