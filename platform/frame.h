#pragma once

// The frame: a multiple-document main window with its menu bar and status bar, and its child
// windows addressed by small unit numbers. Every function may be called from any thread
// (widget work is marshalled to the GUI thread) unless it says otherwise.

#include <QRect>
#include <QSize>
#include <QtCore/qnamespace.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QMainWindow;
class QWidget;

namespace vexa {

inline constexpr int kGraphicsUnit = 0;
inline constexpr int kEditorUnit = 30;  // editors and the text export
inline constexpr int kResultUnit = 31;  // residual plot and "Total Fit Result"

// GUI thread. Creates the frame (hidden) once; after a close a new call makes a fresh one.
void createFrame();
bool frameExists();
QMainWindow* frameWindow();  // GUI thread; nullptr before createFrame
QWidget* frameWidget();
void showFrame();
// Closes the frame; a close not forced by the program asks the close guard. While the guard
// asks, a further close is ignored (false) and a forced one ends the question and the frame.
bool closeFrame(bool forcedByProgram);

void setFrameTitle(std::string_view title);
std::string frameTitle();
// The frame's outer rectangle in screen pixels, border and title bar included, as far as the
// window system has stated them (platform/decorations.h; until then they count as 0). When it
// states them later, or anew, the frame is fitted to the rectangle again, unless the user has
// sized it since; a frame the user moved stays where it is.
bool setFramePlacement(int x, int y, int width, int height);
// The frame's client grows to `client` at least (the room its windows need), as far as the
// frame, decorations included, stays within `within`. Kept with the placement, which it needs.
void setFrameClientAtLeast(QSize client, const QRect& within);
QRect framePlacement();
// Without the maximise box the frame cannot be maximised; it stays shown where it was.
void setFrameMaximizable(bool on);
// How the window system answered a request for the frame maximised.
struct FrameAnswer {
  // A state came from the window system with a size for the frame, and the frame has it.
  bool answered = false;
  // The state the window system reported last: maximised, full screen (a kiosk desktop), or
  // neither (a tiling desktop, or one that leaves the size to the program).
  Qt::WindowStates state = Qt::WindowNoState;
  // The frame's outer rectangle, border and title bar included; on Wayland its position is not
  // the one on the screen.
  QRect frame;
};
// Shows the frame maximised and waits until the window system has given it a size, in whatever
// state it grants; a window system that gives none within the answer bound leaves the frame as
// it is, unanswered.
FrameAnswer maximizeFrame();
// The answer bound: kFrameAnswerMs, or a test's own.
inline constexpr int kFrameAnswerMs = 10000;
void setFrameAnswerBound(int ms);
// The frame's outer size whenever the user restores it from maximised or full screen and the
// window system leaves it smaller (it knows no size of the program's own): the frame takes
// this size. An empty size, the default, leaves it as the window system gives it.
void setFrameNormalSize(QSize outer);

enum class UnitKind { Graphics, Text };

// Title-bar buttons of a child window; windows without a close box cannot be closed by the user.
struct UnitButtons {
  bool closeBox = true;
  bool minimizeBox = true;
  bool maximizeBox = true;
};

// Opens the unit's child window (a no-op when open), with the buttons given already when it
// first shows. Graphics windows show their surface unscrolled; text windows scroll by lines
// over a surface of all their rows.
bool openUnit(int unit, UnitKind kind, std::optional<UnitButtons> buttons = std::nullopt);
bool unitOpen(int unit);
std::optional<UnitKind> unitKind(int unit);  // nullopt when not open
void closeUnit(int unit);
std::vector<std::pair<int, std::string>> openUnits();  // unit and title, in opening order
bool activateUnit(int unit);
int activeUnit();  // -1 when no child window is active
bool focusUnit(int unit);

// Size of a unit's surface and text grid. A width or height of 0 comes from cols x charWidth
// or rows x rowHeight.
struct UnitConfig {
  int widthPx = 0;
  int heightPx = 0;
  int cols = 80;
  int rows = 25;
  int charWidth = 8;
  int rowHeight = 16;
  std::string title;
};
bool setUnitConfig(int unit, const UnitConfig& config);
UnitConfig unitConfig(int unit);

// Places the child window in text cells of the unit (columns and rows counted from 0) with a
// client area of rows x cols cells; a surface larger than that scrolls.
bool setUnitPlacementCells(int unit, int leftCol, int topRow, int rows, int cols);
QRect unitClientRect(int unit);  // visible client area, in the frame's workspace coordinates
QRect unitClientOnScreen(int unit);  // the same in screen pixels; empty when not open
void setUnitTitle(int unit, std::string_view title);
std::string unitTitle(int unit);
void setUnitButtons(int unit, bool closeBox, bool minimizeBox, bool maximizeBox);
// Whether a text window has a horizontal scroll bar (shown while its text is wider than the
// window; the default) or none at all.
void setUnitHScroll(int unit, bool on);

// Scrolling of text windows by lines.
enum class Scroll { Top, Bottom, LineUp, LineDown, PageUp, PageDown };
void scrollUnit(int unit, Scroll how);
void scrollUnitToRow(int unit, int row);  // makes row the first visible (1-based)
int firstVisibleRow(int unit);            // 1-based
int scrollOffsetPixels(int unit);

// Reports, on the GUI thread, activation passing from one child window to another (-1 none).
void onActivation(std::function<void(int from, int to)> report);
// Reports, on the GUI thread, that a child window has been moved or resized and has settled.
void onMoveSizeDone(std::function<void(int unit)> report);
// When that report comes: 250 ms after the window's last move or resize (the default); at once,
// queued behind the change; or held until deliverSettleReports. The last two give tests one
// order of events each. A change of timing holds the reports then pending, and delivers them
// unless the new timing is Held.
enum class SettleTiming { AfterCalm, AtOnce, Held };
void setSettleTiming(SettleTiming timing);
// Delivers the held reports now, one per window, on the GUI thread.
void deliverSettleReports();

}  // namespace vexa
