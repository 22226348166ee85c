#pragma once

// The dialog layer's window side on Qt widgets.

#include <QPixmap>
#include <QRect>

#include "dialogs/backend.h"

class QPainter;
class QWidget;

namespace vexa {

// Where a static's owner-draw routine paints: the control's rectangle.
struct DlgPaintContext {
  QPainter* painter = nullptr;
  QRect rect;
};

// Makes the Qt window side the layer's backend, on the platform's services: work
// on the GUI thread, the message box, the program stop. The frame owns dialogs that
// have no other owner; when it closes, open dialogs end with return value 2.
void installQtDialogs();

// Ends every open dialog of the layer with that return value.
void dlgEndAll(int returnValue);

// The widget behind a window handle of the layer (nullptr when gone).
QWidget* dlgWidget(WindowHandle w);
WindowHandle dlgHandle(QWidget* w);

// Images for DX_IMAGE: a handle > 0 names a pixmap (bitmaps) or an icon.
int dlgRegisterImage(const QPixmap& pixmap, bool icon = false);
const QPixmap* dlgImage(int handle);  // nullptr for 0 or an unknown handle

// Pixel size of dialog units for the template's font (no FONT: 8 points).
struct DlgBaseUnits {
  double bx = 0, by = 0;
  int x(int du) const;
  int y(int du) const;
};
DlgBaseUnits dlgBaseUnits(int pointSize);

}  // namespace vexa
