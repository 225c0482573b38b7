#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "platform/ui/look/font_mapping.h"
#include "support/ui/when_modal.h"

namespace {

// Each test starts with nothing remembered by Qt's own dialogs (the file
// dialog keeps its columns, folders and view in Qt's settings when it
// closes), as on a first run.
class QtSettingsForgottenBeforeEachTest : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    QSettings(QSettings::UserScope, QStringLiteral("QtProject")).clear();
  }
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // C.UTF-8 unless the run names its locale, as the Japanese run does.
  if (qEnvironmentVariableIsEmpty("LC_ALL")) qputenv("LC_ALL", "C.UTF-8");
  // Qt's own settings go to a folder of this run's, never the user's.
  QTemporaryDir qtSettings;
  if (!qtSettings.isValid()) return 1;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(qtSettings.path()));
  QApplication app(argc, argv);
  QApplication::setApplicationName("Quillmere");
  RegisterWindowsFontSubstitutions();  // as the program does at start
  testing::InitGoogleTest(&argc, argv);
  testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
  listeners.Append(new QtSettingsForgottenBeforeEachTest);
  listeners.Append(new ModalWaitsEndWithTheirTest);
  return RUN_ALL_TESTS();
}
