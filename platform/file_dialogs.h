#pragma once

// The system's open, save and print dialogs, callable from any thread. In test mode the answers
// come from the script (testmode::kOpenFile, kSaveFile: std::optional<std::string>;
// kPrint: bool or PrintToPdf); a missing answer counts as unanswered and cancels. Each file dialog is also
// recorded under its kind: the title as caption, "directory\nname\nfilter" as text; the print
// dialog with the printer's document name as caption and the file it offers as text.

#include <optional>
#include <string>
#include <string_view>

class QFileDialog;
class QPrinter;

namespace vexa {

// What an Open or Save As dialog starts with; an empty directory or name leaves the
// dialog's own choice and an empty name box.
struct FileDialogSetup {
  bool save = false;
  std::string title;
  std::string dir;
  std::string name;
  std::string filter;  // as Qt writes it, e.g. "Spectra (*.dat *.csv);;All files (*)"
};

// Caption, mode, filters, starting directory and name box of `dialog`.
void setUpFileDialog(QFileDialog& dialog, const FileDialogSetup& setup);

// nullopt: cancelled.
std::optional<std::string> openFileDialog(std::string_view title, std::string_view dir,
                                          std::string_view name, std::string_view filter);
std::optional<std::string> saveFileDialog(std::string_view title, std::string_view dir,
                                          std::string_view name, std::string_view filter);
// A scripted answer of the print dialog: accepted, printing into a PDF file of this page.
struct PrintToPdf {
  std::string path;
  double widthMm = 210.0;
  double heightMm = 297.0;
  int dpi = 100;
  bool landscape = false;
  double marginMm = 10.0;  // on every side
};

// True when the user accepted; printer then holds the choices. No page range or selection is
// offered: what is printed is one page or one document as a whole.
bool printDialog(QPrinter& printer);

}  // namespace vexa
