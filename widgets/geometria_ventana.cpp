#include "widgets/geometria_ventana.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <cstdio>

namespace cauzal::gui {

namespace {

void TamanoInicial(QWidget* ventana) {
  QScreen* pantalla = QGuiApplication::primaryScreen();
  if (!pantalla) {
    ventana->resize(900, 650);
    return;
  }
  QRect area = pantalla->availableGeometry();
  QSize tamano(area.width() * 3 / 4, area.height() * 3 / 4);
  // On a small screen the window still fits; never smaller than a usable plan.
  tamano = tamano.expandedTo(QSize(800, 560)).boundedTo(area.size());
  ventana->resize(tamano);
  ventana->move(area.x() + (area.width() - tamano.width()) / 2,
                area.y() + (area.height() - tamano.height()) / 2);
}

}  // namespace

bool RestaurarGeometria(QWidget* ventana, const QString& archivo) {
  if (QFileInfo::exists(archivo)) {
    QSettings datos(archivo, QSettings::IniFormat);
    // restoreGeometry keeps the window on a screen that exists now.
    if (ventana->restoreGeometry(datos.value("ventana/geometria").toByteArray())) return true;
  }
  TamanoInicial(ventana);
  return false;
}

bool GuardarGeometria(const QWidget* ventana, const QString& archivo) {
  return GrabarAjustesQt(archivo, [ventana](QSettings& datos) {
    datos.setValue("ventana/geometria", ventana->saveGeometry());
  });
}

bool GrabarAjustesQt(const QString& archivo, const std::function<void(QSettings&)>& llenar) {
  if (!QDir().mkpath(QFileInfo(archivo).absolutePath())) return false;
  QString temporal = archivo + ".nuevo";
  QFile::remove(temporal);
  {
    QSettings datos(temporal, QSettings::IniFormat);
    llenar(datos);
    datos.sync();
    if (datos.status() != QSettings::NoError) {
      QFile::remove(temporal);
      return false;
    }
  }
  if (std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(archivo).constData()) == 0)
    return true;
  QFile::remove(temporal);
  return false;
}

}  // namespace cauzal::gui
