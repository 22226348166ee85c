#pragma once

// A dialog template as the resources hold it, in either form: the header and
// every item with styles, geometry, id, class and title. The record builder and
// the widget builder both read this; the compiler writes it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vexa {

constexpr int kResourceDialog = 5;    // RT_DIALOG
constexpr int kResourceDlgInit = 240;  // template init data

constexpr std::uint16_t kAtomButton = 0x80;
constexpr std::uint16_t kAtomEdit = 0x81;
constexpr std::uint16_t kAtomStatic = 0x82;
constexpr std::uint16_t kAtomListBox = 0x83;
constexpr std::uint16_t kAtomScrollBar = 0x84;
constexpr std::uint16_t kAtomComboBox = 0x85;

constexpr std::uint32_t kDsSetFont = 0x40;
constexpr std::uint32_t kWsGroup = 0x20000;
constexpr std::uint32_t kWsVisible = 0x10000000;

// A string field that may instead hold an ordinal (a number; for a class, an atom).
// Texts hold one byte per character (the low byte of each UTF-16 unit).
struct DlgNameOrOrdinal {
  std::optional<std::uint16_t> ordinal;
  std::string text;
};

struct DlgItemTemplate {
  std::uint32_t helpId = 0;
  std::uint32_t exStyle = 0;
  std::uint32_t style = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
  std::int32_t id = 0;  // 16 bits unsigned in the plain form
  DlgNameOrOrdinal windowClass;
  DlgNameOrOrdinal title;  // the parser keeps at most 256 characters
  std::vector<std::uint8_t> creationData;
};

struct DlgTemplate {
  bool extended = true;
  std::uint16_t version = 1;
  std::uint32_t helpId = 0;
  std::uint32_t exStyle = 0;
  std::uint32_t style = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
  DlgNameOrOrdinal menu;
  DlgNameOrOrdinal windowClass;
  std::string caption;
  // Only with DS_SETFONT.
  std::uint16_t pointSize = 0;
  std::uint16_t weight = 0;
  std::uint8_t italic = 0;
  std::uint8_t charset = 0;
  std::string fontName;
  std::vector<DlgItemTemplate> items;
};

// One entry of type-240 init data: an item to add to the control with that id.
struct DlgInitEntry {
  int id = 0;
  int message = 0;
  std::string text;
};

// Either form into a DlgTemplate; nullopt when the bytes are short or malformed
// (no read ever goes past the resource's end).
std::optional<DlgTemplate> parseDlgTemplate(std::span<const std::uint8_t> bytes);

// Type-240 data into entries up to the one with control id 0 (or the end of the
// data); nullopt when an entry is cut short.
std::optional<std::vector<DlgInitEntry>> parseDlgInitData(std::span<const std::uint8_t> bytes);

// The inverse of the parsers: the extended form when `t.extended`, else the plain
// one. Writes whatever it is given: checks belong to the compiler.
std::vector<std::uint8_t> emitDlgTemplate(const DlgTemplate& t);
std::vector<std::uint8_t> emitDlgInitData(const std::vector<DlgInitEntry>& entries);

}  // namespace vexa
