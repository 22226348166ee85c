#include "platform/fonts.h"

#include "platform/surface.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace vexa::detail {

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

QString installedFamily(const std::string& name) {
  const std::string n = lower(name);
  if (n.find("times") != std::string::npos || n.find("serif") != std::string::npos)
    return "Liberation Serif";
  if (n.find("courier") != std::string::npos || n.find("mono") != std::string::npos ||
      n.find("fixed") != std::string::npos)
    return "Liberation Mono";
  if (n.find("arial") != std::string::npos || n.find("helv") != std::string::npos ||
      n.find("sans") != std::string::npos || n.empty())
    return "Liberation Sans";
  const QString q = QString::fromStdString(name);
  if (QFontDatabase::hasFamily(q)) return q;
  return "Liberation Sans";
}

QFont fittedFont(const QString& family, int height, int width) {
  QFont f(family);
  f.setStyleStrategy(QFont::NoAntialias);
  f.setHintingPreference(QFont::PreferFullHinting);
  if (height <= 0) height = 16;
  f.setPixelSize(height);
  int h = QFontMetrics(f).height();
  if (h > 0 && h != height) f.setPixelSize(std::max(1, (height * height + h / 2) / h));
  if (width > 0) {
    const int avg = QFontMetrics(f).averageCharWidth();
    if (avg > 0 && avg != width) f.setStretch(std::clamp(100 * width / avg, 1, 4000));
  }
  return f;
}

}  // namespace vexa::detail

namespace vexa {

int fontFamilyCount() { return static_cast<int>(QFontDatabase::families().size()); }

}  // namespace vexa
