#pragma once

// The system's open, save and print dialogs, callable from any thread. In test mode the answers
// come from the script (testmode::kOpenFile, kSaveFile: std::optional<std::string>;
// kPrint: bool); a missing answer counts as unanswered and cancels.

#include <optional>
#include <string>
#include <string_view>

class QPrinter;

namespace vexa {

// filter as Qt writes it, e.g. "Spectra (*.dat *.csv);;All files (*)". nullopt: cancelled.
std::optional<std::string> openFileDialog(std::string_view title, std::string_view dir,
                                          std::string_view filter);
std::optional<std::string> saveFileDialog(std::string_view title, std::string_view defaultName,
                                          std::string_view filter);
// True when the user accepted; printer then holds the choices.
bool printDialog(QPrinter& printer);

}  // namespace vexa
