#include "dialogs/control_kind.h"

namespace vexa {

DlgItemKind classifyDlgItem(const DlgItemTemplate& item) {
  const std::uint32_t s = item.style;
  const auto& cls = item.windowClass;
  if (cls.ordinal) {
    switch (*cls.ordinal) {
      case kAtomButton:
        switch (s & 0xF) {
          case 0:
          case 1: return {CT_PUSHBUTTON};
          case 3: return {CT_CHECKBOX};
          case 4:
          case 5:
          case 6:
          case 9: return {CT_RADIOBUTTON};
          case 7: return {CT_GROUPBOX};
          case 11: return {0, "BS_OWNERDRAW"};
          case 8: return {0, "BS_USERBUTTON"};
          default: return {0, "<unknown>"};
        }
      case kAtomStatic: return {CT_STATIC};
      case kAtomEdit:
        if (s & 0x4) return {0, "ES_MULTILINE"};
        return {CT_EDIT};
      case kAtomListBox:
        if (s & 0x10) return {0, "LBS_OWNERDRAWFIXED"};
        if (s & 0x20) return {0, "LBS_OWNERDRAWVARIABLE"};
        return {CT_LISTBOX};
      case kAtomComboBox:
        if (s & 0x10) return {0, "CBS_OWNERDRAWFIXED"};
        if (s & 0x20) return {0, "CBS_OWNERDRAWVARIABLE"};
        if ((s & 0x3) == 3) return {CT_DROPDOWNLIST};
        return {CT_COMBOBOX};
      case kAtomScrollBar: return {CT_SCROLLBAR};
      default: return {};
    }
  }
  // Class names compare exactly, letter case included.
  if (cls.text == "msctls_updown32") return {CT_SPINNER};
  if (cls.text == "msctls_trackbar32") return {CT_SLIDER};
  if (cls.text == "msctls_progress32") return {CT_PROGRESSBAR};
  if (cls.text == "SysTabControl32") return {CT_TAB};
  return {};
}

}  // namespace vexa
