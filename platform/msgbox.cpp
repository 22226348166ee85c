#include "platform/msgbox.h"

#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/on_screen.h"
#include "platform/qt_text.h"
#include "platform/shown_titles.h"
#include "platform/test_mode.h"

#include "platform/exit.h"

#include <QMessageBox>
#include <QPointer>

#include <vector>

namespace vexa {

namespace {

std::vector<QPointer<QMessageBox>> gOpenBoxes;  // GUI thread

// Centred on the frame as Qt places it, yet whole on the screen when the frame is not.
class Box final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* e) override {
    QMessageBox::showEvent(e);
    keepOnScreen(this);
  }
};

Button cautious(Buttons b) {
  if (b == Buttons::Ok) return Button::Ok;
  return b == Buttons::YesNo ? Button::No : Button::Cancel;
}

Button firstButton(Buttons b) {
  return (b == Buttons::Ok || b == Buttons::OkCancel) ? Button::Ok : Button::Yes;
}

bool allows(Buttons b, Button answer) {
  switch (b) {
    case Buttons::Ok:
      return answer == Button::Ok;
    case Buttons::OkCancel:
      return answer == Button::Ok || answer == Button::Cancel;
    case Buttons::YesNo:
      return answer == Button::Yes || answer == Button::No;
    case Buttons::YesNoCancel:
      return answer == Button::Yes || answer == Button::No || answer == Button::Cancel;
  }
  return false;
}

Button showBox(const QString& caption, const QString& text, Buttons buttons, Icon icon) {
  Box box(frameWidget());
  setShownTitle(box, caption);
  // Messages quote plot texts and file names, which may hold '<' or '&'.
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  switch (icon) {
    case Icon::None:
      box.setIcon(QMessageBox::NoIcon);
      break;
    case Icon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case Icon::Warning:
      box.setIcon(QMessageBox::Warning);
      break;
    case Icon::Error:
      box.setIcon(QMessageBox::Critical);
      break;
    case Icon::Question:
      box.setIcon(QMessageBox::Question);
      break;
  }
  QMessageBox::StandardButtons sb;
  switch (buttons) {
    case Buttons::Ok:
      sb = QMessageBox::Ok;
      break;
    case Buttons::OkCancel:
      sb = QMessageBox::Ok | QMessageBox::Cancel;
      break;
    case Buttons::YesNo:
      sb = QMessageBox::Yes | QMessageBox::No;
      break;
    case Buttons::YesNoCancel:
      sb = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      break;
  }
  box.setStandardButtons(sb);
  // Escape answers as a stop would, whatever Qt would guess from the buttons' roles.
  switch (cautious(buttons)) {
    case Button::Ok:
      box.setEscapeButton(QMessageBox::Ok);
      break;
    case Button::No:
      box.setEscapeButton(QMessageBox::No);
      break;
    default:
      box.setEscapeButton(QMessageBox::Cancel);
      break;
  }
  if (shuttingDown()) return cautious(buttons);
  gOpenBoxes.push_back(&box);
  const int result = box.exec();
  std::erase(gOpenBoxes, QPointer<QMessageBox>(&box));
  if (shuttingDown()) return cautious(buttons);
  switch (result) {
    case QMessageBox::Cancel:
      return Button::Cancel;
    case QMessageBox::Yes:
      return Button::Yes;
    case QMessageBox::No:
      return Button::No;
    case QMessageBox::Ok:
      return Button::Ok;
    default:  // closed by Esc or the close box
      return cautious(buttons);
  }
}

}  // namespace

Button messageBox(std::string_view caption, std::string_view text, Buttons buttons, Icon icon) {
  if (testmode::active()) {
    testmode::record(testmode::kBox, std::string(caption), std::string(text));
    if (buttons == Buttons::Ok) return Button::Ok;  // nothing to choose, nothing scripted
    auto answer = testmode::takeAnswerAs<Button>(testmode::kMessageBox);
    if (answer && allows(buttons, *answer)) return *answer;
    testmode::noteUnanswered(testmode::kMessageBox, std::string(caption));
    return firstButton(buttons);
  }
  const QString c = toQt(caption);
  const QString t = toQt(text);
  try {
    return runOnGui([&] { return showBox(c, t, buttons, icon); });
  } catch (const GuiGone&) {
    return cautious(buttons);  // shutting down
  }
}

namespace detail {
void closeMessageBoxes() {
  for (const QPointer<QMessageBox>& box : std::vector(gOpenBoxes))
    if (box) box->done(0);
}
}  // namespace detail

void notAvailable(std::string_view what) {
  std::string text = "Sorry, this command is not available yet!";
  if (!what.empty()) text += "\n(" + std::string(what) + ")";
  messageBox("Not Available", text, Buttons::Ok, Icon::Information);
}

}  // namespace vexa
