#include "widgets/idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace cauzal::gui {

bool CargarTraduccionesQt(QCoreApplication& app) {
  // One translator per application; it lives as long as the application does.
  auto* traductor = new QTranslator(&app);
  QLocale espanol(QLocale::Spanish);
  const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // "qt_es" gathers the modules' files; "qtbase_es" alone serves where it is missing.
  if (!traductor->load(espanol, "qt", "_", carpeta) &&
      !traductor->load(espanol, "qtbase", "_", carpeta)) {
    delete traductor;
    return false;
  }
  return QCoreApplication::installTranslator(traductor);
}

}  // namespace cauzal::gui
