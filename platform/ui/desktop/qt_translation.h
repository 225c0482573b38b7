#pragma once
// Qt's own texts (file dialogs, the colour dialog, standard buttons, the
// overwrite question) and the numbers, sizes and dates they show in
// Japanese, whatever the user's locale.

class QTranslator;

// Makes Japanese the application's default locale, then loads Qt's Japanese
// translation from the folder Qt keeps its translations in and, after it, the
// program's own translation of the texts Qt's leaves in English, and installs
// both in the application. False, with nothing installed, when Qt's
// translation is missing: Qt's texts then stay English. A translation is
// removed again when its translator is destroyed.
bool InstallQtJapanese(QTranslator& qtTranslation, QTranslator& supplement);
