// Quillmere: a desktop editor for UTF-8 text files.
#include <QApplication>

#include "app/unit_main.h"
#include "platform/ui/deferred_icons_style.h"
#include "platform/ui/font_mapping.h"
#include "platform/ui/qt_modal_ui.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Quillmere");
  // Lets the desktop match the window with the installed launcher and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("com.farrowgate.Quillmere"));
  QApplication::setStyle(new DeferredIconsStyle);
  RegisterJapaneseFontSubstitutions();
  QtModalUi ui;
  TForm_Main Form_Main(ui, QApplication::applicationFilePath(), QApplication::arguments());
  // The program's other windows share the main window's picture, drawn once.
  QApplication::setWindowIcon(Form_Main.windowIcon());
  Form_Main.show();
  return app.exec();
}
