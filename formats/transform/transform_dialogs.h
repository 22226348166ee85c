#pragma once

// The commands "Intensities" and "X-values" of "Data Transforms": dialogs 202 and 277, each
// press of "Transform" applied to the data in memory at once. Qt-free: the dialogs go
// through the dialog layer, the messages through formatsUi(), and what the plot and the fit
// session do around them through the services the caller passes.

#include <functional>
#include <span>

namespace vexa {

struct TransformServices {
  std::function<void()> GRAYMENUS;
  std::function<void()> ENABLEMENUS;
  std::function<void(int mode)> CLEAR02;
  std::function<void()> RESET;
  std::function<void()> ZORLIM;
  std::function<double(double x)> ZORCE;
  // ICMD := code, then ZORAPP(4), inside the running command.
  std::function<void(int code)> ZORAPP4;
  // Overwrites I (points 1..size) with the intensities that ending the smoothing would leave;
  // the smoothing stays in force.
  std::function<void(std::span<double> I)> UNSMOOTHED;
};

inline constexpr int kTransformIntensitiesDialog = 202;
inline constexpr int kTransformXDialog = 277;

// The check mark argument is only normalised; the dialog runs on the caller's thread, its
// callbacks where the dialog layer runs them.
void TRANSFORM_Y(bool CHECKED, const TransformServices& services);
void TRANSFORM_X(bool CHECKED, const TransformServices& services);

}  // namespace vexa
