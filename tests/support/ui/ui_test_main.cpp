#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ui/look/font_mapping.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // C.UTF-8 unless the run names its locale, as the Japanese run does.
  if (qEnvironmentVariableIsEmpty("LC_ALL")) qputenv("LC_ALL", "C.UTF-8");
  QApplication app(argc, argv);
  QApplication::setApplicationName("Quillmere");
  RegisterWindowsFontSubstitutions();  // as the program does at start
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
