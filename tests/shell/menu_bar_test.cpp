#include "shell/initialsettings.h"
#include "shell/menu_callbacks.h"
#include "shell/submenus.h"
#include "shell/window_setup.h"

#include "fixture.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <string>
#include <vector>

namespace vexa {
namespace {

// A bar entry or menu item as the user sees it: "-" for a separator, then the text with
// " [grayed]", " [ ]" (unchecked) or " [x]" (checked).
std::string seen(QAction* a) {
  if (a->isSeparator()) return "-";
  std::string s = a->text().toStdString();
  if (!a->isEnabled()) s += " [grayed]";
  if (a->isCheckable()) s += a->isChecked() ? " [x]" : " [ ]";
  return s;
}

QAction* barEntry(const std::string& text) {
  for (QAction* a : frameWindow()->menuBar()->actions())
    if (a->text().toStdString() == text) return a;
  return nullptr;
}

std::vector<std::string> seenMenu(const std::string& title) {
  std::vector<std::string> out;
  QAction* e = barEntry(title);
  if (!e || !e->menu()) return out;
  for (QAction* a : e->menu()->actions()) out.push_back(seen(a));
  return out;
}

class MenuBar : public test::ShellTest {};

TEST_F(MenuBar, StartBarHasTheFourteenMenusInOrder) {
  settle();
  std::vector<std::string> bar;
  for (QAction* a : frameWindow()->menuBar()->actions()) bar.push_back(seen(a));
  const std::vector<std::string> expected = {
      "Fi&le", "Peak &File", "Main",  "Zoom",      "Fit F&unc", "Fit Contr&ol", "Start",
      "Pe&ak", "End",        "Fit &1/Repeat [grayed]", "Clear", "Plot Func",   "Au&to", "Help"};
  EXPECT_EQ(bar, expected);
  // Commands on the bar have no drop-down list.
  for (const char* command : {"Peak &File", "Zoom", "Start", "Pe&ak", "End", "Clear", "Au&to"})
    EXPECT_EQ(barEntry(command)->menu(), nullptr) << command;
}

TEST_F(MenuBar, DropDownListsCarryTheirTextsStatesAndSeparators) {
  settle();
  EXPECT_EQ(seenMenu("Fi&le"),
            (std::vector<std::string>{"Input Ne&w Data Set", "-", "Input Calculated Spectrum",
                                      "Open an Old Peak File", "Enable Saving to &Log File [ ]",
                                      "-", "Export Plotted Data (&ascii)",
                                      "Export Input Data (&binary)", "-", "P&rint Screen",
                                      "Save screen as a bitmap", "-", "Quit", "-"}));
  EXPECT_EQ(seenMenu("Main"),
            (std::vector<std::string>{
                "Undo X-range (blue box)", "-", "Select X-Range", "-", "Select Y-Range", "-",
                "&Publication Quality Plot", "     &Add Text to Plot [grayed]",
                "     &Postscript File [grayed]", "     Restore &Working Plot [grayed]",
                "Lo&g (base e) Plot [ ]", "Pl&ot Type and Colors", "-", "Smoothing [ ]", "-",
                "Cali&brate X-Scale", "&Toggle Intensity/Area Output", "-", "Data Transforms"}));
  EXPECT_EQ(seenMenu("Fit F&unc"),
            (std::vector<std::string>{"Select Background (Bcg) Representation", "-",
                                      "Bgc + Gauss", "Bcg + Lorentzian", "Bcg + Voigt", "-",
                                      "Center-of-Gravity etc.", "-",
                                      "Fit a Polynomial to Spectral Data", "-",
                                      "Non-spectral functions", "-",
                                      "Polynomial Calibration from Peak List"}));
  EXPECT_EQ(seenMenu("Fit Contr&ol"),
            (std::vector<std::string>{
                "Reset Fit Parameters", "Set Fix or Unfix Parameters", "Select Start Value &Bcg.",
                "-", "Show Total Fit Results", "List Fitted Background (Degree > 0)", "-",
                "Set Parameters Auto Start Values", "-", "Absorption Spectrum [ ]", "-",
                "Iteration Control", "-", "Delete Last Peak", "Delete Selected Peak(s)", "-",
                "Output Formats"}));
  EXPECT_EQ(seenMenu("Help"),
            (std::vector<std::string>{"Help: Non-Menu Commands", "Help: Fit Process",
                                      "Help: Weights and Uncertainties", "Help: Edit Windows",
                                      "Help: Text Output", "Help: Publication Quality Plot", "-",
                                      "About Vexa", "-", "Statusbar [x]"}));
}

TEST_F(MenuBar, RoutinesGetIdentifiersInOrderOfFirstRegistration) {
  EXPECT_EQ(menuItemId(1, 1), 1101);  // SUBNEW
  EXPECT_EQ(routineId(&SUBNEW), 1101);
  EXPECT_EQ(routineId(&SUBQUI), 1109);
  EXPECT_EQ(routineId(&SUBZORAPPY), 1110);
  EXPECT_EQ(menuItemId(2, 0), 1110);
  EXPECT_EQ(routineId(&VXABOUT), 1101 + 50);
  // Titles, separators and placeholders have no routine of their own.
  EXPECT_EQ(menuItemId(3, 0), 0);
  EXPECT_EQ(menuItemId(3, 2), 0);
  EXPECT_EQ(menuItemId(3, 3), 0);
}

TEST_F(MenuBar, HelpListsTheOpenWindows) {
  ASSERT_TRUE(ZORWSETUP());
  settle();
  QMenu* help = barEntry("Help")->menu();
  ASSERT_NE(help, nullptr);
  emit help->aboutToShow();
  const std::string last = help->actions().back()->text().toStdString();
  EXPECT_EQ(last, "&1  ");  // unit 0, titled with a single blank
}

TEST_F(MenuBar, SetUpTakesTheStatusbarItemOff) {
  ASSERT_TRUE(ZORWSETUP());
  settle();
  const std::vector<std::string> help = seenMenu("Help");
  ASSERT_EQ(help.size(), 8u);
  EXPECT_EQ(help.back(), "About Vexa");
}

TEST_F(MenuBar, SubmenusReplaceThePlaceholdersInPlace) {
  ASSERT_TRUE(buildSubmenus());
  settle();
  struct Expect {
    const char* menu;
    int position;  // from 0, as the bar shows it
    const char* title;
    std::vector<std::string> items;
    int firstId;
  };
  const Expect cases[] = {
      {"Main", 2, "Select &X-range",
       {"Use &Index", "Use &X-units", "&Full range", "Move &Right  (red arrow)",
        "Move &Left  (red arrow)"},
       50001},
      {"Main", 4, "Select &Y-range",
       {"Set Y-max", "Half Y-max  (yellow up arrow)", "Double Y-max  (yellow down arrow)",
        "S&et Y-min"},
       50006},
      {"Fit F&unc", 2, "Bgc + &Gauss",
       {"&1. Common FWHM", "&2. Common FWHM + Fixed Separations",
        "&3. Common FWHM + Fixed Separations and Intensities", "&4. Mix of 1 and 2",
        "&5. Free FWHM", "&6. Free FWHM + Fixed Separations"},
       50010},
      {"Fit F&unc", 3, "Bcg + &Lorentzian", {"&7. Common FWHM", "&8. Free FWHM"}, 50016},
      {"Fit F&unc", 4, "Bcg + &Voigt",
       {" &9. Common FWHM-G + Common FWHM-L", "10. Common FWHM-L + Free FWHM-&G",
        "11. Common FWHM-G + Free FWHM-&L", "12. &Free FWHM-G + Free FWHM-L"},
       50018},
      {"Main", 18, "Data Transforms", {"Intensities", "X-values", "Uncertainties - Weights"},
       50022},
  };
  for (const Expect& c : cases) {
    QAction* a = barEntry(c.menu)->menu()->actions().at(c.position);
    EXPECT_EQ(a->text().toStdString(), c.title);
    ASSERT_NE(a->menu(), nullptr) << c.title;
    std::vector<std::string> items;
    for (QAction* i : a->menu()->actions()) items.push_back(i->text().toStdString());
    EXPECT_EQ(items, c.items) << c.title;
  }
  // Identifiers in table order, each one's text from the same table.
  EXPECT_EQ(submenuItemText(50001), "Use &Index");
  EXPECT_EQ(submenuItemText(50017), "&8. Free FWHM");
  EXPECT_EQ(submenuItemText(50024), "Uncertainties - Weights");
  EXPECT_EQ(submenuItemText(50025), "");
  EXPECT_EQ(popupItems(kMainMenu, 19).front().id, 50022);
  EXPECT_EQ(popupItems(kFitFuncMenu, 5).back().id, 50021);
}

TEST_F(MenuBar, SubmenusRefuseAPlaceholderOutOfPlace) {
  deleteMenuItem(kMainMenu, 1);  // "Data Transforms" moves up to item 18
  EXPECT_FALSE(buildSubmenus());
  EXPECT_TRUE(popupItems(kMainMenu, 18).empty());
}

}  // namespace
}  // namespace vexa
