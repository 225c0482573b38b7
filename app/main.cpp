#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Quillmere");
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Quillmere - [新規ファイル]"));
  window.show();
  return app.exec();
}
