#include "platform/shown_titles.h"

#include <QWidget>

namespace vexa {

namespace {

// Qt drops a lone "[*]" of an unmodified window and shows each "[*][*]" as one "[*]".
const QLatin1String kMark("[*]");
const QLatin1String kMarkTwice("[*][*]");

}  // namespace

void setShownTitle(QWidget& window, const QString& title) {
  QString t = title;
  window.setWindowTitle(t.replace(kMark, kMarkTwice));
}

QString shownTitle(const QWidget& window) { return window.windowTitle().replace(kMarkTwice, kMark); }

QString shownMenuText(const QString& text) {
  QString t = text;
  return t.replace(QLatin1Char('&'), QLatin1String("&&"));
}

}  // namespace vexa
