#pragma once

// Internal to the platform: the frame's state shared by frame.cpp and units.cpp.

#include "platform/frame.h"
#include "platform/unit_view.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <map>
#include <mutex>
#include <set>

namespace vexa::detail {

struct UnitWin {
  QPointer<QMdiSubWindow> sub;
  // The window's identity for its destroyed signal, when the pointer above may no longer be
  // read as a sub-window.
  const QObject* subKey = nullptr;
  UnitView* view = nullptr;
  UnitKind kind = UnitKind::Text;
  bool closeBox = true;
  bool programClose = false;
  int order = 0;
};

// GUI-thread state.
struct FrameState {
  QPointer<QMainWindow> win;
  QMdiArea* mdi = nullptr;
  std::map<int, UnitWin> units;
  int lastActive = -1;
  int order = 0;
  std::map<int, QTimer*> settle;
  SettleTiming settleTiming = SettleTiming::AfterCalm;
  std::set<int> settleHeld;
};
FrameState& fs();

// Any-thread state.
struct SharedUnits {
  std::mutex m;
  std::map<int, UnitConfig> configs;
  std::function<void(int, int)> activation;
  std::function<void(int)> moveSize;
};
SharedUnits& shared();

UnitWin* findUnit(int unit);
int unitOfSub(QMdiSubWindow* w);
UnitConfig configOf(int unit);
void applyConfig(int unit, const UnitConfig& c);
void reportActivation(int to);

}  // namespace vexa::detail
