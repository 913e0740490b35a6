#include "plan/salida_dibujos.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <memory>
#include <utility>

#include "model/archivos.h"
#include "plan/franjas_plano.h"
#include "plan/lienzo_qt.h"
#include "printing/qt/salida_archivo.h"
#include "widgets/plataforma.h"

namespace cauzal::gui {

namespace {

RectanguloPx Area(const QRectF& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// The profile windows draw their texts in a plain sans-serif face; sizes are set per text.
void FuenteBase(QPainter& p) {
  QFont f("Arial");
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(8);
  p.setFont(f);
}

template <typename Dibujar>
PintorDibujo Pintor(int colorFondo, Dibujar dibujar) {
  return [colorFondo, dibujar](QPainter& p, const QRectF& area, bool fondo) {
    p.save();
    if (fondo) p.fillRect(area, ColorQt(colorFondo));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setClipRect(area);
    FuenteBase(p);
    dibujar(p, area);
    p.restore();
  };
}

QPageLayout Hoja(const std::string& papel, bool horizontal, double margenMm) {
  double ancho = 210, alto = 297;
  MedidasPapel(papel, ancho, alto);
  return QPageLayout(QPageSize(QSizeF(ancho, alto), QPageSize::Millimeter),
                     horizontal ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(margenMm, margenMm, margenMm, margenMm), QPageLayout::Millimeter);
}

// The background picture of the plan, where the screen shows it (its own corners), so the
// network lies on the paper over the same places of the picture as on the screen.
void PintarFondoPapel(QPainter& pintor, const Proyecto& p, const Transformacion& t) {
  const std::string ruta = RutaImagenFondo(p);
  if (ruta.empty() || !ExisteArchivo(ruta)) return;
  const QImage imagen(QString::fromStdString(ruta));
  if (imagen.isNull()) return;
  const QRectF destino = DestinoImagenFondo(p, t);
  if (!destino.isEmpty()) pintor.drawImage(destino, imagen);
}

}  // namespace

PintorDibujo PintorPerfil(Perfil perfil, OpcionesPerfil o) {
  perfil = ConNivelesDelAgua(std::move(perfil), o);
  return Pintor(o.colores.fondo, [perfil, o](QPainter& p, const QRectF& area) {
    const double fila = QFontMetricsF(p.font(), p.device()).height();  // 8 points
    const DisposicionPerfil d = DisponerPerfil(perfil, Area(area), o.exageracion, fila);
    LienzoQt l(p, d.escala);
    DibujarPerfil(l, perfil, o, d);
  });
}

PintorDibujo PintorEsquemaCamara(EsquemaCamara e, OpcionesEsquema o) {
  return Pintor(o.colores.fondo, [e, o](QPainter& p, const QRectF& area) {
    const Transformacion t = EscalaEsquemaCamara(e, Area(area));
    LienzoQt l(p, t);
    DibujarEsquemaCamara(l, e, o, t);
  });
}

PintorDibujo PintorEsquemaTramo(EsquemaTramo e, OpcionesEsquema o) {
  return Pintor(o.colores.fondo, [e, o](QPainter& p, const QRectF& area) {
    const Transformacion t = EscalaEsquemaTramo(e, Area(area));
    LienzoQt l(p, t);
    DibujarEsquemaTramo(l, e, o, t);
  });
}

QImage ImagenDibujo(const PintorDibujo& pintor, QSize tamano) {
  QImage imagen(tamano, QImage::Format_RGB32);
  imagen.fill(Qt::white);
  QPainter p(&imagen);
  pintor(p, QRectF(QPointF(0, 0), QSizeF(tamano)), true);
  return imagen;
}

bool ImprimirDibujo(QPagedPaintDevice& destino, const PintorDibujo& pintor) {
  QPainter p;
  if (!p.begin(&destino)) return false;
  pintor(p, QRectF(0, 0, destino.width(), destino.height()), false);
  return p.end();
}

bool PdfDibujo(const std::string& ruta, const PintorDibujo& pintor, std::string& error,
               const std::string& papel, bool horizontal) {
  return GrabarArchivoQt(ruta, [&](QIODevice& archivo) {
    QPdfWriter pdf(&archivo);
    pdf.setCreator("Cauzal");
    pdf.setResolution(600);
    pdf.setPageLayout(Hoja(papel, horizontal, 10));
    return ImprimirDibujo(pdf, pintor);
  }, error);
}

OpcionesDibujo OpcionesPlanoDeSesion(const Sesion& s) {
  const Configuracion& c = s.config;
  return OpcionesDePantalla(s.proyecto, c.VerCamaras, c.VerNumCamaras, c.VerNumTramos, c.VerDyS,
                            c.VerCotas, s.DiametrosEnMilimetros, s.SeparadorDecimal);
}

void PintarPlanoPapel(QPainter& pintor, const Sesion& s, const OpcionesDibujo& pantalla,
                      const OpcionesImpresionPlano& o, double anchoMm, double altoMm,
                      double pixelesPorMm) {
  const Proyecto& p = s.proyecto;
  const OpcionesDibujo papel = OpcionesPapel(p, pantalla, o.factor);
  const PaginaPlano pagina = DisponerPlano(p, anchoMm, altoMm, o.escala, papel.radio);
  pintor.save();
  QFont fuente(QString::fromStdString(s.config.NombreFuentePlano));
  fuente.setStyleHint(QFont::SansSerif);
  fuente.setPointSizeF(12);
  fuente.setBold(true);
  pintor.setFont(fuente);
  pintor.setPen(Qt::black);
  const QString titulo = QString::fromStdString(TituloPlano(p, pagina, o.escala));
  pintor.drawText(QRectF(0, pagina.titulo.y * pixelesPorMm, anchoMm * pixelesPorMm,
                         (kAltoTituloPlano - pagina.titulo.y) * pixelesPorMm),
                  Qt::AlignHCenter | Qt::AlignTop, titulo);

  // The plan in device pixels; texts at the plan font's size times the factor.
  Transformacion t = pagina.escala;
  t.area = {t.area.x * pixelesPorMm, t.area.y * pixelesPorMm, t.area.ancho * pixelesPorMm,
            t.area.alto * pixelesPorMm};
  pintor.setClipRect(QRectF(t.area.x, t.area.y, t.area.ancho, t.area.alto));
  PintarFondoPapel(pintor, p, t);
  fuente.setBold(false);
  fuente.setPointSizeF(std::max(1.0, s.config.TamanoFuentePlano * double{o.factor}));
  pintor.setFont(fuente);
  pintor.setRenderHint(QPainter::Antialiasing, true);
  LienzoQt l(pintor, t);
  DibujarRed(l, p, papel);
  pintor.restore();
}

bool ImprimirPlanoEn(QPagedPaintDevice& destino, const Sesion& s, const OpcionesDibujo& pantalla,
                     const OpcionesImpresionPlano& o) {
  QPainter p;
  if (!p.begin(&destino)) return false;
  const double pixelesPorMm = destino.logicalDpiX() / 25.4;
  PintarPlanoPapel(p, s, pantalla, o, destino.width() / pixelesPorMm,
                   destino.height() / pixelesPorMm, pixelesPorMm);
  return p.end();
}

bool PerfilSinPantalla(const Sesion& s, const Perfil& perfil, const OpcionesPerfil& o,
                       const std::string& ruta, std::string& error) {
  (void)s;
  auto aplicacion = AplicacionSinPantalla();
  const PintorDibujo pintor = PintorPerfil(perfil, o);
  const QString r = QString::fromStdString(ruta);
  if (r.endsWith(".png", Qt::CaseInsensitive)) {
    return GrabarArchivoQt(ruta, [&](QIODevice& archivo) {
      // Encoded in memory first: the encoder prints its own complaint about a failed write.
      QByteArray png;
      QBuffer memoria(&png);
      memoria.open(QIODevice::WriteOnly);
      if (!ImagenDibujo(pintor, QSize(1600, 1000)).save(&memoria, "PNG")) return false;
      return archivo.write(png) == png.size();
    }, error);
  }
  return PdfDibujo(ruta, pintor, error);
}

bool PlanoSinPantalla(const Sesion& s, const OpcionesImpresionPlano& o, const std::string& ruta,
                      std::string& error) {
  auto aplicacion = AplicacionSinPantalla();
  return GrabarArchivoQt(ruta, [&](QIODevice& archivo) {
    QPdfWriter pdf(&archivo);
    pdf.setCreator("Cauzal");
    pdf.setTitle(QString::fromStdString(s.proyecto.Generales.Titulo));
    pdf.setResolution(600);
    // Margins of 10 mm: what most printers can print.
    pdf.setPageLayout(Hoja(o.papel, o.horizontal, 10));
    return ImprimirPlanoEn(pdf, s, OpcionesPlanoDeSesion(s), o);
  }, error);
}

}  // namespace cauzal::gui
