#include "platform/clipboard.h"

#include "platform/gui.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vexa {

std::string joinClipboardLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) {
    const auto end = l.find_last_not_of(' ');
    if (end != std::string::npos) out.append(l, 0, end + 1);
    out += "\r\n";
  }
  return out;
}

bool copyLinesToClipboard(const std::vector<std::string>& lines) {
  return copyTextToClipboard(joinClipboardLines(lines));
}

bool copyTextToClipboard(std::string_view text) {
  const QString q = QString::fromLatin1(text.data(), static_cast<int>(text.size()));
  try {
    return runOnGui([&] {
      QClipboard* cb = QGuiApplication::clipboard();
      if (!cb) return false;
      cb->setText(q);
      return true;
    });
  } catch (const GuiGone&) {
    return false;
  }
}

std::string pasteFromClipboard() {
  QString text;
  try {
    text = runOnGui([] {
      QClipboard* cb = QGuiApplication::clipboard();
      return cb ? cb->text() : QString();
    });
  } catch (const GuiGone&) {
    return {};
  }
  qsizetype end = text.indexOf(QChar('\n'));
  if (end < 0) end = text.size();
  QString line = text.left(end);
  if (line.endsWith(QChar('\r'))) line.chop(1);
  return line.left(256).toLatin1().toStdString();
}

}  // namespace vexa
