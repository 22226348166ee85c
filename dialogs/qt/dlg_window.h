#pragma once

// A dialog of the layer on screen: a fixed-size QDialog built from its template,
// carrying its record, with one widget per control the layer knows.

#include <QDialog>
#include <QPointer>
#include <vector>

#include "dialogs/qt/qt_dialogs.h"
#include "dialogs/records.h"
#include "dialogs/template.h"

namespace vexa {

struct DlgControlWidget {
  int id = 0;
  int type = 0;
  std::uint32_t style = 0;
  QPointer<QWidget> widget;
};

// The window side's backend, and the watch that ends dialogs when the frame closes.
DlgBackend& qtDlgBackend();
void dlgWatchFrame(QWidget* frame);

class DlgWindow final : public QDialog {
 public:
  DlgWindow(DLGREC& record, const DlgTemplate& t, QWidget* owner, bool modal);
  ~DlgWindow() override;

  DLGREC* record() const { return record_; }
  bool modal() const { return modal_; }
  bool ended() const { return ended_; }
  void end();
  // A window ended by DLGEXIT waits for its deferred deletion; events that reach it
  // meanwhile (a late activation) no longer act for the record.
  void forgetRecord() { record_ = nullptr; }
  WindowHandle owner() const { return owner_; }
  std::uint32_t templateStyle() const { return style_; }
  const std::vector<DlgControlWidget>& controls() const { return controls_; }
  QWidget* control(int id) const;
  int controlId(const QWidget* w) const;  // 0 when w is none of the controls

  // What a user's keys do: Esc and the close box as the layer says; Enter the focused
  // push button, else the default one, else 1; F1 asks the help routine.
  void pressEsc();
  void pressCloseBox();
  void pressEnter();
  void pressF1();
  // Paints the control in the colours its record slots hold (-1: the default).
  void applyColours(QWidget* w, int id);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 public:
  void reject() override {}  // Esc and the close box go through the layer

 private:
  void build(const DlgTemplate& t);
  // Texts wider than their controls take free room to the right or a narrower face.
  void fitTexts();
  QWidget* makeControl(const DlgItemTemplate& item, int type, QWidget* previous);
  void wire(DlgControlWidget& c);
  void command(int id, int code);

  DLGREC* record_;
  bool modal_;
  bool ended_ = false;
  WindowHandle owner_ = 0;
  std::uint32_t style_ = 0;
  DlgBaseUnits units_;
  std::vector<DlgControlWidget> controls_;
};

}  // namespace vexa
