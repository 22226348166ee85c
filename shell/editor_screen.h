#pragma once

// What the line editor needs of its window: text cells with a position and colours, a caret,
// vertical scrolling, the window's keys and mouse, a message box and the clipboard. The
// editor's unit (IEDUNIT) binds it in the program; tests put a screen of their own in.

#include "platform/frame.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/surface.h"

#include <optional>
#include <string>
#include <string_view>

namespace vexa {

class EditorScreen {
 public:
  virtual ~EditorScreen() = default;

  virtual void setTextPosition(int row, int col) = 0;
  // Text (UTF-8; a byte that is no UTF-8 is its Latin-1 letter) from the position on, without
  // leaving the row: a letter a cell, a wide one two; the position moves on by those cells.
  virtual void write(std::string_view text) = 0;
  virtual ColorRef setTextColor(ColorRef color) = 0;  // each returns the previous colour
  virtual ColorRef setBkColor(ColorRef color) = 0;
  // A caret width x height pixels at the text position; a negative width removes it.
  virtual void caret(int width, int height) = 0;

  virtual void scroll(Scroll how) = 0;
  virtual int scrollPixels() = 0;  // the view's vertical offset

  // Direction keys and F1-F10 reach the key sink instead of scrolling the window.
  virtual void setDirectionKeys(bool on) = 0;
  virtual void focus() = 0;
  virtual void attachKeys(KeySink sink) = 0;
  virtual void detachKeys() = 0;
  virtual void registerMouse(int events, MouseRoutine routine) = 0;
  virtual void unregisterMouse(int events) = 0;

  virtual void message(std::string_view caption, std::string_view text) = 0;
  virtual bool copyText(std::string_view text) = 0;
  virtual std::optional<std::string> pasteText() = 0;  // the first line; nullopt: no text
};

// The screen of the running editor: the window of IEDUNIT unless a test put another in.
EditorScreen& editorScreen();
void setEditorScreen(EditorScreen* screen);  // nullptr: the window of IEDUNIT again

}  // namespace vexa
