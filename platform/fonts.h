#pragma once

// Internal to the platform: fonts for graphics text and text cells.

#include <QFont>
#include <QString>

#include <string>

namespace vexa::detail {

// Families named in font options mapped onto installed ones, Liberation as the fallback.
QString installedFamily(const std::string& name);
// A font whose cell is height pixels high and whose average character is width pixels wide
// (0: natural width); drawn without antialiasing so that pixels are exact.
QFont fittedFont(const QString& family, int height, int width);

}  // namespace vexa::detail
