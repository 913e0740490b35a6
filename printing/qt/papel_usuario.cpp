#include "printing/qt/papel_usuario.h"

#include <QFileInfo>
#include <QPrinter>
#include <QSettings>

#include "widgets/geometria_ventana.h"

namespace cauzal::gui {

namespace {

constexpr double kBordePuntos = 18;  // a quarter of an inch the printer cannot print on

// Empty for a session without a config folder (never a file in the current folder).
QString ArchivoPapel(const Sesion& s) {
  if (s.carpetas.usuario.empty()) return {};
  const char* nombre = s.variante == Variante::Pluvial ? "tormen" : "cloacal";
  return QString::fromStdString(s.carpetas.usuario) + nombre + "-impresion.conf";
}

}  // namespace

QPageSize::PageSizeId PapelDelLugar(const QLocale& lugar) {
  // Where Letter is the paper in the shops and offices; the rest of the world uses A4.
  switch (lugar.territory()) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::Colombia:
    case QLocale::Venezuela:
    case QLocale::Chile:
    case QLocale::Philippines:
    case QLocale::CostaRica:
    case QLocale::Guatemala:
    case QLocale::Panama:
    case QLocale::ElSalvador:
    case QLocale::Honduras:
    case QLocale::Nicaragua:
    case QLocale::DominicanRepublic:
    case QLocale::PuertoRico:
      return QPageSize::Letter;
    default:
      return QPageSize::A4;
  }
}

QPageSize PapelInicial(const Sesion& sesion, const QPrinter* impresora) {
  const QString archivo = ArchivoPapel(sesion);
  if (QFileInfo::exists(archivo)) {
    QSettings datos(archivo, QSettings::IniFormat);
    const QString clave = datos.value("papel/tamano").toString();
    if (!clave.isEmpty()) {
      for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        auto tipo = static_cast<QPageSize::PageSizeId>(id);
        if (QPageSize::key(tipo) == clave) return QPageSize(tipo);
      }
      // A custom size: its width and height in points.
      const QSizeF puntos = datos.value("papel/puntos").toSizeF();
      if (puntos.width() > 0 && puntos.height() > 0) return QPageSize(puntos, QPageSize::Point);
    }
  }
  if (impresora) return impresora->pageLayout().pageSize();
  return QPageSize(PapelDelLugar(QLocale()));
}

bool RecordarPapel(const Sesion& sesion, const QPageSize& tamano) {
  const QString archivo = ArchivoPapel(sesion);
  if (archivo.isEmpty()) return false;
  return GrabarAjustesQt(archivo, [&tamano](QSettings& datos) {
    datos.setValue("papel/tamano", tamano.key());
    datos.setValue("papel/puntos", tamano.size(QPageSize::Point));
  });
}

QPageLayout DisposicionDeHoja(const QPageSize& tamano, QPageLayout::Orientation orientacion) {
  return QPageLayout(tamano, orientacion,
                     QMarginsF(kBordePuntos, kBordePuntos, kBordePuntos, kBordePuntos),
                     QPageLayout::Point);
}

Papel PapelDeHoja(const QPageSize& tamano, QPageLayout::Orientation orientacion) {
  return PapelDeDisposicion(DisposicionDeHoja(tamano, orientacion));
}

Papel PapelDeDisposicion(const QPageLayout& hoja) {
  const QRectF todo = hoja.fullRect(QPageLayout::Point);
  const QRectF util = hoja.paintRect(QPageLayout::Point);
  Papel p;
  p.ancho = util.width() * kTwipsPorPunto;
  p.alto = util.height() * kTwipsPorPunto;
  p.desplazamientoX = util.left() * kTwipsPorPunto;
  p.desplazamientoY = util.top() * kTwipsPorPunto;
  p.anchoHoja = todo.width() * kTwipsPorPunto;
  p.altoHoja = todo.height() * kTwipsPorPunto;
  return p;
}

}  // namespace cauzal::gui
