#include "dialogs/compiler/style_names.h"

#include <array>
#include <utility>

namespace vexa {

namespace {

using Entry = std::pair<std::string_view, std::uint32_t>;

constexpr std::array kStyles = {
    Entry{"WS_OVERLAPPED", 0x00000000u}, Entry{"WS_POPUP", 0x80000000u},
    Entry{"WS_CHILD", 0x40000000u}, Entry{"WS_MINIMIZE", 0x20000000u},
    Entry{"WS_VISIBLE", 0x10000000u}, Entry{"WS_DISABLED", 0x08000000u},
    Entry{"WS_CLIPSIBLINGS", 0x04000000u}, Entry{"WS_CLIPCHILDREN", 0x02000000u},
    Entry{"WS_MAXIMIZE", 0x01000000u}, Entry{"WS_CAPTION", 0x00C00000u},
    Entry{"WS_BORDER", 0x00800000u}, Entry{"WS_DLGFRAME", 0x00400000u},
    Entry{"WS_VSCROLL", 0x00200000u}, Entry{"WS_HSCROLL", 0x00100000u},
    Entry{"WS_SYSMENU", 0x00080000u}, Entry{"WS_THICKFRAME", 0x00040000u},
    Entry{"WS_GROUP", 0x00020000u}, Entry{"WS_TABSTOP", 0x00010000u},
    Entry{"WS_MINIMIZEBOX", 0x00020000u}, Entry{"WS_MAXIMIZEBOX", 0x00010000u},
    Entry{"WS_EX_DLGMODALFRAME", 0x1u}, Entry{"WS_EX_NOPARENTNOTIFY", 0x4u},
    Entry{"WS_EX_TOPMOST", 0x8u}, Entry{"WS_EX_TRANSPARENT", 0x20u},
    Entry{"WS_EX_TOOLWINDOW", 0x80u}, Entry{"WS_EX_WINDOWEDGE", 0x100u},
    Entry{"WS_EX_CLIENTEDGE", 0x200u}, Entry{"WS_EX_CONTEXTHELP", 0x400u},
    Entry{"WS_EX_CONTROLPARENT", 0x10000u}, Entry{"WS_EX_STATICEDGE", 0x20000u},
    Entry{"DS_ABSALIGN", 0x1u}, Entry{"DS_SYSMODAL", 0x2u}, Entry{"DS_3DLOOK", 0x4u},
    Entry{"DS_FIXEDSYS", 0x8u}, Entry{"DS_NOFAILCREATE", 0x10u}, Entry{"DS_LOCALEDIT", 0x20u},
    Entry{"DS_SETFONT", 0x40u}, Entry{"DS_MODALFRAME", 0x80u}, Entry{"DS_NOIDLEMSG", 0x100u},
    Entry{"DS_SETFOREGROUND", 0x200u}, Entry{"DS_CONTROL", 0x400u}, Entry{"DS_CENTER", 0x800u},
    Entry{"DS_CENTERMOUSE", 0x1000u}, Entry{"DS_CONTEXTHELP", 0x2000u},
    Entry{"BS_PUSHBUTTON", 0x0u}, Entry{"BS_DEFPUSHBUTTON", 0x1u}, Entry{"BS_CHECKBOX", 0x2u},
    Entry{"BS_AUTOCHECKBOX", 0x3u}, Entry{"BS_RADIOBUTTON", 0x4u}, Entry{"BS_3STATE", 0x5u},
    Entry{"BS_AUTO3STATE", 0x6u}, Entry{"BS_GROUPBOX", 0x7u}, Entry{"BS_USERBUTTON", 0x8u},
    Entry{"BS_AUTORADIOBUTTON", 0x9u}, Entry{"BS_PUSHBOX", 0xAu}, Entry{"BS_OWNERDRAW", 0xBu},
    Entry{"BS_LEFTTEXT", 0x20u}, Entry{"BS_RIGHTBUTTON", 0x20u}, Entry{"BS_TEXT", 0x0u},
    Entry{"BS_ICON", 0x40u}, Entry{"BS_BITMAP", 0x80u}, Entry{"BS_LEFT", 0x100u},
    Entry{"BS_RIGHT", 0x200u}, Entry{"BS_CENTER", 0x300u}, Entry{"BS_TOP", 0x400u},
    Entry{"BS_BOTTOM", 0x800u}, Entry{"BS_VCENTER", 0xC00u}, Entry{"BS_PUSHLIKE", 0x1000u},
    Entry{"BS_MULTILINE", 0x2000u}, Entry{"BS_NOTIFY", 0x4000u}, Entry{"BS_FLAT", 0x8000u},
    Entry{"SS_LEFT", 0x0u}, Entry{"SS_CENTER", 0x1u}, Entry{"SS_RIGHT", 0x2u},
    Entry{"SS_ICON", 0x3u}, Entry{"SS_BLACKRECT", 0x4u}, Entry{"SS_GRAYRECT", 0x5u},
    Entry{"SS_WHITERECT", 0x6u}, Entry{"SS_BLACKFRAME", 0x7u}, Entry{"SS_GRAYFRAME", 0x8u},
    Entry{"SS_WHITEFRAME", 0x9u}, Entry{"SS_SIMPLE", 0xBu}, Entry{"SS_LEFTNOWORDWRAP", 0xCu},
    Entry{"SS_OWNERDRAW", 0xDu}, Entry{"SS_BITMAP", 0xEu}, Entry{"SS_ETCHEDHORZ", 0x10u},
    Entry{"SS_ETCHEDVERT", 0x11u}, Entry{"SS_ETCHEDFRAME", 0x12u}, Entry{"SS_NOPREFIX", 0x80u},
    Entry{"SS_NOTIFY", 0x100u}, Entry{"SS_CENTERIMAGE", 0x200u}, Entry{"SS_SUNKEN", 0x1000u},
    Entry{"ES_LEFT", 0x0u}, Entry{"ES_CENTER", 0x1u}, Entry{"ES_RIGHT", 0x2u},
    Entry{"ES_MULTILINE", 0x4u}, Entry{"ES_UPPERCASE", 0x8u}, Entry{"ES_LOWERCASE", 0x10u},
    Entry{"ES_PASSWORD", 0x20u}, Entry{"ES_AUTOVSCROLL", 0x40u}, Entry{"ES_AUTOHSCROLL", 0x80u},
    Entry{"ES_NOHIDESEL", 0x100u}, Entry{"ES_OEMCONVERT", 0x400u}, Entry{"ES_READONLY", 0x800u},
    Entry{"ES_WANTRETURN", 0x1000u}, Entry{"ES_NUMBER", 0x2000u},
    Entry{"LBS_NOTIFY", 0x1u}, Entry{"LBS_SORT", 0x2u}, Entry{"LBS_NOREDRAW", 0x4u},
    Entry{"LBS_MULTIPLESEL", 0x8u}, Entry{"LBS_OWNERDRAWFIXED", 0x10u},
    Entry{"LBS_OWNERDRAWVARIABLE", 0x20u}, Entry{"LBS_HASSTRINGS", 0x40u},
    Entry{"LBS_USETABSTOPS", 0x80u}, Entry{"LBS_NOINTEGRALHEIGHT", 0x100u},
    Entry{"LBS_MULTICOLUMN", 0x200u}, Entry{"LBS_WANTKEYBOARDINPUT", 0x400u},
    Entry{"LBS_EXTENDEDSEL", 0x800u}, Entry{"LBS_DISABLENOSCROLL", 0x1000u},
    Entry{"LBS_NODATA", 0x2000u}, Entry{"LBS_NOSEL", 0x4000u},
    Entry{"LBS_STANDARD", 0x00A00003u},
    Entry{"CBS_SIMPLE", 0x1u}, Entry{"CBS_DROPDOWN", 0x2u}, Entry{"CBS_DROPDOWNLIST", 0x3u},
    Entry{"CBS_OWNERDRAWFIXED", 0x10u}, Entry{"CBS_OWNERDRAWVARIABLE", 0x20u},
    Entry{"CBS_AUTOHSCROLL", 0x40u}, Entry{"CBS_OEMCONVERT", 0x80u}, Entry{"CBS_SORT", 0x100u},
    Entry{"CBS_HASSTRINGS", 0x200u}, Entry{"CBS_NOINTEGRALHEIGHT", 0x400u},
    Entry{"CBS_DISABLENOSCROLL", 0x800u}, Entry{"CBS_UPPERCASE", 0x2000u},
    Entry{"CBS_LOWERCASE", 0x4000u},
    Entry{"SBS_HORZ", 0x0u}, Entry{"SBS_VERT", 0x1u}, Entry{"SBS_TOPALIGN", 0x2u},
    Entry{"SBS_LEFTALIGN", 0x2u}, Entry{"SBS_BOTTOMALIGN", 0x4u}, Entry{"SBS_RIGHTALIGN", 0x4u},
    Entry{"SBS_SIZEBOX", 0x8u}, Entry{"SBS_SIZEGRIP", 0x10u},
    Entry{"UDS_WRAP", 0x1u}, Entry{"UDS_SETBUDDYINT", 0x2u}, Entry{"UDS_ALIGNRIGHT", 0x4u},
    Entry{"UDS_ALIGNLEFT", 0x8u}, Entry{"UDS_AUTOBUDDY", 0x10u}, Entry{"UDS_ARROWKEYS", 0x20u},
    Entry{"UDS_HORZ", 0x40u}, Entry{"UDS_NOTHOUSANDS", 0x80u}, Entry{"UDS_HOTTRACK", 0x100u},
    Entry{"TBS_AUTOTICKS", 0x1u}, Entry{"TBS_VERT", 0x2u}, Entry{"TBS_HORZ", 0x0u},
    Entry{"TBS_TOP", 0x4u}, Entry{"TBS_BOTTOM", 0x0u}, Entry{"TBS_LEFT", 0x4u},
    Entry{"TBS_RIGHT", 0x0u}, Entry{"TBS_BOTH", 0x8u}, Entry{"TBS_NOTICKS", 0x10u},
    Entry{"TBS_ENABLESELRANGE", 0x20u}, Entry{"TBS_FIXEDLENGTH", 0x40u},
    Entry{"TBS_NOTHUMB", 0x80u}, Entry{"TBS_TOOLTIPS", 0x100u},
    Entry{"TCS_SCROLLOPPOSITE", 0x1u}, Entry{"TCS_BOTTOM", 0x2u}, Entry{"TCS_RIGHT", 0x2u},
    Entry{"TCS_MULTISELECT", 0x4u}, Entry{"TCS_FLATBUTTONS", 0x8u},
    Entry{"TCS_FORCEICONLEFT", 0x10u}, Entry{"TCS_FORCELABELLEFT", 0x20u},
    Entry{"TCS_HOTTRACK", 0x40u}, Entry{"TCS_VERTICAL", 0x80u}, Entry{"TCS_TABS", 0x0u},
    Entry{"TCS_BUTTONS", 0x100u}, Entry{"TCS_SINGLELINE", 0x0u}, Entry{"TCS_MULTILINE", 0x200u},
    Entry{"TCS_RIGHTJUSTIFY", 0x0u}, Entry{"TCS_FIXEDWIDTH", 0x400u},
    Entry{"TCS_RAGGEDRIGHT", 0x800u}, Entry{"TCS_FOCUSONBUTTONDOWN", 0x1000u},
    Entry{"TCS_OWNERDRAWFIXED", 0x2000u}, Entry{"TCS_TOOLTIPS", 0x4000u},
    Entry{"TCS_FOCUSNEVER", 0x8000u},
};

}  // namespace

std::optional<std::uint32_t> dlgStyleValue(std::string_view name) {
  for (const auto& [n, v] : kStyles) {
    if (n == name) return v;
  }
  return std::nullopt;
}

}  // namespace vexa
