#pragma once

// The fourteen input formats: code (IFORM), position in the built-in list (the
// order of VEXA.INI's format lines and of the dialogs), display name, default extension.

#include <array>
#include <optional>
#include <string_view>

namespace vexa {

struct InputFormat {
  int code;
  int position;
  std::string_view name;
  std::string_view defaultExtension;
};

inline constexpr int kFormatCount = 14;

inline constexpr std::array<InputFormat, kFormatCount> kInputFormats{{
    {1, 10, "Zornik (.zor)", "zor"},
    {2, 11, "JET data", "dat"},
    {3, 12, "Old BFS", "dat"},
    {4, 13, "Bochum", "dat"},
    {5, 1, "Free format (X, I, (dI))", "dat"},
    {6, 4, "Binary Direct Access (.vxbin)", "vxbin"},
    {7, 3, "Free format only I", "dat"},
    {8, 6, "MAPS binary CCD data (.mps)", "mps"},
    {9, 5, "WinView/WinSpec CCD data (.spe)", "spe"},
    {10, 9, "SpectraSource/Lynx CCD data (.zee)", "dat"},
    {11, 7, "Astronomical File Format (.fits)", "fits"},
    {12, 14, "Gremlin", "dat"},
    {13, 8, "Bitmap image (.bmp)", "bmp"},
    {14, 2, "General Column (.csv)", "csv"},
}};

// nullopt outside 1..14.
std::optional<InputFormat> formatByCode(int code);
std::optional<InputFormat> formatByPosition(int position);

}  // namespace vexa
