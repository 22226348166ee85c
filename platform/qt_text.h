#pragma once

// The one crossing between the program's texts (UTF-8, common/text_code.h) and Qt's.

#include <QString>

#include <string>
#include <string_view>

namespace vexa {

QString toQt(std::string_view text);
std::string fromQt(const QString& text);

}  // namespace vexa
