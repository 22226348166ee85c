#include "shell/submenus.h"

#include "shell/initialsettings.h"

namespace vexa {

const std::vector<Submenu>& submenus() {
  static const std::vector<Submenu> kSubmenus = {
      {kMainMenu, 19, "Data Transforms", "Data Transforms",
       {{50022, "Intensities"}, {50023, "X-values"}, {50024, "Uncertainties - Weights"}}},
      {kMainMenu, 3, "Select X-Range", "Select &X-range",
       {{50001, "Use &Index"},
        {50002, "Use &X-units"},
        {50003, "&Full range"},
        {50004, "Move &Right  (red arrow)"},
        {50005, "Move &Left  (red arrow)"}}},
      {kMainMenu, 5, "Select Y-Range", "Select &Y-range",
       {{50006, "Set Y-max"},
        {50007, "Half Y-max  (yellow up arrow)"},
        {50008, "Double Y-max  (yellow down arrow)"},
        {50009, "S&et Y-min"}}},
      {kFitFuncMenu, 3, "Bgc + Gauss", "Bgc + &Gauss",
       {{50010, "&1. Common FWHM"},
        {50011, "&2. Common FWHM + Fixed Separations"},
        {50012, "&3. Common FWHM + Fixed Separations and Intensities"},
        {50013, "&4. Mix of 1 and 2"},
        {50014, "&5. Free FWHM"},
        {50015, "&6. Free FWHM + Fixed Separations"}}},
      {kFitFuncMenu, 4, "Bcg + Lorentzian", "Bcg + &Lorentzian",
       {{50016, "&7. Common FWHM"}, {50017, "&8. Free FWHM"}}},
      {kFitFuncMenu, 5, "Bcg + Voigt", "Bcg + &Voigt",
       {{50018, " &9. Common FWHM-G + Common FWHM-L"},
        {50019, "10. Common FWHM-L + Free FWHM-&G"},
        {50020, "11. Common FWHM-G + Free FWHM-&L"},
        {50021, "12. &Free FWHM-G + Free FWHM-L"}}},
  };
  return kSubmenus;
}

std::string submenuItemText(int id) {
  for (const Submenu& s : submenus())
    for (const PopupItem& p : s.items)
      if (p.id == id) return p.text;
  return {};
}

SubmenuBuild buildSubmenusChecked() {
  for (const Submenu& s : submenus()) {
    if (menuText(s.menu, s.item) != s.placeholder || menuItemId(s.menu, s.item) != 0)
      return SubmenuBuild::NoPlaceholder;
    if (!setPopup(s.menu, s.item, s.title, s.items)) return SubmenuBuild::ItemRefused;
  }
  return SubmenuBuild::Built;
}

bool buildSubmenus() { return buildSubmenusChecked() == SubmenuBuild::Built; }

}  // namespace vexa
