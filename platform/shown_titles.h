#pragma once

// Window titles and menu items that may quote a name (a data file, a peak file, a dialog's
// caption). Qt reads "[*]" in a title as the place of its "modified" mark and '&' in a menu item
// as a mnemonic; these write a text so that it shows as given and read a title back as given.

#include <QString>

class QWidget;

namespace vexa {

void setShownTitle(QWidget& window, const QString& title);
QString shownTitle(const QWidget& window);

// For an item with no mnemonic of its own: every '&' shows as itself.
QString shownMenuText(const QString& text);

}  // namespace vexa
