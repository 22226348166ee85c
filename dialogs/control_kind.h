#pragma once

// Which control type a template item becomes, or which style name refuses it.

#include "dialogs/template.h"

namespace vexa {

constexpr int CT_STATIC = 1;
constexpr int CT_GROUPBOX = 2;
constexpr int CT_PUSHBUTTON = 3;
constexpr int CT_CHECKBOX = 4;
constexpr int CT_RADIOBUTTON = 5;
constexpr int CT_EDIT = 6;
constexpr int CT_SCROLLBAR = 7;
constexpr int CT_LISTBOX = 8;
constexpr int CT_COMBOBOX = 9;
constexpr int CT_DROPDOWNLIST = 10;
constexpr int CT_SPINNER = 11;
constexpr int CT_SLIDER = 12;
constexpr int CT_PROGRESSBAR = 13;
constexpr int CT_TAB = 14;

struct DlgItemKind {
  int type = 0;                   // 0: a class the layer does not know (item skipped)
  const char* refused = nullptr;  // style name when the layer cannot show the item
};

DlgItemKind classifyDlgItem(const DlgItemTemplate& item);

}  // namespace vexa
