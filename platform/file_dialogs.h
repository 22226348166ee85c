#pragma once

// The system's open, save and print dialogs, callable from any thread. In test mode the answers
// come from the script (testmode::kOpenFile, kSaveFile: std::optional<std::string>;
// kPrint: bool, PrintToPdf or PrintToQueue); a missing answer counts as unanswered and cancels.
// Each file dialog is also recorded under its kind: the title as caption,
// "directory\nname\nfilter" as text; the print dialog with the printer's document name as
// caption and the file it offers as text.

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

// Caption, mode, filters, starting directory and name box of `dialog`; a folder named in its name
// box and accepted is entered with the box emptied.
void setUpFileDialog(QFileDialog& dialog, const FileDialogSetup& setup);

// nullopt: cancelled.
std::optional<std::string> openFileDialog(std::string_view title, std::string_view dir,
                                          std::string_view name, std::string_view filter);
std::optional<std::string> saveFileDialog(std::string_view title, std::string_view dir,
                                          std::string_view name, std::string_view filter);
// Margins of a page, in millimetres.
struct PageMargins {
  double leftMm = 10.0;
  double topMm = 10.0;
  double rightMm = 10.0;
  double bottomMm = 10.0;
};

// A page as a scripted print dialog hands it back. The margins are those the dialog shows, on the
// page in the orientation chosen; the printer's own margins, the band it cannot print, are given
// apart where they differ (none given: the margins themselves).
struct PrintPage : PageMargins {
  double widthMm = 210.0;
  double heightMm = 297.0;
  int dpi = 100;
  bool landscape = false;
  std::optional<PageMargins> printerMargins;
};

// A scripted answer of the print dialog: accepted, printing into a PDF file.
struct PrintToPdf : PrintPage {
  std::string path;
};

// A scripted answer of the print dialog: accepted, printing on a print queue. As Qt holds a
// queue's page: the printer's own margins are those of its paper held portrait, as its
// description states them, whatever the orientation; until the user types one, the margins shown
// are those same numbers.
struct PrintToQueue : PrintPage {
  std::string queue;
  int copies = 1;
};

// True when the user accepted; printer then holds the choices. No page range or selection is
// offered: what is printed is one page or one document as a whole.
bool printDialog(QPrinter& printer);

// The print queue that `printer` prints on as the dialog left it, without an instance's name;
// empty when it prints into a file. (In test mode, the queue a scripted dialog answered stands
// for the printer; it is taken by the first ask after that dialog.)
std::string printQueue(const QPrinter& printer);

}  // namespace vexa
