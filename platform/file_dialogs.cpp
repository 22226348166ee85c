#include "platform/file_dialogs.h"

#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/qt_text.h"
#include "platform/shown_titles.h"
#include "platform/test_mode.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace vexa {

namespace {

std::optional<std::string> scripted(std::string_view kind, const FileDialogSetup& s) {
  testmode::record(kind, s.title, s.dir + '\n' + s.name + '\n' + s.filter);
  auto a = testmode::takeAnswer(kind);
  if (a) {
    if (auto* v = std::any_cast<std::optional<std::string>>(&*a)) return *v;
    if (auto* str = std::any_cast<std::string>(&*a)) return *str;
  }
  testmode::noteUnanswered(kind, s.title);
  return std::nullopt;
}

std::optional<std::string> fileDialog(const FileDialogSetup& s) {
  if (testmode::active()) return scripted(s.save ? testmode::kSaveFile : testmode::kOpenFile, s);
  try {
    const QString name = runOnGui([&] {
      QFileDialog dialog(frameWidget());
      setUpFileDialog(dialog, s);
      if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
      return dialog.selectedFiles().constFirst();
    });
    if (name.isEmpty()) return std::nullopt;
    return fromQt(name);
  } catch (const GuiGone&) {
    return std::nullopt;
  }
}

}  // namespace

void setUpFileDialog(QFileDialog& dialog, const FileDialogSetup& s) {
  setShownTitle(dialog, toQt(s.title));
  // Save As asks before an existing file is replaced (Qt's default); Open takes only
  // existing files.
  dialog.setAcceptMode(s.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(s.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!s.filter.empty()) dialog.setNameFilter(toQt(s.filter));
  if (!s.dir.empty()) dialog.setDirectory(toQt(s.dir));
  if (!s.name.empty()) dialog.selectFile(toQt(s.name));
}

std::optional<std::string> openFileDialog(std::string_view title, std::string_view dir,
                                          std::string_view name, std::string_view filter) {
  return fileDialog({false, std::string(title), std::string(dir), std::string(name), std::string(filter)});
}

std::optional<std::string> saveFileDialog(std::string_view title, std::string_view dir,
                                          std::string_view name, std::string_view filter) {
  return fileDialog({true, std::string(title), std::string(dir), std::string(name), std::string(filter)});
}

namespace {

void setPage(QPrinter& printer, const PrintPage& page) {
  printer.setResolution(page.dpi);
  const QMarginsF margins(page.leftMm, page.topMm, page.rightMm, page.bottomMm);
  printer.setPageLayout(QPageLayout(QPageSize(QSizeF(page.widthMm, page.heightMm), QPageSize::Millimeter),
                                    page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                                    QPageLayout::Millimeter, margins));
}

// The queue of the last scripted print dialog on this thread, for the printer it answered.
struct ScriptedQueue {
  const QPrinter* printer = nullptr;
  std::string queue;
};
thread_local ScriptedQueue scriptedQueue;

}  // namespace

bool printDialog(QPrinter& printer) {
  if (testmode::active()) {
    testmode::record(testmode::kPrint, fromQt(printer.docName()), fromQt(printer.outputFileName()));
    scriptedQueue = {&printer, {}};
    auto a = testmode::takeAnswer(testmode::kPrint);
    if (a) {
      if (const bool* accepted = std::any_cast<bool>(&*a)) return *accepted;
      if (const PrintToPdf* pdf = std::any_cast<PrintToPdf>(&*a)) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(toQt(pdf->path));
        setPage(printer, *pdf);
        return true;
      }
      if (const PrintToQueue* queue = std::any_cast<PrintToQueue>(&*a)) {
        // Stands in for a system printer: a PDF printer without a file, and the queue's name.
        printer.setOutputFileName(QString());
        printer.setOutputFormat(QPrinter::PdfFormat);
        setPage(printer, *queue);
        printer.setCopyCount(queue->copies);
        scriptedQueue.queue = queue->queue;
        return true;
      }
    }
    testmode::noteUnanswered(testmode::kPrint, "");
    return false;
  }
  try {
    return runOnGui([&] {
      QPrintDialog dlg(&printer, frameWidget());
      dlg.setOption(QAbstractPrintDialog::PrintSelection, false);
      dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
      dlg.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
      dlg.setMinMax(1, 1);
      return dlg.exec() == QDialog::Accepted;
    });
  } catch (const GuiGone&) {
    return false;
  }
}

std::string printQueue(const QPrinter& printer) {
  if (printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty()) {
    // "queue/instance" names a queue's saved options; the job goes to the queue itself.
    const QString name = printer.printerName();
    return fromQt(name.left(name.indexOf('/')));
  }
  if (testmode::active() && scriptedQueue.printer == &printer) return scriptedQueue.queue;
  return {};
}

}  // namespace vexa
