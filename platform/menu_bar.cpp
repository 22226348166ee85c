#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/menu_model.h"
#include "platform/qt_text.h"
#include "platform/shown_titles.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <atomic>

namespace vexa::detail {

namespace {

QPointer<QMainWindow> gFrame;
std::atomic<bool> gRebuildPosted{false};
std::atomic<int> gUpdates{0};  // open MenuBarUpdate scopes
std::atomic<bool> gDeferred{false};

void addAction(QMenu* qm, const Item& it) {
  if (it.state == MenuState::Separator) {
    qm->addSeparator();
    return;
  }
  const QString text = toQt(it.text);
  if (it.popup) {
    QMenu* sub = qm->addMenu(text);
    for (const PopupItem& p : it.popupItems) {
      const int id = p.id;
      QObject::connect(sub->addAction(toQt(p.text)), &QAction::triggered,
                       [id] { choosePopupCommand(id); });
    }
    sub->setEnabled(selectable(it.state));
    return;
  }
  QAction* a = qm->addAction(text);
  a->setEnabled(selectable(it.state));
  if (it.state == MenuState::Checked || it.state == MenuState::Unchecked) {
    a->setCheckable(true);
    a->setChecked(it.state == MenuState::Checked);
  }
  const std::uint64_t uid = it.uid;
  // The routine decides the check mark; the bar shows the model again, not Qt's own toggle.
  QObject::connect(a, &QAction::triggered, [uid] {
    chooseUid(uid);
    scheduleRebuild();
  });
}

void fillWindowList(QMenu* qm) {
  for (QAction* a : qm->actions())
    if (a->property("vexaWindowList").toBool()) {
      qm->removeAction(a);
      a->deleteLater();
    }
  const auto units = openUnits();
  if (units.empty()) return;
  QAction* sep = qm->addSeparator();
  sep->setProperty("vexaWindowList", true);
  int n = 0;
  for (auto& [unit, title] : units) {
    QAction* a = qm->addAction(QString("&%1 %2").arg(++n).arg(shownMenuText(toQt(title))));
    a->setProperty("vexaWindowList", true);
    const int u = unit;
    QObject::connect(a, &QAction::triggered, [u] { activateUnit(u); });
  }
}

}  // namespace

void rebuildNow() {
  gRebuildPosted.store(false);
  if (gUpdates.load() > 0) {
    gDeferred.store(true);
    return;
  }
  if (!gFrame) return;
  QMenuBar* bar = gFrame->menuBar();
  bar->clear();
  std::vector<Menu> menus;
  int windowList;
  {
    std::lock_guard lock(model().m);
    menus = model().menus;
    windowList = model().windowList;
  }
  int index = 0;
  for (const Menu& m : menus) {
    ++index;
    const QString title = toQt(m.entry.text);
    if (m.items.empty() && m.entry.routine && index != windowList) {
      QAction* a = bar->addAction(title);
      a->setEnabled(selectable(m.entry.state));
      const std::uint64_t uid = m.entry.uid;
      QObject::connect(a, &QAction::triggered, [uid] { chooseUid(uid); });
      continue;
    }
    QMenu* qm = bar->addMenu(title);
    qm->setEnabled(selectable(m.entry.state));
    for (const Item& it : m.items) addAction(qm, it);
    if (index == windowList)
      QObject::connect(qm, &QMenu::aboutToShow, [qm] { fillWindowList(qm); });
  }
}

void scheduleRebuild() {
  if (gUpdates.load() > 0) {
    gDeferred.store(true);
    return;
  }
  if (!gRebuildPosted.exchange(true)) postToGui([] { rebuildNow(); });
}

void menusAttach(QMainWindow* frame) {
  gFrame = frame;
  rebuildNow();
}

}  // namespace vexa::detail

namespace vexa {

MenuBarUpdate::MenuBarUpdate() { ++detail::gUpdates; }

MenuBarUpdate::~MenuBarUpdate() {
  if (--detail::gUpdates == 0 && detail::gDeferred.exchange(false)) detail::scheduleRebuild();
}

}  // namespace vexa
