#pragma once

#include "fixture.h"

#include "platform/executor.h"
#include "platform/menus.h"
#include "shell/menu_command.h"
#include "shell/menu_state.h"
#include "shell/submenu_commands.h"
#include "shell/submenus.h"
#include "tests/wait_bound.h"

#include <mutex>
#include <string>
#include <vector>

namespace vexa::test {

// The start bar with its submenus, and hooks that record what the commands call: "Z8" for
// session command 8, "F70" for fit code 70, and the names of the other routines.
class CommandTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(buildSubmenus());
    setPopupDispatcher([](int id) { hookproc(HookMessage::Command, id); });
    resetMenuHooks();
    resetBarPartHooks();
    MenuHooks& h = menuHooks();
    h.ZORNIK = [this](int code) { note("Z" + std::to_string(code)); };
    h.fitCommand = [this](int code) {
      records().cmdword.ICMD = code;
      note("F" + std::to_string(code));
    };
    h.ZORHIS = [this] { note("ZORHIS"); };
    h.CLEAR02 = [this](int m) { note("CLEAR02 " + std::to_string(m)); };
    h.RESET = [this] { note("RESET"); };
    h.CSPPLOT = [this] { note("CSPPLOT"); };
    h.SUBCOG = [this](bool) { note("SUBCOG"); };
    h.printActiveWindow = [this] { note("print"); };
  }
  void TearDown() override {
    EXPECT_TRUE(waitExecutorIdle(kMustHappenMs));
    resetMenuHooks();
    resetBarPartHooks();
    ShellTest::TearDown();
  }

  // Records a call with the state the bar is in at that moment.
  void note(std::string call) {
    std::lock_guard lock(m);
    calls.push_back(std::move(call));
    busy.push_back(records().menustate.MENUSBUSY.load());
    firstMenu.push_back(menuState(1, 0));
    thirdMenu.push_back(menuState(3, 0));
    inCommand.push_back(commandGuardHeld());
  }
  // Waits for the queued commands and returns what they called.
  std::vector<std::string> ran() {
    EXPECT_TRUE(waitExecutorIdle(kMustHappenMs));
    std::lock_guard lock(m);
    return calls;
  }
  void clearCalls() {
    std::lock_guard lock(m);
    calls.clear();
    busy.clear();
    firstMenu.clear();
    thirdMenu.clear();
    inCommand.clear();
  }

  std::mutex m;
  std::vector<std::string> calls;
  std::vector<bool> busy;
  std::vector<MenuState> firstMenu;
  std::vector<MenuState> thirdMenu;
  std::vector<bool> inCommand;
};

}  // namespace vexa::test
