#include "platform/menus.h"

#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/test_mode.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <atomic>
#include <map>
#include <mutex>

namespace vexa {

namespace {

struct Item {
  std::string text;
  MenuRoutine routine = nullptr;
  MenuState state = MenuState::Enabled;
  std::uint64_t uid = 0;
  bool popup = false;
  std::vector<PopupItem> popupItems;
};

struct Menu {
  Item entry;
  std::vector<Item> items;
};

struct Model {
  std::mutex m;
  std::vector<Menu> menus;
  std::map<MenuRoutine, int> ids;
  int nextId = kFirstProgramId;
  int windowList = 0;
  std::uint64_t nextUid = 0;
  std::function<void(int)> dispatch;
};

Model& model() {
  static Model s;
  return s;
}

QPointer<QMainWindow> gFrame;
std::atomic<bool> gRebuildPosted{false};

void registerLocked(MenuRoutine r) {
  if (r && !model().ids.count(r)) model().ids[r] = model().nextId++;
}

Item makeItem(MenuState state, std::string_view text, MenuRoutine routine) {
  registerLocked(routine);
  Item it;
  it.text = std::string(text);
  it.routine = routine;
  it.state = state;
  it.uid = ++model().nextUid;
  return it;
}

// (menu, item) to the stored item; nullptr when it does not exist. Caller holds the lock.
Item* findLocked(int menu, int item) {
  auto& ms = model().menus;
  if (menu < 1 || menu > static_cast<int>(ms.size())) return nullptr;
  Menu& m = ms[static_cast<std::size_t>(menu - 1)];
  if (item == 0) return &m.entry;
  if (item < 1 || item > static_cast<int>(m.items.size())) return nullptr;
  return &m.items[static_cast<std::size_t>(item - 1)];
}

bool selectable(MenuState s) {
  return s == MenuState::Enabled || s == MenuState::Checked || s == MenuState::Unchecked;
}

void rebuildNow();

void scheduleRebuild() {
  if (!gRebuildPosted.exchange(true)) postToGui([] { rebuildNow(); });
}

// Runs the routine of the item with this uid, if it is still there and selectable.
bool chooseUid(std::uint64_t uid) {
  MenuRoutine r = nullptr;
  bool checked = false;
  {
    std::lock_guard lock(model().m);
    for (auto& m : model().menus) {
      auto consider = [&](Item& it, bool menuOk) {
        if (it.uid != uid) return;
        if (menuOk && selectable(it.state)) {
          r = it.routine;
          checked = it.state == MenuState::Checked;
        }
      };
      const bool menuOk = selectable(m.entry.state);
      consider(m.entry, menuOk);
      for (auto& it : m.items) consider(it, menuOk);
    }
  }
  if (!r) return false;
  r(checked);
  return true;
}

void addAction(QMenu* qm, const Item& it) {
  if (it.state == MenuState::Separator) {
    qm->addSeparator();
    return;
  }
  const QString text = QString::fromStdString(it.text);
  if (it.popup) {
    QMenu* sub = qm->addMenu(text);
    for (const PopupItem& p : it.popupItems) {
      const int id = p.id;
      QObject::connect(sub->addAction(QString::fromStdString(p.text)), &QAction::triggered,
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
  QObject::connect(a, &QAction::triggered, [uid] { chooseUid(uid); });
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
    QAction* a = qm->addAction(QString("&%1 %2").arg(++n).arg(QString::fromStdString(title)));
    a->setProperty("vexaWindowList", true);
    const int u = unit;
    QObject::connect(a, &QAction::triggered, [u] { activateUnit(u); });
  }
}

void rebuildNow() {
  gRebuildPosted.store(false);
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
    const QString title = QString::fromStdString(m.entry.text);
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

void recordState(int menu, int item, MenuState s) {
  testmode::record(testmode::kMenu, std::to_string(menu) + "," + std::to_string(item), menuStateName(s));
}

}  // namespace

namespace detail {
void menusAttach(QMainWindow* frame) {
  gFrame = frame;
  rebuildNow();
}
}  // namespace detail

const char* menuStateName(MenuState state) {
  switch (state) {
    case MenuState::Enabled: return "enabled";
    case MenuState::Grayed: return "grayed";
    case MenuState::Disabled: return "disabled";
    case MenuState::Checked: return "checked";
    case MenuState::Unchecked: return "unchecked";
    case MenuState::Separator: return "separator";
  }
  return "";
}

bool insertMenuItem(int menu, int item, MenuState state, std::string_view text, MenuRoutine routine) {
  {
    std::lock_guard lock(model().m);
    auto& ms = model().menus;
    if (item == 0) {
      if (menu < 1 || menu > static_cast<int>(ms.size()) + 1) return false;
      Menu m;
      m.entry = makeItem(state, text, routine);
      ms.insert(ms.begin() + (menu - 1), std::move(m));
    } else {
      if (menu < 1 || menu > static_cast<int>(ms.size())) return false;
      auto& items = ms[static_cast<std::size_t>(menu - 1)].items;
      if (item < 1 || item > static_cast<int>(items.size()) + 1) return false;
      items.insert(items.begin() + (item - 1), makeItem(state, text, routine));
    }
  }
  recordState(menu, item, state);
  scheduleRebuild();
  return true;
}

bool appendMenuItem(int menu, MenuState state, std::string_view text, MenuRoutine routine) {
  int item;
  {
    std::lock_guard lock(model().m);
    auto& ms = model().menus;
    if (menu < 1 || menu > static_cast<int>(ms.size())) return false;
    auto& items = ms[static_cast<std::size_t>(menu - 1)].items;
    items.push_back(makeItem(state, text, routine));
    item = static_cast<int>(items.size());
  }
  recordState(menu, item, state);
  scheduleRebuild();
  return true;
}

bool deleteMenuItem(int menu, int item) {
  {
    std::lock_guard lock(model().m);
    auto& ms = model().menus;
    if (!findLocked(menu, item)) return false;
    if (item == 0) {
      ms.erase(ms.begin() + (menu - 1));
      if (model().windowList == menu) model().windowList = 0;
      else if (model().windowList > menu) --model().windowList;
    } else {
      auto& items = ms[static_cast<std::size_t>(menu - 1)].items;
      items.erase(items.begin() + (item - 1));
    }
  }
  scheduleRebuild();
  return true;
}

bool modifyMenuState(int menu, int item, MenuState state) {
  {
    std::lock_guard lock(model().m);
    Item* it = findLocked(menu, item);
    if (!it) return false;
    it->state = state;
  }
  recordState(menu, item, state);
  scheduleRebuild();
  return true;
}

bool modifyMenuText(int menu, int item, std::string_view text) {
  {
    std::lock_guard lock(model().m);
    Item* it = findLocked(menu, item);
    if (!it) return false;
    it->text = std::string(text);
  }
  scheduleRebuild();
  return true;
}

bool modifyMenuRoutine(int menu, int item, MenuRoutine routine) {
  {
    std::lock_guard lock(model().m);
    Item* it = findLocked(menu, item);
    if (!it) return false;
    registerLocked(routine);
    it->routine = routine;
  }
  scheduleRebuild();
  return true;
}

int menuCount() {
  std::lock_guard lock(model().m);
  return static_cast<int>(model().menus.size());
}

int menuItemCount(int menu) {
  std::lock_guard lock(model().m);
  if (!findLocked(menu, 0)) return 0;
  return static_cast<int>(model().menus[static_cast<std::size_t>(menu - 1)].items.size());
}

MenuState menuState(int menu, int item) {
  std::lock_guard lock(model().m);
  const Item* it = findLocked(menu, item);
  return it ? it->state : MenuState::Separator;
}

std::string menuText(int menu, int item) {
  std::lock_guard lock(model().m);
  const Item* it = findLocked(menu, item);
  return it ? it->text : std::string();
}

int menuItemId(int menu, int item) {
  std::lock_guard lock(model().m);
  const Item* it = findLocked(menu, item);
  if (!it || !it->routine) return 0;
  return model().ids[it->routine];
}

int routineId(MenuRoutine routine) {
  std::lock_guard lock(model().m);
  auto it = model().ids.find(routine);
  return it == model().ids.end() ? 0 : it->second;
}

void setWindowListMenu(int menu) {
  {
    std::lock_guard lock(model().m);
    model().windowList = menu;
  }
  scheduleRebuild();
}

bool setPopup(int menu, int item, std::string_view title, std::vector<PopupItem> items) {
  if (item < 1) return false;
  for (const PopupItem& p : items)
    if (p.id < kFirstPopupId || p.id > kLastPopupId) return false;
  {
    std::lock_guard lock(model().m);
    Item* it = findLocked(menu, item);
    if (!it) return false;
    it->text = std::string(title);
    it->routine = nullptr;
    it->popup = true;
    it->popupItems = std::move(items);
    if (it->state == MenuState::Separator) it->state = MenuState::Enabled;
  }
  scheduleRebuild();
  return true;
}

std::vector<PopupItem> popupItems(int menu, int item) {
  std::lock_guard lock(model().m);
  const Item* it = findLocked(menu, item);
  return it && it->popup ? it->popupItems : std::vector<PopupItem>{};
}

void setPopupDispatcher(std::function<void(int id)> dispatch) {
  std::lock_guard lock(model().m);
  model().dispatch = std::move(dispatch);
}

bool chooseMenuItem(int menu, int item) {
  std::uint64_t uid;
  {
    std::lock_guard lock(model().m);
    const Item* it = findLocked(menu, item);
    if (!it) return false;
    uid = it->uid;
  }
  return runOnGui([uid] { return chooseUid(uid); });
}

bool choosePopupCommand(int id) {
  if (id < kFirstPopupId || id > kLastPopupId) return false;
  std::function<void(int)> d;
  {
    std::lock_guard lock(model().m);
    d = model().dispatch;
  }
  if (!d) return false;
  runOnGui([&] { d(id); });
  return true;
}

void resetMenus() {
  {
    std::lock_guard lock(model().m);
    model().menus.clear();
    model().ids.clear();
    model().nextId = kFirstProgramId;
    model().windowList = 0;
    model().dispatch = nullptr;
  }
  scheduleRebuild();
}

}  // namespace vexa
