#include "platform/menus.h"

#include "platform/gui.h"
#include "platform/menu_model.h"
#include "platform/test_mode.h"

namespace vexa {

using namespace detail;

namespace detail {

Model& model() {
  static Model s;
  return s;
}

bool selectable(MenuState s) {
  return s == MenuState::Enabled || s == MenuState::Checked || s == MenuState::Unchecked;
}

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

}  // namespace detail

namespace {

void registerLocked(MenuRoutine r) {
  if (!r || model().ids.count(r)) return;
  model().ids[r] = r == statusBarCommand ? kStatusBarCommandId : model().nextId++;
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

void recordState(int menu, int item, MenuState s) {
  testmode::record(testmode::kMenu, std::to_string(menu) + "," + std::to_string(item),
                   menuStateName(s));
}

}  // namespace

const char* menuStateName(MenuState state) {
  switch (state) {
    case MenuState::Enabled:
      return "enabled";
    case MenuState::Grayed:
      return "grayed";
    case MenuState::Disabled:
      return "disabled";
    case MenuState::Checked:
      return "checked";
    case MenuState::Unchecked:
      return "unchecked";
    case MenuState::Separator:
      return "separator";
  }
  return "";
}

bool insertMenuItem(int menu, int item, MenuState state, std::string_view text,
                    MenuRoutine routine) {
  {
    std::lock_guard lock(model().m);
    auto& ms = model().menus;
    if (item == 0) {
      if (menu < 1 || menu > static_cast<int>(ms.size()) + 1) return false;
      Menu m;
      m.entry = makeItem(state, text, routine);
      ms.insert(ms.begin() + (menu - 1), std::move(m));
      // The window list moves right with the menus after it, as a delete moves it left.
      if (model().windowList >= menu) ++model().windowList;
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
      if (model().windowList == menu)
        model().windowList = 0;
      else if (model().windowList > menu)
        --model().windowList;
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

void statusBarCommand(bool checked) {
  const bool show = !checked;
  const MenuState state = show ? MenuState::Checked : MenuState::Unchecked;
  std::vector<std::pair<int, int>> changed;
  {
    std::lock_guard lock(model().m);
    auto& ms = model().menus;
    for (std::size_t m = 0; m < ms.size(); ++m) {
      if (ms[m].entry.routine == statusBarCommand) {
        ms[m].entry.state = state;
        changed.push_back({static_cast<int>(m) + 1, 0});
      }
      for (std::size_t i = 0; i < ms[m].items.size(); ++i)
        if (ms[m].items[i].routine == statusBarCommand) {
          ms[m].items[i].state = state;
          changed.push_back({static_cast<int>(m) + 1, static_cast<int>(i) + 1});
        }
    }
  }
  for (auto [menu, item] : changed) recordState(menu, item, state);
  scheduleRebuild();
  detail::showStatusBar(show);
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
