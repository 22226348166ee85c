#include "platform/frame.h"

#include "platform/decorations.h"
#include "platform/exit.h"
#include "platform/frame_state.h"
#include "platform/gui.h"
#include "platform/qt_text.h"
#include "platform/show_again.h"
#include "platform/shown_titles.h"
#include "platform/surface.h"
#include "platform/test_mode.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <optional>
#include <utility>

namespace vexa {

namespace detail {
void menusAttach(QMainWindow* frame);   // menus.cpp
void statusAttach(QMainWindow* frame);  // statusbar.cpp
}  // namespace detail

using namespace detail;

namespace {

std::atomic<bool> gFrameOpen{false};
// The window system's own reports of the frame's state: how many came, and the last one.
std::atomic<int> gStateReports{0};
std::atomic<int> gReportedState{Qt::WindowNoState};
// How long a request to maximise waits for the window system's answer.
std::atomic<int> gAnswerBoundMs{kFrameAnswerMs};
// The frame's outer size after a restore; empty: as the window system gives it (GUI thread).
QSize gNormalSize;

// The states in which the window system sizes the frame itself.
constexpr Qt::WindowStates kSizedBySystem = Qt::WindowMaximized | Qt::WindowFullScreen;

// Where the program placed the frame, kept so that the frame is fitted again to decorations the
// window system states later (GUI thread).
struct Placement {
  QRect outer;          // border and title bar included
  QSize clientAtLeast;  // the room the windows need
  QRect within;         // that room is taken only within this area, decorations included
  QMargins fittedTo;    // the decorations stated when the frame was last fitted
  QRect given;          // the client as the widget took it then
};
std::optional<Placement> gPlacement;

// The frame's client as the placement says, with the decorations as stated now.
void fitFrame() {
  QMainWindow* w = fs().win;
  if (!w || !gPlacement) return;
  Placement& p = *gPlacement;
  const QMargins d = windowDecorations(w);
  const int across = d.left() + d.right(), down = d.top() + d.bottom();
  int width = std::max(p.outer.width() - across, p.clientAtLeast.width());
  int height = std::max(p.outer.height() - down, p.clientAtLeast.height());
  if (p.within.isValid()) {
    width = std::min(width, p.within.width() - across);
    height = std::min(height, p.within.height() - down);
  }
  w->setGeometry(p.outer.left() + d.left(), p.outer.top() + d.top(), std::max(1, width), std::max(1, height));
  // A widget that already has the size (or the place) asked for asks its window only for the place
  // (or the size), with the rest as the window last heard of it, which a window manager taking the
  // frame can have reported since: the window is asked for the whole rectangle.
  if (QWindow* window = w->windowHandle(); window && w->isVisible()) window->setGeometry(w->geometry());
  p.fittedTo = d;
  p.given = w->geometry();
}

// The first decorations stated are those of a window manager that has just taken the frame,
// which nobody could move or size before: the frame is fitted to them. Decorations stated anew
// fit a frame that still lies as it was fitted, not one the user has moved or sized since.
void fitToStatedDecorations() {
  QMainWindow* w = fs().win;
  QWindow* window = w ? w->windowHandle() : nullptr;
  if (!window || !gPlacement || (window->windowStates() & (kSizedBySystem | Qt::WindowMinimized))) return;
  const QMargins d = windowDecorations(w);
  if (d == gPlacement->fittedTo) return;
  if (gPlacement->fittedTo.isNull() || w->geometry() == gPlacement->given) fitFrame();
}

Qt::WindowStates reportedState() { return Qt::WindowStates::fromInt(gReportedState.load()); }

// A frame restored smaller than its own size, as a window system that knows no size of the
// program's gives it back (the size it had before it was first maximised), takes its own.
void takeNormalSize() {
  QMainWindow* w = fs().win;
  QWindow* window = w ? w->windowHandle() : nullptr;
  if (!window || gNormalSize.isEmpty() ||
      (window->windowStates() & (kSizedBySystem | Qt::WindowMinimized)))
    return;
  // The window's own size, which the widget may not have taken yet.
  const QMargins d = windowDecorations(w);
  const QSize outer = window->size().grownBy(d);
  if (outer.width() >= gNormalSize.width() && outer.height() >= gNormalSize.height()) return;
  w->resize(gNormalSize.shrunkBy(d));
}

class FrameWindow : public QMainWindow {
 public:
  bool forced = false;
  bool asking = false;         // the close guard is being asked (GUI thread)
  bool stopWhileAsking = false;
  QPointer<QWindow> filtered;  // the window whose events pass the frame first

  // The guard's answer; a stop from the program while it asks closes all the same.
  bool mayClose(bool byProgram) {
    asking = true;
    struct Asked {
      bool& asking;
      ~Asked() { asking = false; }
    } asked{asking};
    const bool allowed = detail::closeAllowed(byProgram);
    return allowed || std::exchange(stopWhileAsking, false);
  }

 protected:
  void showEvent(QShowEvent* e) override {
    // Closes reach the frame's window before the frame: there one can be held back. Once per
    // window, which new flags make anew.
    if (QWindow* w = windowHandle(); w && w != filtered) {
      w->installEventFilter(this);
      filtered = w;
    }
    QMainWindow::showEvent(e);
  }
  // A second close while the guard asks would be taken as done by Qt, which then destroys the
  // frame's window under the question: it is ignored instead.
  bool eventFilter(QObject* watched, QEvent* e) override {
    // Only the window system's own report of the state comes as a spontaneous event; Qt's
    // echo of the request does not.
    if (e->type() == QEvent::WindowStateChange && e->spontaneous() && watched == windowHandle())
      noteReportedState(windowHandle()->windowStates());
    if (asking && e->type() == QEvent::Close && watched == windowHandle()) {
      e->ignore();
      return true;
    }
    return QMainWindow::eventFilter(watched, e);
  }
  void noteReportedState(Qt::WindowStates now) {
    const auto before = Qt::WindowStates::fromInt(gReportedState.exchange(now.toInt()));
    gStateReports.fetch_add(1);
    // After the size that comes with the restore, which the window system sends behind it.
    if ((before & kSizedBySystem) && !(now & (kSizedBySystem | Qt::WindowMinimized)))
      QTimer::singleShot(0, this, &takeNormalSize);
  }
  void closeEvent(QCloseEvent* e) override {
    const bool byProgram = forced;
    forced = false;
    if (!mayClose(byProgram)) {
      e->ignore();
      return;
    }
    gFrameOpen.store(false);
    detail::beginShutdown();
    e->accept();
  }
};

}  // namespace

namespace detail {

FrameState& fs() {
  static FrameState s;
  return s;
}

SharedUnits& shared() {
  static SharedUnits s;
  return s;
}

UnitWin* findUnit(int unit) {
  auto it = fs().units.find(unit);
  if (it == fs().units.end() || !it->second.sub) return nullptr;
  return &it->second;
}

int unitOfSub(QMdiSubWindow* w) {
  for (auto& [u, uw] : fs().units)
    if (uw.sub == w) return u;
  return -1;
}

UnitConfig configOf(int unit) {
  std::lock_guard lock(shared().m);
  auto it = shared().configs.find(unit);
  if (it != shared().configs.end()) return it->second;
  UnitConfig c;
  if (unit == kGraphicsUnit) {
    c.cols = 80;
    c.rows = 30;
    c.widthPx = 640;
    c.heightPx = 480;
  }
  return c;
}

void applyConfig(int unit, const UnitConfig& c) {
  Surface& s = surface(unit);
  s.setCellSize(c.charWidth, c.rowHeight);
  s.setTextGrid(c.cols, c.rows);
  s.resize(c.widthPx > 0 ? c.widthPx : c.cols * c.charWidth,
           c.heightPx > 0 ? c.heightPx : c.rows * c.rowHeight);
}

void reportActivation(int to) {
  if (to < 0 || to == fs().lastActive) return;
  const int from = fs().lastActive;
  fs().lastActive = to;
  std::function<void(int, int)> report;
  {
    std::lock_guard lock(shared().m);
    report = shared().activation;
  }
  if (report) report(from, to);
}

}  // namespace detail

void createFrame() {
  initGui();
  if (fs().win && gFrameOpen.load()) return;
  if (fs().win) {
    // A fresh frame after a close (tests): drop the old one and start the runtime again.
    delete fs().win.data();
    fs().units.clear();
    fs().settle.clear();
    fs().settleHeld.clear();
    fs().lastActive = -1;
    detail::restartRuntime();
  }
  gReportedState.store(Qt::WindowNoState);
  gNormalSize = QSize();
  gPlacement.reset();
  auto* win = new FrameWindow;
  win->setAttribute(Qt::WA_DeleteOnClose, false);
  auto* mdi = new QMdiArea(win);
  mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  win->setCentralWidget(mdi);
  win->statusBar();
  win->menuBar();
  fs().win = win;
  fs().mdi = mdi;
  QObject::connect(mdi, &QMdiArea::subWindowActivated, [](QMdiSubWindow* w) {
    if (w) reportActivation(unitOfSub(w));
  });
  gFrameOpen.store(true);
  detail::menusAttach(win);
  detail::statusAttach(win);
  watchDecorations(win, &fitToStatedDecorations);
  showAgainWhatIsLost();
}

bool frameExists() { return gFrameOpen.load(); }

QMainWindow* frameWindow() { return fs().win; }
QWidget* frameWidget() { return isGuiThread() ? fs().win.data() : nullptr; }

void showFrame() {
  runOnGui([] {
    if (fs().win) fs().win->show();
  });
}

bool closeFrame(bool forcedByProgram) {
  if (!isGuiThread()) return runOnGui([=] { return closeFrame(forcedByProgram); });
  if (!fs().win || !gFrameOpen.load()) {
    if (forcedByProgram) detail::beginShutdown();
    return true;
  }
  auto* win = static_cast<FrameWindow*>(fs().win.data());
  if (win->asking) {
    // A close is being asked about: the user's second one is ignored; the program's stop closes
    // the question (with its cautious answer) and then the frame.
    if (!forcedByProgram) return false;
    win->stopWhileAsking = true;
    detail::beginShutdown();
    return true;
  }
  win->forced = forcedByProgram;
  if (!fs().win->isVisible()) {
    // A hidden frame gets no close event; ask and shut down the same way.
    win->forced = false;
    if (!win->mayClose(forcedByProgram)) return false;
    detail::beginShutdown();
    gFrameOpen.store(false);
    return true;
  }
  const bool closed = fs().win->close();
  if (closed) gFrameOpen.store(false);
  return closed;
}

void setFrameTitle(std::string_view title) {
  const QString t = toQt(title);
  testmode::record(testmode::kTitle, "frame", std::string(title));
  runOnGui([&] {
    if (fs().win) setShownTitle(*fs().win, t);
  });
}

std::string frameTitle() {
  return runOnGui([] { return fs().win ? fromQt(shownTitle(*fs().win)) : std::string(); });
}

bool setFramePlacement(int x, int y, int width, int height) {
  return runOnGui([&] {
    if (!fs().win) return false;
    gPlacement = Placement{QRect(x, y, width, height), QSize(), QRect(), QMargins(), QRect()};
    fitFrame();
    return true;
  });
}

void setFrameClientAtLeast(QSize client, const QRect& within) {
  runOnGui([&] {
    if (!fs().win || !gPlacement) return;
    gPlacement->clientAtLeast = client;
    gPlacement->within = within;
    fitFrame();
  });
}

QRect framePlacement() {
  return runOnGui([] { return fs().win ? windowOuter(fs().win) : QRect(); });
}

void setFrameMaximizable(bool on) {
  runOnGui([&] {
    QMainWindow* w = fs().win;
    if (!w || bool(w->windowFlags() & Qt::WindowMaximizeButtonHint) == on) return;
    const Qt::WindowFlags flags = w->windowFlags().setFlag(Qt::WindowMaximizeButtonHint, on);
    QWindow* window = w->windowHandle();
    if (!window) {
      w->setWindowFlags(flags);
      return;
    }
    // The window keeps its mapping and takes the new flags as they are: the widget's own way
    // unmaps and maps it again, and a window manager still starting can take that second map
    // for the first and then let go of the window, which is left unmapped for good.
    w->overrideWindowFlags(flags);
    window->setFlags(flags);
  });
}

FrameAnswer maximizeFrame() {
  struct Request {
    bool asked = false;
    bool granted = false;  // already maximised: the window system has nothing to answer
    int reports = 0;
    QSize size;
  };
  // A desktop gives a frame restored by the user back where it lay before it was maximised,
  // whatever its size then; a frame shown maximised from the first lay in the work area. The
  // reports about the window shown before come while the GUI thread turns to the request.
  runOnGui([] {
    QMainWindow* w = fs().win;
    if (w && w->isVisible() && !(w->isMaximized() && (reportedState() & Qt::WindowMaximized)))
      w->hide();
  });
  const Request r = runOnGui([] {
    Request q;
    QMainWindow* w = fs().win;
    if (!w) return q;
    q.asked = true;
    q.granted = w->isMaximized() && (reportedState() & Qt::WindowMaximized);
    q.reports = gStateReports.load();
    q.size = w->size();
    w->showMaximized();
    return q;
  });
  if (!r.asked) return {};
  // The window system answers with a state and a size together; the size is the widget's once
  // the frame's window and the widget agree on it. A report of neither state that leaves the
  // frame its size gave none: the window system leaves the size to the program, or the report
  // was sent before the request.
  const auto sized = [&r] {
    return r.granted || (gStateReports.load() != r.reports && runOnGui([&r] {
                           QMainWindow* w = fs().win;
                           if (!w || !w->windowHandle()) return true;
                           if (w->size() != w->windowHandle()->size()) return false;
                           return bool(reportedState() & kSizedBySystem) || w->size() != r.size;
                         }));
  };
  FrameAnswer a;
  const bool came = waitOnGui(sized, gAnswerBoundMs.load());
  a.state = reportedState();
  a.frame = framePlacement();
  a.answered = came && !a.frame.isEmpty();
  return a;
}

void setFrameAnswerBound(int ms) { gAnswerBoundMs.store(ms); }

void setFrameNormalSize(QSize outer) {
  runOnGui([&] { gNormalSize = outer; });
}

}  // namespace vexa
