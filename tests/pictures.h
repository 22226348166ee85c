#pragma once

// Where the tests keep their pictures for a look by eye: a folder of the build tree, one
// subfolder per test program, never the working directory. Two runs of a program may keep the
// same picture at once: each writes its whole file and puts it in place in one step.

#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QString>

#include <filesystem>
#include <string>

namespace vexa::test {

inline QString picturePath(const std::string& name) {
  const std::filesystem::path file = std::filesystem::path(VEXA_PICTURE_DIR) / name;
  std::filesystem::create_directories(file.parent_path());
  return QString::fromStdString(file.string());
}

inline bool savePicture(const QImage& image, const std::string& name) {
  const QString path = picturePath(name);
  QSaveFile file(path);
  const QByteArray format = QFileInfo(path).suffix().toLatin1();  // as save(path) takes it
  return file.open(QIODevice::WriteOnly) && image.save(&file, format.constData()) && file.commit();
}

}  // namespace vexa::test
