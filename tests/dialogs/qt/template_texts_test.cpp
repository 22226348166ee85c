#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontInfo>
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
#include "fixtures.h"
#include "qt_dialog_test.h"
#include "platform/frame.h"
#include "platform/test_mode.h"
#include "tests/pictures.h"

// The texts of every program template on the widgets the dialog layer builds,
// measured in the font each control draws with.

namespace vexa {
namespace {

class TemplateTexts : public test::QtDialogTest {};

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

std::string describe(const DlgWindow& win, const DlgControlWidget& c) {
  return "dialog \"" + win.windowTitle().toStdString() + "\", control " + std::to_string(c.id) + " \"" +
         shownText(c.widget).toStdString() + "\"";
}

// A text made to fit keeps its control's place: the same top left corner and height,
// no narrower, grown only into room no other control takes and inside the dialog; a
// box narrower than its indicator keeps its width; a face at most slightly narrower
// or smaller than the dialog's.
void expectKeptPlace(const DlgWindow& win, const DlgTemplate& t) {
  const DlgBaseUnits u = dlgBaseUnits(t.style & kDsSetFont ? t.pointSize : 8);
  std::vector<QRect> designed;
  for (const auto& item : t.items) {
    const DlgItemKind kind = classifyDlgItem(item);
    if (kind.type != 0 && !kind.refused) designed.emplace_back(u.x(item.x), u.y(item.y), u.x(item.cx), u.y(item.cy));
  }
  const auto& controls = win.controls();
  ASSERT_EQ(designed.size(), controls.size());
  const QFont dialogFont = win.font();
  for (std::size_t k = 0; k < controls.size(); ++k) {
    const DlgControlWidget& c = controls[k];
    if (shownText(c.widget).isEmpty()) continue;
    SCOPED_TRACE(describe(win, c));
    const QRect now = c.widget->geometry();
    EXPECT_EQ(now.topLeft(), designed[k].topLeft());
    EXPECT_EQ(now.height(), designed[k].height());
    EXPECT_GE(now.width(), designed[k].width());
    const QFont f = c.widget->font();
    EXPECT_EQ(QFontInfo(f).family(), QFontInfo(dialogFont).family());
    EXPECT_TRUE(f.stretch() == QFont::AnyStretch || f.stretch() >= 85) << "stretch " << f.stretch();
    EXPECT_GE(f.pointSizeF(), 0.85 * dialogFont.pointSizeF());
    if (now.width() == designed[k].width()) continue;
    EXPECT_TRUE(QRect(QPoint(0, 0), win.size()).contains(now)) << "grown out of the dialog";
    if (auto* b = qobject_cast<QAbstractButton*>(c.widget.data()); b && !qobject_cast<QPushButton*>(b)) {
      const QStyle::SubElement e =
          qobject_cast<QRadioButton*>(b) ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents;
      QStyleOptionButton opt;
      opt.initFrom(b);
      opt.rect = QRect(QPoint(0, 0), designed[k].size());
      EXPECT_GT(b->style()->subElementRect(e, &opt, b).width(), 0) << "a box alone grew";
    }
    for (std::size_t o = 0; o < controls.size(); ++o) {
      if (o == k || designed[k].intersects(designed[o])) continue;
      EXPECT_FALSE(now.intersects(controls[o].widget->geometry())) << "grown over control " << controls[o].id;
    }
  }
}

TEST_F(TemplateTexts, EveryTemplateTextShowsWhole) {
  int measured = 0, cut = 0;
  for (const DlgResource& r : module0Resources()) {
    if (r.type != kResourceDialog) continue;
    const auto t = parseDlgTemplate(std::span(r.data, r.size));
    ASSERT_TRUE(t);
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
        ADD_FAILURE() << "template " << r.id << ", " << describe(*win, c) << " needs " << k->needed << " px"
                      << (k->lines > 1 ? " (" + std::to_string(k->lines) + " lines)" : std::string())
                      << " where its control gives " << k->room << " (" << c.widget->width() << "x"
                      << c.widget->height() << ")";
      }
      expectKeptPlace(*win, *t);
      test::savePicture(win->grab().toImage(), "texts_" + std::to_string(r.id) + ".png");
      DLGEXIT(dd);
    });
    EXPECT_EQ(DLGMODAL(d), 1);
    DLGUNINIT(d);
  }
  EXPECT_GT(measured, 100);
  EXPECT_EQ(cut, 0) << "texts cut of " << measured << " measured";
}

// Controls sized a few pixels short of their text in the dialog's font, with and
// without room beside them; the owner may change the text when the dialog opens.
enum class Beside { Nothing, EditRightAfter, GroupFrameRightAfter };
enum class Shown { AsDesigned, Widened, Narrower };

struct FitCase {
  const char* name;
  const char* statement;  // of control 1001
  const char* text;
  int shortBy;            // pixels the control's text area lacks (negative: spare)
  Beside beside;
  const char* ownerText;  // set before the dialog opens, or nullptr
  Shown shown;
};

const FitCase kFitCases[] = {
    {"static with room to its right", "LTEXT", "Transformation number 10 done", 5, Beside::Nothing, nullptr,
     Shown::Widened},
    {"static with an edit right after it", "LTEXT", "Transformation number 10 done", 5, Beside::EditRightAfter,
     nullptr, Shown::Narrower},
    {"centred static", "CTEXT", "Transformation number 10 done", 5, Beside::Nothing, nullptr, Shown::Narrower},
    {"check box up to its group box's frame", "AUTOCHECKBOX", "Invert (absorption <=> emission)", 5,
     Beside::GroupFrameRightAfter, nullptr, Shown::Narrower},
    {"radio button with room to its right", "AUTORADIOBUTTON", "New, assuming I' to be Poisson distributed", 7,
     Beside::Nothing, nullptr, Shown::Widened},
    {"push button", "PUSHBUTTON", "Transformation", 4, Beside::Nothing, nullptr, Shown::Narrower},
    {"check box narrower than its indicator", "AUTOCHECKBOX", "Check1", 1000, Beside::Nothing, nullptr,
     Shown::AsDesigned},
    {"text that fits", "LTEXT", "Select function:", -3, Beside::Nothing, nullptr, Shown::AsDesigned},
    {"owner's longer text", "LTEXT", "Select", -3, Beside::Nothing, "Select function and more", Shown::Widened},
    {"owner's shorter text", "LTEXT", "Transformation number 10 done", 5, Beside::Nothing, "Done",
     Shown::AsDesigned},
};

TEST_F(TemplateTexts, TextsTooWideTakeRoomOrANarrowerFace) {
  const DlgBaseUnits u = dlgBaseUnits(8);
  const QFontMetrics fm([] {
    QFont f("Liberation Sans");
    f.setPointSize(8);
    return f;
  }());
  int id = 9700;
  for (const FitCase& c : kFitCases) {
    SCOPED_TRACE(c.name);
    const std::string statement = c.statement;
    const bool box = statement == "AUTOCHECKBOX" || statement == "AUTORADIOBUTTON";
    // What a control of that kind keeps from its width beside the text.
    int besideText = 0;
    if (box) {
      QCheckBox probe("x");
      probe.resize(200, u.y(10));
      QStyleOptionButton opt;
      opt.initFrom(&probe);
      besideText = 200 - probe.style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, &probe).width();
    } else if (statement == "PUSHBUTTON") {
      QPushButton probe("x");
      probe.resize(200, u.y(14));
      QStyleOptionButton opt;
      opt.initFrom(&probe);
      besideText = 200 - probe.style()->subElementRect(QStyle::SE_PushButtonContents, &opt, &probe).width();
    }
    const int cx = c.shortBy >= 1000 ? 8 : (fm.horizontalAdvance(c.text) + besideText - c.shortBy) * 4 / u.bx;
    const int cy = statement == "PUSHBUTTON" ? 14 : box ? 10 : 8;
    std::string src = std::to_string(++id) + " DIALOGEX 0, 0, 280, 60\nSTYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION\n"
                      "CAPTION \"Texts\"\nFONT 8, \"MS Sans Serif\"\nBEGIN\n";
    src += statement + " \"" + c.text + "\", 1001, 10, 20, " + std::to_string(cx) + ", " + std::to_string(cy) + "\n";
    if (c.beside == Beside::EditRightAfter) src += "EDITTEXT 1002, " + std::to_string(10 + cx + 1) + ", 18, 40, 12\n";
    if (c.beside == Beside::GroupFrameRightAfter) {
      src += "GROUPBOX \"Group\", -1, 4, 8, " + std::to_string(cx + 9) + ", 30\n";
    }
    src += "END\n";
    const DlgTemplate t = test::templateFromText(src);
    test::registerBytes(id, emitDlgTemplate(t));
    DLGREC d;
    ASSERT_TRUE(DLGINITWITHRESOURCEHANDLE(id, test::kBytesModule, d));
    if (c.ownerText) DLGSETCHAR(d, 1001, c.ownerText);
    dlgScript().dialog(id).look([&](DLGREC& dd) {
      auto* win = dynamic_cast<DlgWindow*>(dlgWidget(dd.window));
      ASSERT_TRUE(win);
      const DlgControlWidget* subject = nullptr;
      for (const auto& w : win->controls()) {
        if (w.id == 1001) subject = &w;
      }
      ASSERT_TRUE(subject);
      QWidget* w = subject->widget;
      EXPECT_EQ(shownText(w).toStdString(), c.ownerText ? c.ownerText : c.text);
      if (c.shortBy < 1000) {
        const auto k = textCut(*subject);
        EXPECT_FALSE(k) << "needs " << k->needed << " px, has " << k->room;
      }
      expectKeptPlace(*win, t);
      const bool sameFace = w->font() == win->font();
      switch (c.shown) {
        case Shown::AsDesigned:
          EXPECT_EQ(w->width(), u.x(cx));
          EXPECT_TRUE(sameFace);
          break;
        case Shown::Widened:
          EXPECT_GT(w->width(), u.x(cx));
          EXPECT_TRUE(sameFace);
          break;
        case Shown::Narrower:
          EXPECT_FALSE(sameFace);
          EXPECT_LT(QFontMetrics(w->font()).horizontalAdvance(c.text), fm.horizontalAdvance(c.text));
          break;
      }
      test::savePicture(win->grab().toImage(), "fit_" + std::to_string(id) + ".png");
      DLGEXIT(dd);
    });
    EXPECT_EQ(DLGMODAL(d), 1);
    DLGUNINIT(d);
  }
}

}  // namespace
}  // namespace vexa
