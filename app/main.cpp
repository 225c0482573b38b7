// Quillmere: a desktop editor for UTF-8 text files.
#include <QApplication>
#include <QSessionManager>
#include <QTranslator>

#include "app/unit_main.h"
#include "platform/core/paths/path_bytes.h"
#include "platform/ui/access/focus_after_dialogs.h"
#include "platform/ui/desktop/qt_translation.h"
#include "platform/ui/desktop/termination_signals.h"
#include "platform/ui/dialogs/qt_modal_ui.h"
#include "platform/ui/look/deferred_icons_style.h"
#include "platform/ui/look/font_mapping.h"
#include "platform/ui/recovery/copy_handover.h"

int main(int argc, char** argv) {
  // Argument 1 is the file to open whatever it looks like ("-reverse" is a
  // file name here), so Qt is shown no argument but the program's own name;
  // its options still come from the environment (QT_QPA_PLATFORM and so on).
  // Paths stay the bytes the system gave.
  const std::vector<std::string> arguments(argv, argv + argc);
  int qtArgc = argc > 0 ? 1 : 0;
  QApplication app(qtArgc, argv);
  QTranslator qtJapanese;
  QTranslator qtJapaneseSupplement;
  InstallQtJapanese(qtJapanese, qtJapaneseSupplement);  // without it Qt's own texts stay English
  QApplication::setApplicationName("Quillmere");
  // Lets the desktop match the window with the installed launcher and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("com.farrowgate.Quillmere"));
  QApplication::setStyle(new DeferredIconsStyle);
  FocusAfterDialogs focusAfterDialogs;
  app.installEventFilter(&focusAfterDialogs);
  RegisterWindowsFontSubstitutions();
  QtModalUi ui;
  // Requests to end are taken from here on; one during the window's start
  // waits for its event loop.
  TerminationSignals endRequests;
  TForm_Main Form_Main(ui, ExecutablePath(), arguments);
  // Each further recovery copy the user keeps at start comes back in a
  // process of its own, which this one may be.
  Form_Main.SetCopyStarter([](ClaimedCopy&& claimed) {
    return StartProgramWithCopy(ExecutablePath(), std::move(claimed));
  });
  if (std::optional<CopyHandover> handover = TakeCopyHandover())
    Form_Main.SetHandedOverCopy(std::move(*handover));
  QObject::connect(&endRequests, &TerminationSignals::Received, &Form_Main,
                   [&Form_Main] { Form_Main.EndOnSignal(); });
  QObject::connect(
      &app, &QGuiApplication::commitDataRequest, &Form_Main,
      [&Form_Main](QSessionManager& manager) { Form_Main.CommitSessionData(manager); });
  // The program's other windows share the main window's picture, drawn once.
  QApplication::setWindowIcon(Form_Main.windowIcon());
  Form_Main.show();
  return app.exec();
}
