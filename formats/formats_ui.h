#pragma once

// The window services the readers, the history and the file dialogs need, and the
// format table that names the Open dialog. The input layer wires the real message
// boxes, dialogs and table; tests put recording fakes here. formats/ itself never
// includes a window header.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexa {

// What the system's Open or Save As dialog is asked to show.
struct FileDialogRequest {
  bool save = false;    // Save As (with its own overwrite prompt) instead of Open
  std::string title;
  std::string dir;      // empty: the dialog's own choice
  std::string name;     // default name; empty: an empty name box
  std::string filter;   // as Qt writes it: "FITS Files (*.fits *.fts);;All Files (*)"
};

// Dialog 282 "General Column-Oriented Format" filled for one showing.
struct ColumnDialogRequest {
  static constexpr int kTemplate = 282;
  static constexpr int kInfo = 1511;         // static text
  static constexpr int kColumn = 1512;       // combo box, callback CBCOL
  static constexpr int kContents = 1513;     // edit
  static constexpr int kXValue = 1514;       // edit
  static constexpr int kIntensity = 1171;    // edit
  static constexpr int kUncertainty = 1515;  // edit
  static constexpr int kSkipp = 1522;        // button
  static constexpr int kNewFile = 1154;      // button

  std::string info;                       // "The input file contains  3 columns of data."
  std::vector<std::string> columnItems;   // "   1", "   2", ...
  std::string currentItem;                // "   1"
  std::string contents;                   // column text of column 1
  std::string xText, intensityText, uncertaintyText;
  std::vector<std::string> columnTexts;   // one per column, for CBCOL
};

struct ColumnDialogResult {
  enum class Exit { Ok, Cancel, Skipp, NewFile };
  Exit exit = Exit::Cancel;
  std::string xText, intensityText, uncertaintyText;
};

// Dialog 140 "Open Peak List File" (peak file) or 141 "Open Log File" (log file) filled
// for one showing.
struct OutputFileRequest {
  bool log = false;
  std::string name;                 // the name box's text
  std::vector<std::string> recent;  // the peak file's combo box list
};

struct OutputFileAnswer {
  bool cancelled = true;
  bool useOpenDialog = false;     // 1130 "Use Windows Open File Dialog"
  std::string name;               // the name box's text
  bool overwrite = false;         // 1173 "Overwrite" rather than 1174 "Append the New Data"
  bool confirmOverwrite = false;  // 1181 "Please Confirm Overwrite"
};

struct FormatsUi {
  enum class Buttons { Ok, OkCancel, YesNo };
  enum class Button { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

  std::function<Button(std::string_view caption, std::string_view text, Buttons buttons)> messageBox;
  // nullopt: cancelled or failed.
  std::function<std::optional<std::string>(const FileDialogRequest& request)> fileDialog;
  std::function<ColumnDialogResult(const ColumnDialogRequest& request)> columnDialog;
  // "Select New File" with `line` in its text line: false on Cancel, else the new
  // DATAFILE (blank for the Open dialog).
  std::function<bool(std::string_view line, std::string& DATAFILE)> newFileDialog;
  // The format position of format code IFORM (IVAL_TO_NEW).
  std::function<int(int IFORM)> formatPosition;
  std::function<OutputFileAnswer(const OutputFileRequest& request)> outputFileDialog;

  // Unwired services answer as a user who gives up would: OK for a plain message,
  // Cancel or No for a choice, a cancelled dialog.
  Button message(std::string_view caption, std::string_view text, Buttons buttons = Buttons::Ok) const;
  std::optional<std::string> chooseFile(const FileDialogRequest& request) const;
  ColumnDialogResult chooseColumns(const ColumnDialogRequest& request) const;
  bool chooseNewFile(std::string_view line, std::string& DATAFILE) const;
  int position(int IFORM) const;  // 0 unwired
  OutputFileAnswer chooseOutputFile(const OutputFileRequest& request) const;
};

// The one instance, wired by the application at start.
FormatsUi& formatsUi();

}  // namespace vexa
