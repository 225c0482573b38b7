#pragma once
// Qt's own texts (file dialogs, the colour dialog, standard buttons, the
// overwrite question) in Japanese, whatever the user's locale.

class QTranslator;

// Loads Qt's Japanese translation from the folder Qt keeps its translations
// in and installs it in the application. False, with nothing installed, when
// the translation is missing: Qt's texts then stay English. The translation
// is removed again when `translator` is destroyed.
bool InstallQtJapanese(QTranslator& translator);
