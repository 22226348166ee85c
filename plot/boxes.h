#pragma once

// The clickable boxes of the graphics window and the text panel's scroll bar (BOXTABLE).

namespace vexa {

// Rectangles of the scroll bar and of boxes A..E from PLOTFRAME and WINMETRICS; the thumb
// starts at the bottom of its track and the scroll bar counts as not drawn.
void DEFINEBOXES();

// The scroll bar: track, arrow boxes and thumb (nothing in the publication layout).
void DRAWSCBOXES();

// Edges of scroll-bar box 1 (up), 2 (down) or 3 (thumb): raised with state 1, else flat.
void BOX3D(int state, int box);

// Moves the thumb's top to window y (at most ITRACKBOT); in the publication layout it only
// records the place.
void MOVESC(int y);

// Track and box colours of the scroll bar in the current scheme.
int scrollTrackColour();
int scrollBoxColour();

}  // namespace vexa
