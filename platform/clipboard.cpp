#include "platform/clipboard.h"

#include "platform/gui.h"
#include "platform/qt_text.h"

#include "common/text_code.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

namespace vexa {

namespace {

constexpr std::size_t kPasteBytes = 256;

}  // namespace

std::string joinClipboardLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) {
    const auto end = l.find_last_not_of(' ');
    if (end != std::string::npos) out.append(l, 0, end + 1);
    out += '\n';
  }
  return out;
}

bool copyLinesToClipboard(const std::vector<std::string>& lines) {
  return copyTextToClipboard(joinClipboardLines(lines));
}

bool copyTextToClipboard(std::string_view text) {
  const QString q = toQt(text);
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

std::optional<std::string> pasteFromClipboard() {
  std::optional<QString> text;
  try {
    text = runOnGui([]() -> std::optional<QString> {
      QClipboard* cb = QGuiApplication::clipboard();
      const QMimeData* data = cb ? cb->mimeData() : nullptr;
      if (!data || !data->hasText()) return std::nullopt;
      return cb->text();
    });
  } catch (const GuiGone&) {
    return std::nullopt;
  }
  if (!text) return std::nullopt;
  // 256 UTF-16 units hold at least 256 bytes of UTF-8; a letter's second half stays with it.
  qsizetype units = std::min(text->size(), static_cast<qsizetype>(kPasteBytes));
  if (units < text->size() && text->at(units).isLowSurrogate()) ++units;
  std::string line = fromQt(text->left(units));
  const auto end = line.find_first_of(std::string_view("\r\n\0", 3));
  if (end != std::string::npos) line.resize(end);
  line.resize(wholeCharacters(line, kPasteBytes));
  return line;
}

}  // namespace vexa
