#include "platform/file_dialogs.h"

#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/qt_text.h"
#include "platform/shown_titles.h"
#include "platform/test_mode.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include <utility>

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

// A folder's name typed and accepted enters the folder (Qt's AnyFile mode) but stays in the name
// box, where another Return would hand on a file of that name inside the folder: the box is
// emptied. Qt's own widgets are there once the dialog shows; a desktop's chooser has none.
class EmptyNameInEnteredFolder final : public QObject {
 public:
  explicit EmptyNameInEnteredFolder(QFileDialog& dialog) : QObject(&dialog) { dialog.installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Show && !model_) watch(*static_cast<QFileDialog*>(watched));
    return false;
  }

 private:
  void watch(QFileDialog& dialog) {
    model_ = dialog.findChild<QFileSystemModel*>();
    nameBox_ = dialog.findChild<QLineEdit*>("fileNameEdit");
    if (!model_ || !nameBox_) return;
    shown_ = model_->rootPath();
    connect(model_, &QFileSystemModel::rootPathChanged, this, [this](const QString& entered) {
      const QString was = std::exchange(shown_, entered);
      const QString typed = nameBox_->text();
      if (!typed.isEmpty() && QDir::cleanPath(QDir(was).absoluteFilePath(typed)) == QDir::cleanPath(entered))
        nameBox_->clear();
    });
    // Qt's completer shows its list again for the folder once loaded, though nothing is typed.
    connect(model_, &QFileSystemModel::directoryLoaded, this, [this] {
      QCompleter* c = nameBox_->completer();
      if (nameBox_->text().isEmpty() && c && c->popup()) c->popup()->hide();
    });
  }

  QPointer<QFileSystemModel> model_;
  QPointer<QLineEdit> nameBox_;
  QString shown_;
};

}  // namespace

void setUpFileDialog(QFileDialog& dialog, const FileDialogSetup& s) {
  setShownTitle(dialog, toQt(s.title));
  // Save As asks before an existing file is replaced (Qt's default). Open hands on a name that
  // does not exist yet, as the program's own name boxes do: the caller creates a new peak file
  // or log, or says itself that a data file is missing.
  dialog.setAcceptMode(s.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!s.filter.empty()) dialog.setNameFilter(toQt(s.filter));
  if (!s.dir.empty()) dialog.setDirectory(toQt(s.dir));
  if (!s.name.empty()) dialog.selectFile(toQt(s.name));
  new EmptyNameInEnteredFolder(dialog);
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
  const auto inQt = [](const PageMargins& m) { return QMarginsF(m.leftMm, m.topMm, m.rightMm, m.bottomMm); };
  const QMarginsF margins = inQt(page);
  const QMarginsF own = page.printerMargins ? inQt(*page.printerMargins) : margins;
  QPageLayout layout(QPageSize(QSizeF(page.widthMm, page.heightMm), QPageSize::Millimeter),
                     page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, own, QPageLayout::Millimeter,
                     own);
  layout.setMargins(margins);
  printer.setPageLayout(layout);
}

// The queue of the last scripted print dialog on this thread, until it is asked for: a name, not
// the printer, which may be gone by then.
thread_local std::optional<std::string> scriptedQueue;

// Qt's dialog shows its print range, pages and page set whatever its options say; a print of one
// page, or of one document as a whole, has none to choose, and an entry there is only refused.
class WholePrintDialog : public QPrintDialog {
 public:
  using QPrintDialog::QPrintDialog;
  void setVisible(bool visible) override {
    QPrintDialog::setVisible(visible);
    if (auto* range = findChild<QWidget*>("gbPrintRange"); visible && range) range->hide();
  }
};

}  // namespace

bool printDialog(QPrinter& printer) {
  if (testmode::active()) {
    testmode::record(testmode::kPrint, fromQt(printer.docName()), fromQt(printer.outputFileName()));
    scriptedQueue.reset();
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
        scriptedQueue = queue->queue;
        return true;
      }
    }
    testmode::noteUnanswered(testmode::kPrint, "");
    return false;
  }
  try {
    return runOnGui([&] {
      WholePrintDialog dlg(&printer, frameWidget());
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
  if (testmode::active() && scriptedQueue && printer.outputFormat() == QPrinter::PdfFormat &&
      printer.outputFileName().isEmpty())
    return std::exchange(scriptedQueue, std::nullopt).value_or(std::string());
  return {};
}

}  // namespace vexa
