#pragma once

// Dialogs and message boxes open whole on the screen: a place that would cut one off at an
// edge (one centred on a frame still small in a corner) moves it inside.

class QWidget;

namespace vexa {

// GUI thread. Moves a window, its frame included, inside the available area of the screen it
// lies on; one larger than that area keeps its top left corner inside. Other widgets stay.
void keepOnScreen(QWidget* window);

}  // namespace vexa
