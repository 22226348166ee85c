#include "platform/frame.h"

#include "platform/frame_state.h"
#include "platform/gui.h"
#include "platform/qt_text.h"
#include "platform/shown_titles.h"
#include "platform/surface.h"
#include "platform/test_mode.h"
#include "platform/unit_view.h"

#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QPixmap>
#include <QScrollBar>

#include <algorithm>
#include <set>

namespace vexa {

using namespace detail;

namespace {

void reportSettled(int unit) {
  std::function<void(int)> report;
  {
    std::lock_guard lock(shared().m);
    report = shared().moveSize;
  }
  if (report && findUnit(unit)) report(unit);
}

void settleLater(int unit) {
  switch (fs().settleTiming) {
    case SettleTiming::AtOnce:
      // Queued: the window's layout and scroll bars follow the change within the same task.
      postToGui([unit] { reportSettled(unit); });
      return;
    case SettleTiming::Held:
      fs().settleHeld.insert(unit);
      return;
    case SettleTiming::AfterCalm:
      break;
  }
  QTimer*& t = fs().settle[unit];
  if (!t) {
    t = new QTimer(fs().mdi);
    t->setSingleShot(true);
    t->setInterval(250);
    QObject::connect(t, &QTimer::timeout, [unit] { reportSettled(unit); });
  }
  t->start();
}

class SubFilter : public QObject {
 public:
  explicit SubFilter(int unit, QObject* parent) : QObject(parent), unit_(unit) {}

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() == QEvent::Close) {
      UnitWin* uw = findUnit(unit_);
      if (uw && !uw->closeBox && !uw->programClose) {
        e->ignore();
        return true;
      }
    } else if (e->type() == QEvent::Resize || e->type() == QEvent::Move) {
      settleLater(unit_);
    }
    return QObject::eventFilter(obj, e);
  }

 private:
  int unit_;
};

// The scroll bars come and go by a queued call; settle it now so the client area is right.
void settleScrollBars(UnitWin& uw) { QCoreApplication::sendPostedEvents(uw.view, QEvent::MetaCall); }

Qt::WindowFlags buttonFlags(const UnitButtons& b) {
  Qt::WindowFlags f = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (b.closeBox) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (b.minimizeBox) f |= Qt::WindowMinimizeButtonHint;
  if (b.maximizeBox) f |= Qt::WindowMaximizeButtonHint;
  return f;
}

QIcon blankIcon() {
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  return QIcon(p);
}

}  // namespace

namespace detail {

void surfaceChanged(int unit) {
  postToGui([unit] {
    surface(unit).repaintDone();
    if (Canvas* c = canvasOf(unit)) {
      c->syncSize();
      c->update();
    }
  });
}

Canvas* canvasOf(int unit) {
  UnitWin* uw = findUnit(unit);
  return uw ? uw->view->canvas() : nullptr;
}

UnitView::UnitView(int unit, bool graphics) : graphics_(graphics) {
  setFrameShape(QFrame::NoFrame);
  canvas_ = new Canvas(unit, this);
  setWidget(canvas_);
  setWidgetResizable(false);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setBackgroundRole(QPalette::Dark);
  if (graphics) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  } else {
    // A text wider than its window scrolls sideways too; one that fits shows no bar.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  }
  setFocusProxy(canvas_);
}

}  // namespace detail
bool openUnit(int unit, UnitKind kind, std::optional<UnitButtons> buttons) {
  return runOnGui([&] {
    if (findUnit(unit)) return true;
    if (!fs().mdi) return false;
    const UnitConfig c = configOf(unit);
    surface(unit).clear();
    applyConfig(unit, c);
    auto* view = new detail::UnitView(unit, kind == UnitKind::Graphics);
    view->setClientSize(QSize(surface(unit).width(), surface(unit).height()));
    QMdiSubWindow* sub = fs().mdi->addSubWindow(view);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(blankIcon());  // not the toolkit's logo
    setShownTitle(*sub, toQt(c.title));
    sub->installEventFilter(new SubFilter(unit, sub));
    UnitWin uw;
    uw.sub = sub;
    uw.subKey = sub;
    uw.view = view;
    uw.kind = kind;
    uw.order = ++fs().order;
    if (buttons) {
      uw.closeBox = buttons->closeBox;
      sub->setWindowFlags(buttonFlags(*buttons));
    }
    fs().units[unit] = uw;
    QObject::connect(sub, &QObject::destroyed, [unit, sub] {
      auto it = fs().units.find(unit);
      // Deleted late, after the unit was opened again: the number belongs to the new window.
      if (it != fs().units.end() && it->second.subKey != sub) return;
      if (it != fs().units.end()) fs().units.erase(it);
      if (fs().lastActive == unit) fs().lastActive = -1;
    });
    view->canvas()->syncSize();
    sub->resize(sub->sizeHint());
    sub->show();
    settleScrollBars(fs().units[unit]);
    return true;
  });
}

bool unitOpen(int unit) {
  return runOnGui([&] { return findUnit(unit) != nullptr; });
}

std::optional<UnitKind> unitKind(int unit) {
  return runOnGui([&]() -> std::optional<UnitKind> {
    const UnitWin* uw = findUnit(unit);
    if (!uw) return std::nullopt;
    return uw->kind;
  });
}

void closeUnit(int unit) {
  runOnGui([&] {
    UnitWin* uw = findUnit(unit);
    if (!uw) return;
    uw->programClose = true;
    QPointer<QMdiSubWindow> sub = uw->sub;
    fs().units.erase(unit);
    if (fs().lastActive == unit) fs().lastActive = -1;
    if (sub) sub->close();
  });
}

std::vector<std::pair<int, std::string>> openUnits() {
  return runOnGui([] {
    std::vector<std::pair<int, std::pair<int, std::string>>> v;
    for (auto& [u, uw] : fs().units)
      if (uw.sub) v.push_back({uw.order, {u, fromQt(shownTitle(*uw.sub))}});
    std::sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<std::pair<int, std::string>> out;
    for (auto& e : v) out.push_back(e.second);
    return out;
  });
}

bool activateUnit(int unit) {
  return runOnGui([&] {
    UnitWin* uw = findUnit(unit);
    if (!uw) return false;
    fs().mdi->setActiveSubWindow(uw->sub);
    reportActivation(unit);  // the area may not report it while the frame is inactive
    return true;
  });
}

int activeUnit() {
  return runOnGui([] { return findUnit(fs().lastActive) ? fs().lastActive : -1; });
}

bool focusUnit(int unit) {
  return runOnGui([&] {
    UnitWin* uw = findUnit(unit);
    if (!uw) return false;
    fs().mdi->setActiveSubWindow(uw->sub);
    reportActivation(unit);
    uw->view->canvas()->setFocus();
    return true;
  });
}

bool setUnitConfig(int unit, const UnitConfig& config) {
  {
    std::lock_guard lock(shared().m);
    shared().configs[unit] = config;
  }
  applyConfig(unit, config);
  setUnitTitle(unit, config.title);
  return runOnGui([&] {
    if (UnitWin* uw = findUnit(unit)) {
      uw->view->setClientSize(QSize(surface(unit).width(), surface(unit).height()));
      uw->view->canvas()->syncSize();
      uw->sub->resize(uw->sub->sizeHint());
      settleScrollBars(*uw);
    }
    return true;
  });
}

UnitConfig unitConfig(int unit) { return configOf(unit); }

bool setUnitPlacementCells(int unit, int leftCol, int topRow, int rows, int cols) {
  const UnitConfig c = configOf(unit);
  return runOnGui([&] {
    UnitWin* uw = findUnit(unit);
    if (!uw) return false;
    uw->view->setClientSize(QSize(cols * c.charWidth, rows * c.rowHeight));
    uw->sub->resize(uw->sub->sizeHint());
    uw->sub->move(leftCol * c.charWidth, topRow * c.rowHeight);
    settleScrollBars(*uw);
    return true;
  });
}

QRect unitClientRect(int unit) {
  return runOnGui([&] {
    UnitWin* uw = findUnit(unit);
    if (!uw) return QRect();
    QWidget* vp = uw->view->viewport();
    return QRect(vp->mapTo(fs().mdi, QPoint(0, 0)), vp->size());
  });
}

QRect unitClientOnScreen(int unit) {
  return runOnGui([&] {
    UnitWin* uw = findUnit(unit);
    if (!uw) return QRect();
    QWidget* vp = uw->view->viewport();
    return QRect(vp->mapToGlobal(QPoint(0, 0)), vp->size());
  });
}

void setUnitTitle(int unit, std::string_view title) {
  testmode::record(testmode::kTitle, std::to_string(unit), std::string(title));
  {
    std::lock_guard lock(shared().m);
    auto it = shared().configs.find(unit);
    if (it != shared().configs.end()) it->second.title = std::string(title);
  }
  const QString t = toQt(title);
  runOnGui([&] {
    if (UnitWin* uw = findUnit(unit)) setShownTitle(*uw->sub, t);
  });
}

std::string unitTitle(int unit) {
  return runOnGui([&] {
    UnitWin* uw = findUnit(unit);
    return uw ? fromQt(shownTitle(*uw->sub)) : std::string();
  });
}

void setUnitButtons(int unit, bool closeBox, bool minimizeBox, bool maximizeBox) {
  runOnGui([&] {
    UnitWin* uw = findUnit(unit);
    if (!uw) return;
    uw->closeBox = closeBox;
    uw->sub->setWindowFlags(buttonFlags({closeBox, minimizeBox, maximizeBox}));
    uw->sub->show();
  });
}

void setUnitHScroll(int unit, bool on) {
  runOnGui([&] {
    UnitWin* uw = findUnit(unit);
    if (!uw || uw->view->graphics()) return;
    uw->view->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    uw->sub->resize(uw->sub->sizeHint());
    settleScrollBars(*uw);
  });
}

void scrollUnit(int unit, Scroll how) {
  const int rowH = configOf(unit).rowHeight;
  runOnGui([&] {
    UnitWin* uw = findUnit(unit);
    if (!uw) return;
    QScrollBar* bar = uw->view->verticalScrollBar();
    switch (how) {
      case Scroll::Top:
        bar->setValue(0);
        break;
      case Scroll::Bottom:
        bar->setValue(bar->maximum());
        break;
      case Scroll::LineUp:
        bar->setValue(bar->value() - rowH);
        break;
      case Scroll::LineDown:
        bar->setValue(bar->value() + rowH);
        break;
      case Scroll::PageUp:
      case Scroll::PageDown: {
        const int page = std::max(1, uw->view->viewport()->height() / std::max(1, rowH)) * rowH;
        bar->setValue(bar->value() + (how == Scroll::PageUp ? -page : page));
        break;
      }
    }
  });
}

void scrollUnitToRow(int unit, int row) {
  const int rowH = configOf(unit).rowHeight;
  runOnGui([&] {
    if (UnitWin* uw = findUnit(unit)) uw->view->verticalScrollBar()->setValue((row - 1) * rowH);
  });
}

int firstVisibleRow(int unit) {
  const int rowH = std::max(1, configOf(unit).rowHeight);
  return scrollOffsetPixels(unit) / rowH + 1;
}

int scrollOffsetPixels(int unit) {
  return runOnGui([&] {
    UnitWin* uw = findUnit(unit);
    return uw ? uw->view->verticalScrollBar()->value() : 0;
  });
}

void onActivation(std::function<void(int from, int to)> report) {
  std::lock_guard lock(shared().m);
  shared().activation = std::move(report);
}

void onMoveSizeDone(std::function<void(int unit)> report) {
  std::lock_guard lock(shared().m);
  shared().moveSize = std::move(report);
}

void setSettleTiming(SettleTiming timing) {
  runOnGui([timing] {
    for (auto& [unit, t] : fs().settle) {
      if (t && t->isActive()) {
        t->stop();
        fs().settleHeld.insert(unit);
      }
    }
    fs().settleTiming = timing;
  });
  if (timing != SettleTiming::Held) deliverSettleReports();
}

void deliverSettleReports() {
  runOnGui([] {
    std::set<int> held;
    held.swap(fs().settleHeld);
    for (int unit : held) reportSettled(unit);
  });
}

}  // namespace vexa
