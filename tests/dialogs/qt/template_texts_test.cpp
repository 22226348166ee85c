#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/control_kind.h"
#include "dialogs/dialog_layer.h"
#include "dialogs/qt/dlg_widgets.h"
#include "dialogs/qt/dlg_window.h"
#include "dialogs/qt/qt_dialogs.h"
#include "dialogs/qt/script.h"
#include "dialogs/resources.h"
#include "platform/frame.h"
#include "platform/test_mode.h"
#include "tests/pictures.h"

// The texts of every program template on the widgets the dialog layer builds,
// measured in the font each control draws with.

namespace vexa {
namespace {

class TemplateTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    createFrame();
    showFrame();
    setFramePlacement(100, 100, 800, 600);
    testmode::enable();
    dlgScript().reset();
    installQtDialogs();
  }
  void TearDown() override {
    EXPECT_TRUE(dlgScript().failures().empty()) << dlgScript().failures().front();
    setDlgBackend(nullptr);
  }
};

// Where a control's text is cut: what it needs against the room it gets, in pixels.
struct Cut {
  int needed = 0;
  int room = 0;
  int lines = 1;  // wrapped lines needed, for statics that wrap
};

int advance(const QWidget* w, const QString& text) { return QFontMetrics(w->font()).horizontalAdvance(text); }

std::optional<Cut> labelCut(const QLabel* l) {
  const QString text = l->text();
  if (text.isEmpty() || !l->pixmap().isNull()) return std::nullopt;
  const QFontMetrics fm(l->font());
  const QRect room = l->contentsRect();
  if (!l->wordWrap()) {
    const int need = fm.horizontalAdvance(text);
    if (need <= room.width()) return std::nullopt;
    return Cut{need, room.width()};
  }
  // A static shows as many whole lines as its height holds, and one line always.
  const auto flags = Qt::TextWordWrap | l->alignment();
  const QRect need = fm.boundingRect(QRect(0, 0, room.width(), 100000), flags, text);
  const int line = fm.boundingRect(QRect(0, 0, 100000, 100000), flags, "X").height();
  const int lines = (need.height() + line / 2) / line;
  if (need.width() <= room.width() && lines <= std::max(1, room.height() / fm.lineSpacing())) return std::nullopt;
  return Cut{fm.horizontalAdvance(text), room.width(), lines};
}

std::optional<Cut> buttonCut(const QAbstractButton* b, QStyle::SubElement contents) {
  const QString text = b->text();
  if (text.isEmpty()) return std::nullopt;
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.text = text;
  if (auto* p = qobject_cast<const QPushButton*>(b)) {
    if (p->isDefault()) opt.features |= QStyleOptionButton::DefaultButton;
    if (p->autoDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
  }
  const QRect room = b->style()->subElementRect(contents, &opt, b);
  // A check or radio box narrower than its indicator shows the box alone.
  if (contents != QStyle::SE_PushButtonContents && room.width() <= 0) return std::nullopt;
  const int need = advance(b, text);
  if (need <= room.width()) return std::nullopt;
  return Cut{need, room.width()};
}

std::optional<Cut> groupCut(const DlgGroupBox* g) {
  const QString text = g->title();
  if (text.isEmpty()) return std::nullopt;
  // The title sits two blanks in, and leaves a blank of the top line at the right.
  const int blank = advance(g, " ");
  const int need = advance(g, text) + 2 * (blank / 2 + 1);
  const int room = g->width() - 3 * blank;
  if (need <= room) return std::nullopt;
  return Cut{need, room};
}

std::optional<Cut> textCut(const DlgControlWidget& c) {
  QWidget* w = c.widget;
  if (!w) return std::nullopt;
  if (auto* l = qobject_cast<QLabel*>(w)) return labelCut(l);
  if (auto* g = dynamic_cast<DlgGroupBox*>(w)) return groupCut(g);
  if (auto* p = qobject_cast<QPushButton*>(w)) return buttonCut(p, QStyle::SE_PushButtonContents);
  if (auto* r = qobject_cast<QRadioButton*>(w)) return buttonCut(r, QStyle::SE_RadioButtonContents);
  if (auto* k = qobject_cast<QCheckBox*>(w)) return buttonCut(k, QStyle::SE_CheckBoxContents);
  return std::nullopt;
}

QString shownText(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  return {};
}

TEST_F(TemplateTexts, EveryTemplateTextShowsWhole) {
  int measured = 0, cut = 0;
  for (const DlgResource& r : module0Resources()) {
    if (r.type != kResourceDialog) continue;
    DLGREC d;
    ASSERT_TRUE(DLGINIT(r.id, d));
    dlgScript().dialog(r.id).look([&](DLGREC& dd) {
      auto* win = dynamic_cast<DlgWindow*>(dlgWidget(dd.window));
      ASSERT_TRUE(win);
      for (const DlgControlWidget& c : win->controls()) {
        if (shownText(c.widget).isEmpty()) continue;
        ++measured;
        const auto k = textCut(c);
        if (!k) continue;
        ++cut;
        ADD_FAILURE() << "dialog " << r.id << " \"" << win->windowTitle().toStdString() << "\", control " << c.id
                      << ": \"" << shownText(c.widget).toStdString() << "\" needs " << k->needed << " px"
                      << (k->lines > 1 ? " (" + std::to_string(k->lines) + " lines)" : std::string())
                      << " where its control gives " << k->room << " (" << c.widget->width() << "x"
                      << c.widget->height() << ")";
      }
      test::savePicture(win->grab().toImage(), "texts_" + std::to_string(r.id) + ".png");
      DLGEXIT(dd);
    });
    EXPECT_EQ(DLGMODAL(d), 1);
    DLGUNINIT(d);
  }
  EXPECT_GT(measured, 100);
  EXPECT_EQ(cut, 0) << "texts cut of " << measured << " measured";
}

}  // namespace
}  // namespace vexa
