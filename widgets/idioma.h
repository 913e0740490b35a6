// The programs speak Spanish whatever the language of the system: Qt's own texts (the
// buttons of message boxes, the file and page set-up dialogs) come from Qt's Spanish
// translations.
#pragma once

class QCoreApplication;

namespace cauzal::gui {

// Installs Qt's Spanish translations in the application. False when they are not
// installed (Debian: qt6-translations-l10n); the dialogs then keep Qt's English.
bool CargarTraduccionesQt(QCoreApplication& app);

}  // namespace cauzal::gui
