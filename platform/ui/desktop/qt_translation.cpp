/*
 * Installs Qt's Japanese translation, then the supplement. Qt searches the last installed
 * translator first, so the supplement's texts are consulted first.
 */
#include "platform/ui/desktop/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallQtJapanese(QTranslator& qtTranslation, QTranslator& supplement) {
  // Set before any loading, so the locale stays Japanese even when false is returned.
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  if (!qtTranslation.load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !supplement.load(QStringLiteral(":/translations/qt_supplement_ja.qm"))) {
    return false;
  }
  return QCoreApplication::installTranslator(&qtTranslation) &&
         QCoreApplication::installTranslator(&supplement);
}
