#include "platform/qt_text.h"

#include "common/text_code.h"

namespace vexa {

QString toQt(std::string_view text) {
  if (isUtf8(text)) return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const std::u32string c = decodeText(text);
  return QString::fromUcs4(c.data(), static_cast<qsizetype>(c.size()));
}

std::string fromQt(const QString& text) { return text.toStdString(); }

}  // namespace vexa
