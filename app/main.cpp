#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow frame;
  frame.setWindowTitle("Vexa. Spectrum Analyzer 11.0");
  frame.statusBar()->showMessage("Vexa");
  frame.resize(1024, 768);
  frame.show();
  return app.exec();
}
