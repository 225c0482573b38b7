#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>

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

// A dark palette as GNOME's Adwaita-dark gives one.
QPalette DarkPalette() {
  const QColor window(0x35, 0x35, 0x35);
  const QColor text(0xee, 0xee, 0xec);
  QPalette dark(window);
  dark.setColor(QPalette::WindowText, text);
  dark.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
  dark.setColor(QPalette::AlternateBase, window);
  dark.setColor(QPalette::Text, text);
  dark.setColor(QPalette::Button, window);
  dark.setColor(QPalette::ButtonText, text);
  dark.setColor(QPalette::ToolTipBase, window);
  dark.setColor(QPalette::ToolTipText, text);
  dark.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9e));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  dark.setColor(QPalette::PlaceholderText, QColor(0x91, 0x91, 0x91));
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    dark.setColor(QPalette::Disabled, role, QColor(0x91, 0x91, 0x91));
  return dark;
}

// Whether the platform theme plugin named `theme` (gtk3: libqgtk3.so) is
// loaded in this process.
bool ThemeLoaded(const QByteArray& theme) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libq" + theme + ".so");
}

}  // namespace

// The desktop the tests run on is the offscreen platform unless the run
// names another (QT_QPA_PLATFORM: xcb under Xvfb, wayland under weston).
// QM_TEST_PALETTE=dark gives the application a dark palette;
// QM_EXPECT_PLATFORM_THEME=gtk3 fails the run when that theme did not load.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // C.UTF-8 unless the run names its locale, as the Japanese run does.
  if (qEnvironmentVariableIsEmpty("LC_ALL")) qputenv("LC_ALL", "C.UTF-8");
  // Qt's own settings go to a folder of this run's, never the user's.
  QTemporaryDir qtSettings;
  if (!qtSettings.isValid()) return 1;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(qtSettings.path()));
  QApplication app(argc, argv);
  QApplication::setApplicationName("Quillmere");
  RegisterWindowsFontSubstitutions();  // as the program does at start
  if (qgetenv("QM_TEST_PALETTE") == "dark") QApplication::setPalette(DarkPalette());
  const QByteArray theme = qgetenv("QM_EXPECT_PLATFORM_THEME");
  if (!theme.isEmpty() && !ThemeLoaded(theme)) {
    std::fprintf(stderr, "the platform theme %s is not loaded\n", theme.constData());
    return 1;
  }
  testing::InitGoogleTest(&argc, argv);
  testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
  listeners.Append(new QtSettingsForgottenBeforeEachTest);
  listeners.Append(new ModalWaitsEndWithTheirTest);
  return RUN_ALL_TESTS();
}
