#pragma once

// The window flags each child window of the frame has at the moment it is first shown,
// recorded while an object of this class lives.

#include <QApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <map>
#include <optional>

#include "platform/gui.h"
#include "platform/unit_view.h"

namespace vexa::test {

class FirstShowFlags {
 public:
  FirstShowFlags() {
    // The filter lives on the GUI thread, where the windows are shown.
    runOnGui([this] {
      filter_ = new Filter;
      qApp->installEventFilter(filter_);
    });
  }
  ~FirstShowFlags() {
    runOnGui([this] { delete filter_; });
  }
  FirstShowFlags(const FirstShowFlags&) = delete;
  FirstShowFlags& operator=(const FirstShowFlags&) = delete;

  // The flags of the unit's open window at its first show; nullopt when it was not seen.
  std::optional<Qt::WindowFlags> of(int unit) const {
    return runOnGui([&]() -> std::optional<Qt::WindowFlags> {
      for (QWidget* w = detail::canvasOf(unit); w; w = w->parentWidget()) {
        if (!qobject_cast<QMdiSubWindow*>(w)) continue;
        const auto it = filter_->flags.find(w);
        if (it == filter_->flags.end()) return std::nullopt;
        return it->second;
      }
      return std::nullopt;
    });
  }

 private:
  struct Filter : QObject {
    std::map<const QObject*, Qt::WindowFlags> flags;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Show) {
        if (auto* s = qobject_cast<QMdiSubWindow*>(o)) flags.try_emplace(s, s->windowFlags());
      }
      return false;
    }
  };
  Filter* filter_ = nullptr;
};

// The title-bar buttons among window flags.
inline bool anyTitleButton(Qt::WindowFlags f) {
  return f.testAnyFlags(Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                        Qt::WindowMaximizeButtonHint);
}

}  // namespace vexa::test
