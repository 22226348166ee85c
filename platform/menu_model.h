#pragma once

// Internal to the platform: the menu model shared by menus.cpp and menu_bar.cpp.

#include "platform/menus.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vexa::detail {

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
Model& model();

bool selectable(MenuState s);
// Runs the routine of the item with this uid, if it is still there and selectable.
bool chooseUid(std::uint64_t uid);
// Brings the bar on screen in line with the model, soon, on the GUI thread.
void scheduleRebuild();
void showStatusBar(bool on);  // statusbar.cpp

}  // namespace vexa::detail
