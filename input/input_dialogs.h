#pragma once

// The input command's dialogs on the dialog layer, and the readers' window services
// (message boxes, the system's file dialog, the column dialog) on the platform.

#include <string>
#include <string_view>
#include <vector>

#include "dialogs/records.h"
#include "input/free_format.h"

namespace vexa {

// A dialog record built from its template for one showing.
class DialogRecord {
 public:
  explicit DialogRecord(int templateId);
  ~DialogRecord();
  DialogRecord(const DialogRecord&) = delete;
  DialogRecord& operator=(const DialogRecord&) = delete;
  bool ok() const { return ok_; }
  DLGREC& operator*() { return dlg_; }

  void setText(int id, std::string_view text);
  void setItems(int id, const std::vector<std::string>& items);
  void setCheck(int id, bool on);
  void setEnabled(int id, bool on);
  std::string text(int id);
  int selectedPosition(int id);  // of a drop-down list's chosen item, from 1
  bool checked(int id);
  int modal();  // the button that ended it; 2 when the template could not be built

 private:
  DLGREC dlg_;
  bool ok_ = false;
};

// The recent data files as a combo box lists them: HISTDATA, or `name` alone when
// the list is empty.
std::vector<std::string> recentDataFiles(std::string_view name);

// Dialogs 287 and 138 for the free-format readers.
FreeFormatDialogs freeFormatDialogs();
// Message boxes, the Open dialog, dialogs 282 and 124 and the format positions for
// the formats layer, unless a test installed its own.
void wireFormatsUi();

// "Select New File" (124) with `line` in its text line: the new DATAFILE (blank
// for the system's open dialog), or false on Cancel.
bool selectNewFile(std::string_view line, std::string& DATAFILE);

// "Error Reading Input Data" (142).
void readErrorDialog(std::string_view firstLine, std::string_view DATAFILE);

}  // namespace vexa
