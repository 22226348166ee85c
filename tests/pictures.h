#pragma once

// Where the tests keep their pictures for a look by eye: a folder of the build tree, one
// subfolder per test program, never the working directory.

#include <QImage>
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
  return image.save(picturePath(name));
}

}  // namespace vexa::test
