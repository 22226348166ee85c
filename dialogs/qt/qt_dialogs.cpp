#include "dialogs/qt/qt_dialogs.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPointer>
#include <cstdlib>
#include <map>
#include <unordered_map>

#include "dialogs/dialog_layer.h"
#include "dialogs/qt/dlg_window.h"
#include "platform/exit.h"
#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/msgbox.h"

namespace vexa {

namespace {

std::unordered_map<WindowHandle, QPointer<QWidget>>& live() {
  static std::unordered_map<WindowHandle, QPointer<QWidget>> m;
  return m;
}

struct Image {
  QPixmap pixmap;
  bool icon = false;
};
std::map<int, Image>& images() {
  static std::map<int, Image> m;
  return m;
}

// Open dialogs end with return value 2 when the frame closes, so owners unwind.
class FrameWatch final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Close) dlgEndAll(2);
    return false;
  }
};

}  // namespace

void dlgWatchFrame(QWidget* frame) {
  if (!frame || frame->property("vexaDlgWatch").toBool()) return;
  frame->setProperty("vexaDlgWatch", true);
  frame->installEventFilter(new FrameWatch(frame));
}


QWidget* dlgWidget(WindowHandle w) {
  if (w == 0) return nullptr;
  auto it = live().find(w);
  return it == live().end() ? nullptr : it->second.data();
}

WindowHandle dlgHandle(QWidget* w) {
  if (!w) return 0;
  const auto h = reinterpret_cast<WindowHandle>(w);
  auto [it, fresh] = live().try_emplace(h, w);
  if (fresh || !it->second) {
    it->second = w;
    QObject::connect(w, &QObject::destroyed, [h] { live().erase(h); });
  }
  return h;
}

int dlgRegisterImage(const QPixmap& pixmap, bool icon) {
  const int h = images().empty() ? 1 : images().rbegin()->first + 1;
  images()[h] = {pixmap, icon};
  return h;
}

int DlgBaseUnits::x(int du) const { return qRound(du * bx / 4.0); }
int DlgBaseUnits::y(int du) const { return qRound(du * by / 8.0); }

DlgBaseUnits dlgBaseUnits(int pointSize) {
  QFont f("Liberation Sans");
  f.setPointSize(pointSize > 0 ? pointSize : 8);
  const QFontMetrics m(f);
  const int width = m.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  return {static_cast<double>((width / 26 + 1) / 2), static_cast<double>(m.height())};
}

void dlgEndAll(int returnValue) {
  std::vector<QPointer<DlgWindow>> open;
  for (const auto& [h, w] : live()) {
    if (auto* d = dynamic_cast<DlgWindow*>(w.data()); d && d->record() && d->record()->window == h) open.push_back(d);
  }
  for (auto& d : open) {
    if (!d) continue;
    DLGREC* r = d->record();
    if (!r || r->window != dlgHandle(d)) continue;
    r->returnValue = returnValue;
    DLGEXIT(*r);
  }
}

void installQtDialogs() {
  setDlgBackend(&qtDlgBackend());
  if (frameExists()) dlgWatchFrame(frameWidget());
  DlgPlatform p;
  p.runOnGui = [](const std::function<void()>& work) { runOnGui(work); };
  p.isGuiThread = [] { return isGuiThread(); };
  p.exclamationBox = [](const std::string& text, const std::string& caption) {
    messageBox(caption, text, Buttons::Ok, Icon::Warning);
  };
  p.stopProgram = [] {
    // At once: the exit hooks run, nothing after the box is shown.
    stopProgram();
    detail::beginShutdown();
    std::_Exit(EXIT_FAILURE);
  };
  setDlgPlatform(std::move(p));
}

const QPixmap* dlgImage(int handle) {
  auto it = images().find(handle);
  return it == images().end() ? nullptr : &it->second.pixmap;
}

}  // namespace vexa
