#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QPainter>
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

// Where a control's text is cut: the size of its ink as the control draws it, against the
// size of the same text's ink drawn with room to spare.
struct Cut {
  QSize drawn;
  QSize whole;
};

// The pixels a pure red text colour reaches, over white.
QRect redInk(const QImage& drawn) {
  QImage img(drawn.size(), QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    p.drawImage(0, 0, drawn);
  }
  QRect box;
  for (int y = 0; y < img.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      if (qRed(line[x]) - std::max(qGreen(line[x]), qBlue(line[x])) > 64) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// The control's text ink when it draws itself at `size` with its texts in red.
QRect inkAt(QWidget* w, QSize size) {
  const QPalette own = w->palette();
  const bool ownSet = w->testAttribute(Qt::WA_SetPalette);
  const QSize was = w->size();
  QPalette red = own;
  red.setColor(QPalette::WindowText, Qt::red);
  red.setColor(QPalette::ButtonText, Qt::red);
  w->setPalette(red);
  w->resize(size);
  const QImage drawn = w->grab().toImage();
  w->resize(was);
  w->setPalette(ownSet ? own : QPalette());
  return redInk(drawn);
}

// A wrapping static's text drawn as the label draws it, in its width, with no bound below or
// beside.
QRect wrappedInk(const QLabel* l) {
  const QRect c = l->contentsRect();
  const int flags = int(l->alignment()) | Qt::TextWordWrap;
  const QFontMetrics fm(l->font());
  const int tall = fm.boundingRect(QRect(0, 0, c.width(), 1 << 20), flags, l->text()).height() + 200;
  QImage img(c.width() + 400, tall, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setFont(l->font());
  p.setPen(Qt::red);
  p.drawText(QRect(200, 100, c.width(), tall - 200), flags | Qt::TextDontClip, l->text());
  p.end();
  return redInk(img);
}

// A check or radio box narrower than its indicator shows the box alone.
bool boxAlone(const QAbstractButton* b) {
  if (qobject_cast<const QPushButton*>(b)) return false;
  QStyleOptionButton opt;
  opt.initFrom(b);
  const QStyle::SubElement e =
      qobject_cast<const QRadioButton*>(b) ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents;
  return b->style()->subElementRect(e, &opt, b).width() <= 0;
}

std::optional<Cut> textCut(const DlgControlWidget& c) {
  QWidget* w = c.widget;
  if (!w) return std::nullopt;
  if (auto* b = qobject_cast<QAbstractButton*>(w); b && boxAlone(b)) return std::nullopt;
  auto* l = qobject_cast<QLabel*>(w);
  if (l && !l->pixmap().isNull()) return std::nullopt;
  const QRect drawn = inkAt(w, w->size());
  // Twice the room on each side keeps a centred text on whole pixels.
  const QRect whole = l && l->wordWrap() ? wrappedInk(l) : inkAt(w, w->size() + QSize(400, 200));
  if (whole.isEmpty() || (drawn.width() >= whole.width() && drawn.height() >= whole.height())) return std::nullopt;
  return Cut{drawn.size(), whole.size()};
}

// The box or circle of a check or radio button, as the control's style places it.
QRect indicatorOf(const QAbstractButton* b) {
  QStyleOptionButton opt;
  opt.initFrom(b);
  const QStyle::SubElement e =
      qobject_cast<const QRadioButton*>(b) ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator;
  return b->style()->subElementRect(e, &opt, b);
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
        if (auto* b = qobject_cast<QAbstractButton*>(c.widget.data()); b && !qobject_cast<QPushButton*>(b)) {
          const QRect box = indicatorOf(b);
          EXPECT_TRUE(b->rect().contains(box))
              << "template " << r.id << ", " << describe(*win, c) << ": indicator " << box.width() << "x"
              << box.height() << " at " << box.y() << " in " << b->width() << "x" << b->height();
        }
        if (shownText(c.widget).isEmpty()) continue;
        ++measured;
        const auto k = textCut(c);
        if (!k) continue;
        ++cut;
        ADD_FAILURE() << "template " << r.id << ", " << describe(*win, c) << " draws " << k->drawn.width() << "x"
                      << k->drawn.height() << " px of its text's " << k->whole.width() << "x" << k->whole.height()
                      << " (control " << c.widget->width() << "x" << c.widget->height() << ")";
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
    {"group box title", "GROUPBOX", "Data uncertainties", -4, Beside::Nothing, nullptr, Shown::Narrower},
    {"check box narrower than its indicator", "AUTOCHECKBOX", "Check1", 1000, Beside::Nothing, nullptr,
     Shown::AsDesigned},
    {"static a pixel short", "LTEXT", "Transformation number 10 done", 1, Beside::Nothing, nullptr, Shown::Widened},
    {"static two pixels short", "LTEXT", "Select function:", 2, Beside::Nothing, nullptr, Shown::Widened},
    {"check box a pixel short", "AUTOCHECKBOX", "Invert (absorption <=> emission)", 1, Beside::Nothing, nullptr,
     Shown::Widened},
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
    // The widest control that still lacks shortBy pixels, so that a row a pixel or two short
    // is as short as the dialog units allow.
    const int needs = fm.horizontalAdvance(c.text) + besideText;
    int cx = 8;
    if (c.shortBy < 1000) {
      cx = 1;
      while (needs - u.x(cx + 1) >= c.shortBy) ++cx;
      ASSERT_LE(needs - u.x(cx), c.shortBy + 2);
    }
    const int cy = statement == "PUSHBUTTON" ? 14 : statement == "GROUPBOX" ? 30 : box ? 10 : 8;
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
        EXPECT_FALSE(k) << "draws " << k->drawn.width() << "x" << k->drawn.height() << " px of "
                        << k->whole.width() << "x" << k->whole.height();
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
