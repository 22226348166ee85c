#pragma once

// Templates size their texts for the original dialog font; the substitute draws some
// of them wider. Such a text takes free room of the dialog to the right of its control,
// else a slightly condensed, then a slightly smaller face of the dialog's font.

#include <QRect>
#include <vector>

class QWidget;

namespace vexa {

// How far (in pixels from its left edge) a control may grow to the right without
// touching another control, leaving a control that holds it (a group box) or the
// dialog. `gap` is kept free before each of them.
int dlgTextRoom(QRect control, const std::vector<QRect>& others, int dialogWidth, int gap);

// Notes the control's own width and its room, then fits its text.
void dlgSetTextRoom(QWidget* w, int room);

// Fits the control's current text (after every change of it): its own width and the
// dialog's font when the text fits them, else the narrowest width within its room
// that holds the text, else the whole room and the first face that holds it.
void dlgFitText(QWidget* w);

}  // namespace vexa
