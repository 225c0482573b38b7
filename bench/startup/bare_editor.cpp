// The yardstick for Quillmere's start-up: a bare Qt editor that shows the
// file named on its command line in a QPlainTextEdit, titled with the file's
// name, in a window of Quillmere's default place and size (so the pointer,
// resting in the middle of the screen, is over both windows and both load the
// same pointer shapes).
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QPlainTextEdit editor;
  editor.setWindowTitle(QStringLiteral("bare editor"));
  if (argc > 1) {
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (file.open(QIODevice::ReadOnly)) editor.setPlainText(QString::fromUtf8(file.readAll()));
    editor.setWindowTitle(QFileInfo(file).fileName());
  }
  editor.setGeometry(396, 115, 632, 456);
  editor.show();
  return app.exec();
}
