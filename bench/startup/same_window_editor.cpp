// The second yardstick for Quillmere's start-up: a bare Qt program that
// shows the file named on its command line in a window made up as
// Quillmere's main window is (same_window.h), titled with the file's name.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTranslator>

#include "bench/startup/same_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTranslator japanese;
  InstallQtJapanese(japanese);
  SameWindow window;
  if (argc > 1) {
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (file.open(QIODevice::ReadOnly)) {
      window.editor->setPlainText(QString::fromUtf8(file.readAll()));
    }
    window.setWindowTitle(QFileInfo(file).fileName());
  }
  window.show();
  return app.exec();
}
