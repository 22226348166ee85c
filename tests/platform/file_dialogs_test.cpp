// What the Open and Save As dialogs start with: caption, mode, filters, directory and
// name box, in the Qt dialog itself and in the test mode's record.

#include "platform/file_dialogs.h"

#include "platform/test_mode.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/common/temp_dir.h"
#include "tests/user_input.h"
#include "tests/wait_bound.h"

namespace vexa {
namespace {

const std::string kDir = std::string(VEXA_SOURCE_DIR) + "/data/examples";

TEST(FileDialogSetUp, TheQtDialogShowsCaptionDirectoryNameAndFilters) {
  const struct {
    bool save;
    std::string dir, name;
  } cases[] = {
      {false, kDir, ".peak"},
      {false, kDir, ""},
      {true, kDir, "calibrated.peak"},
      {true, "", "fit.log"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.save ? "save " : "open ") + c.dir + " " + c.name);
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QString before = dialog.directory().absolutePath();
    setUpFileDialog(dialog, {c.save, "Open Old Peak List File", c.dir, c.name,
                             "Peak Files (*.peak);;All Files (*)"});
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Open Old Peak List File");
    EXPECT_EQ(dialog.acceptMode(), c.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Open too: its callers create a new peak file or log, or report a missing file themselves.
    EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
    EXPECT_EQ(dialog.nameFilters(), (QStringList{"Peak Files (*.peak)", "All Files (*)"}));
    const QString dir = c.dir.empty() ? before : QDir(QString::fromStdString(c.dir)).absolutePath();
    EXPECT_EQ(dialog.directory().absolutePath(), dir);
    auto* nameBox = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(nameBox, nullptr);
    EXPECT_EQ(nameBox->text().toStdString(), c.name);
  }
}

// A name typed into Qt's own Open dialog that names no file yet is handed on: the caller creates
// the new peak file or log, or says itself that the data file is missing.
TEST(FileDialogSetUp, TheQtOpenDialogTakesANameThatDoesNotExistYet) {
  const test::TempDir dir;
  const std::string wanted = dir.file("new.peak");
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  setUpFileDialog(dialog,
                  {false, "Open Old Peak List File", dir.path(), ".peak", "Peak Files (*.peak);;All Files (*)"});
  dialog.show();
  ASSERT_TRUE(test::activeWindow(&dialog));
  auto* nameBox = dialog.findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(nameBox, nullptr);
  nameBox->setFocus();
  test::typeOverAll("new.peak");
  // A refusal comes as a modal box of its own; it is read and closed so that the test goes on.
  std::string refusal;
  QTimer::singleShot(0, [&refusal] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      refusal = box->text().toStdString();
      box->reject();
    }
  });
  test::press(Qt::Key_Return);
  EXPECT_EQ(refusal, "");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  ASSERT_EQ(dialog.selectedFiles().size(), 1);
  EXPECT_EQ(dialog.selectedFiles().constFirst().toStdString(), wanted);
  EXPECT_FALSE(std::filesystem::exists(wanted)) << "the dialog itself creates nothing";
}

// A folder's name typed into Qt's own Open dialog, and Return, enters that folder with an empty
// name box; another Return, with no file named, accepts nothing: the caller creates no peak file
// or log named as the folder, inside it.
TEST(FileDialogSetUp, TheQtOpenDialogBrowsesIntoAFolderTypedInIt) {
  const test::TempDir dir;
  const std::string folder = dir.file("my data");
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  setUpFileDialog(dialog,
                  {false, "Open Old Peak List File", dir.path(), ".peak", "Peak Files (*.peak);;All Files (*)"});
  QStringList chosen;
  QObject::connect(&dialog, &QFileDialog::filesSelected, [&chosen](const QStringList& f) { chosen += f; });
  dialog.show();
  ASSERT_TRUE(test::activeWindow(&dialog));
  auto* nameBox = dialog.findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(nameBox, nullptr);
  nameBox->setFocus();
  auto* model = dialog.findChild<QFileSystemModel*>();
  ASSERT_NE(model, nullptr);
  bool loaded = false;
  QObject::connect(model, &QFileSystemModel::directoryLoaded,
                   [&loaded, &folder](const QString& path) { loaded = loaded || path.toStdString() == folder; });
  test::typeOverAll("my data");
  test::press(Qt::Key_Return);
  EXPECT_EQ(dialog.directory().absolutePath().toStdString(), folder);
  EXPECT_EQ(nameBox->text().toStdString(), "");
  // Nor does the completer's list of names come back over the dialog once the folder is read.
  ASSERT_TRUE(QTest::qWaitFor([&loaded] { return loaded; }, kMustHappenMs));
  QCoreApplication::processEvents();
  EXPECT_FALSE(nameBox->completer() && nameBox->completer()->popup()->isVisible());
  test::press(Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(chosen.isEmpty()) << chosen.join(", ").toStdString();
  EXPECT_EQ(dialog.directory().absolutePath().toStdString(), folder);
  EXPECT_EQ(nameBox->text().toStdString(), "");
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  dialog.reject();
}

TEST(FileDialogSetUp, TestModeRecordsWhatTheDialogWouldStartWith) {
  testmode::enable();
  testmode::pushAnswer(testmode::kOpenFile, std::optional<std::string>("/d/a.peak"));
  testmode::pushAnswer(testmode::kSaveFile, std::optional<std::string>());
  EXPECT_EQ(openFileDialog("Open Old Peak List File", "/d", ".peak", "Peak Files (*.peak)"), "/d/a.peak");
  EXPECT_EQ(saveFileDialog("Save Log File", "/logs", "fit.log", "Log Files (*.log)"), std::nullopt);
  const auto opened = testmode::records(testmode::kOpenFile);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].caption, "Open Old Peak List File");
  EXPECT_EQ(opened[0].text, "/d\n.peak\nPeak Files (*.peak)");
  const auto saved = testmode::records(testmode::kSaveFile);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].caption, "Save Log File");
  EXPECT_EQ(saved[0].text, "/logs\nfit.log\nLog Files (*.log)");
  EXPECT_EQ(testmode::unanswered(), 0);
}

}  // namespace
}  // namespace vexa
