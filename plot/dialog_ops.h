#pragma once

// The dialog operations the plot's dialogs use, in the dialog layer's terms; the shell
// passes the dialog layer's record behind this face, tests a scripted one.

#include <functional>
#include <string>
#include <string_view>

namespace vexa {

inline constexpr int kDxDefault = -1;
inline constexpr int kDxEnabled = -3;
inline constexpr int kDxSelected = -5;
inline constexpr int kDxNItems = -13;

class DialogOps {
 public:
  using Callback = std::function<void(DialogOps& dlg, int id, int cbtype)>;

  virtual ~DialogOps() = default;
  virtual bool init(int templateId) = 0;
  virtual void setInt(int id, int value, int index = kDxDefault) = 0;
  virtual void setLog(int id, bool value, int index = kDxDefault) = 0;
  virtual void setChar(int id, std::string_view text, int index = kDxDefault) = 0;
  virtual void setSub(int id, Callback routine) = 0;
  virtual int modal() = 0;  // the button that closed the dialog, -1 otherwise
  virtual bool getLog(int id) = 0;
  virtual std::string getChar(int id, int index = kDxDefault) = 0;
  virtual void uninit() = 0;
};

}  // namespace vexa
