#include "shell/editor_screen.h"

#include "common/records.h"
#include "platform/clipboard.h"
#include "platform/msgbox.h"
#include "platform/textgrid.h"

#include <atomic>

namespace vexa {

namespace {

int unit() { return records().editorwords.IEDUNIT; }

class UnitScreen final : public EditorScreen {
 public:
  void setTextPosition(int row, int col) override { vexa::setTextPosition(unit(), row, col); }
  void write(std::string_view text) override { outText(unit(), text); }
  ColorRef setTextColor(ColorRef color) override { return vexa::setTextColor(unit(), color); }
  ColorRef setBkColor(ColorRef color) override { return setTextBkColor(unit(), color); }
  void caret(int width, int height) override {
    if (width < 0) {
      destroyCaret(unit());
      return;
    }
    createCaret(unit(), width, height);
    showCaret(unit(), true);
  }
  void scroll(Scroll how) override { scrollUnit(unit(), how); }
  int scrollPixels() override { return scrollOffsetPixels(unit()); }
  void setDirectionKeys(bool on) override { setDirectionKeysToProgram(on); }
  void focus() override { focusUnit(unit()); }
  void attachKeys(KeySink sink) override { setKeySink(unit(), std::move(sink)); }
  void detachKeys() override { setKeySink(unit(), nullptr); }
  void registerMouse(int events, MouseRoutine routine) override {
    registerMouseEvent(unit(), events, std::move(routine));
  }
  void unregisterMouse(int events) override { unregisterMouseEvent(unit(), events); }
  void message(std::string_view caption, std::string_view text) override {
    messageBox(caption, text, Buttons::Ok);
  }
  bool copyText(std::string_view text) override { return copyTextToClipboard(text); }
  std::optional<std::string> pasteText() override { return pasteFromClipboard(); }
};

std::atomic<EditorScreen*> gScreen{nullptr};

}  // namespace

EditorScreen& editorScreen() {
  static UnitScreen unitScreen;
  EditorScreen* s = gScreen.load();
  return s ? *s : unitScreen;
}

void setEditorScreen(EditorScreen* screen) { gScreen.store(screen); }

}  // namespace vexa
