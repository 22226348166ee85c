#include "platform/file_dialogs.h"

#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/test_mode.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace vexa {

namespace {

std::optional<std::string> scripted(std::string_view kind, std::string_view title) {
  testmode::record(kind, std::string(title), "");
  auto a = testmode::takeAnswer(kind);
  if (a) {
    if (auto* v = std::any_cast<std::optional<std::string>>(&*a)) return *v;
    if (auto* s = std::any_cast<std::string>(&*a)) return *s;
  }
  testmode::noteUnanswered(kind, std::string(title));
  return std::nullopt;
}

QString q(std::string_view s) { return QString::fromStdString(std::string(s)); }

}  // namespace

std::optional<std::string> openFileDialog(std::string_view title, std::string_view dir,
                                          std::string_view filter) {
  if (testmode::active()) return scripted(testmode::kOpenFile, title);
  try {
    const QString name = runOnGui(
        [&] { return QFileDialog::getOpenFileName(frameWidget(), q(title), q(dir), q(filter)); });
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
  } catch (const GuiGone&) {
    return std::nullopt;
  }
}

std::optional<std::string> saveFileDialog(std::string_view title, std::string_view defaultName,
                                          std::string_view filter) {
  if (testmode::active()) return scripted(testmode::kSaveFile, title);
  try {
    const QString name = runOnGui([&] {
      return QFileDialog::getSaveFileName(frameWidget(), q(title), q(defaultName), q(filter));
    });
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
  } catch (const GuiGone&) {
    return std::nullopt;
  }
}

bool printDialog(QPrinter& printer) {
  if (testmode::active()) {
    testmode::record(testmode::kPrint, "", "");
    if (auto a = testmode::takeAnswerAs<bool>(testmode::kPrint)) return *a;
    testmode::noteUnanswered(testmode::kPrint, "");
    return false;
  }
  try {
    return runOnGui([&] {
      QPrintDialog dlg(&printer, frameWidget());
      return dlg.exec() == QDialog::Accepted;
    });
  } catch (const GuiGone&) {
    return false;
  }
}

}  // namespace vexa
