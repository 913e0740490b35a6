#include "printing/qt/documento_impresion.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>

#include "printing/qt/papel_usuario.h"
#include "printing/qt/salida_archivo.h"

namespace cauzal::gui {

namespace {

constexpr double kLinea = 8;        // twips: a grid line (0.4 pt)
constexpr double kLineaGruesa = 20; // twips: frame and header edges (1 pt)
const QColor kGris(192, 192, 192);

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

DocumentoImpresion::DocumentoImpresion(TablaTexto tabla, TrabajoImpresion trabajo)
    : tabla_(std::move(tabla)), trabajo_(std::move(trabajo)) {
  const int columnas = tabla_.Columnas();
  resaltada_.assign(static_cast<std::size_t>(tabla_.Filas()) * std::size_t(columnas), 0);
  for (const CeldaResaltada& c : tabla_.resaltadas)
    if (c.fila >= 0 && c.fila < tabla_.Filas() && c.columna >= 0 && c.columna < columnas)
      resaltada_[std::size_t(c.fila) * std::size_t(columnas) + std::size_t(c.columna)] = 1;
}

Papel DocumentoImpresion::PapelDe(const QPrinter& impresora) {
  return PapelDeDisposicion(impresora.pageLayout());
}

Papel DocumentoImpresion::PapelPorOmision() {
  return PapelDeHoja(QPageSize(PapelDelLugar(QLocale())), QPageLayout::Portrait);
}

QPageLayout::Orientation DocumentoImpresion::OrientacionPara(const QPageSize& tamano) {
  if (trabajo_.ajustarAncho) return QPageLayout::Portrait;
  Medir();
  GeometriaPagina g = CalcularGeometria(trabajo_, PapelDeHoja(tamano, QPageLayout::Portrait));
  return EscalaAjusteAncho(trabajo_, g, medidas_) < 1 ? QPageLayout::Landscape
                                                       : QPageLayout::Portrait;
}

QFont DocumentoImpresion::Fuente(const FuenteImpresion& f, bool negrita) const {
  // Sizes in twips: the painter's unit. Unhinted, so every surface measures alike.
  QFont q(Q(f.nombre));
  q.setPixelSize(std::max(1, static_cast<int>(f.tamano * kTwipsPorPunto)));
  q.setBold(negrita);
  q.setHintingPreference(QFont::PreferNoHinting);
  return q;
}

double DocumentoImpresion::Ancho(const QFont& fuente, int clave, const std::string& texto) {
  auto& cache = anchos_[clave];
  auto it = cache.find(texto);
  if (it != cache.end()) return it->second;
  double w = QFontMetricsF(fuente).horizontalAdvance(Q(texto));
  if (cache.size() > 200000) cache.clear();
  cache.emplace(texto, w);
  return w;
}

void DocumentoImpresion::Medir() {
  std::string clave = trabajo_.fuenteDatos.nombre + "/" + std::to_string(trabajo_.fuenteDatos.tamano) +
                      "/" + trabajo_.fuenteEncabezado.nombre + "/" +
                      std::to_string(trabajo_.fuenteEncabezado.tamano) + "/" +
                      trabajo_.fuenteTitulos.nombre + "/" +
                      std::to_string(trabajo_.fuenteTitulos.tamano);
  if (clave == fuentesMedidas_) return;
  fuentesMedidas_ = clave;
  for (auto& c : anchos_) c.clear();
  QFont datos = Fuente(trabajo_.fuenteDatos, false);
  QFont encabezado = Fuente(trabajo_.fuenteEncabezado, true);
  const QFont* fuentes[2] = {&datos, &encabezado};
  for (int k = 0; k < 2; ++k) {
    Glifos& g = glifos_[k];
    g = Glifos{};
    g.crudo = QRawFont::fromFont(*fuentes[k]);
    if (!g.crudo.isValid()) continue;
    QString ascii;
    for (int c = 32; c < 127; ++c) ascii += QChar(c);
    const QList<quint32> indices = g.crudo.glyphIndexesForString(ascii);
    if (indices.size() != ascii.size()) continue;
    const QList<QPointF> avances = g.crudo.advancesForGlyphIndexes(indices);
    for (int c = 32; c < 127; ++c) {
      g.indice[c] = indices[c - 32];
      g.avance[c] = avances[c - 32].x();
    }
  }
  medidas_ = MedirTabla(
      tabla_,
      [&](std::string_view texto, bool fija) {
        return fija ? Ancho(encabezado, 1, std::string(texto)) : Ancho(datos, 0, std::string(texto));
      },
      QFontMetricsF(datos).height());
}

std::optional<Mensaje> DocumentoImpresion::Paginar(const Papel& papel) {
  papel_ = papel;
  Medir();
  geometria_ = CalcularGeometria(trabajo_, papel_);
  escala_ = 1;
  if (trabajo_.ajustarAncho) {
    escala_ = EscalaAjusteAncho(trabajo_, geometria_, medidas_);
    geometria_ = GeometriaAEscala(geometria_, escala_);
  }
  Paginacion r = PaginarTabla(trabajo_, geometria_, medidas_);
  paginas_ = std::move(r.lista);
  return r.mensaje;
}

void DocumentoImpresion::DibujarPagina(QPainter& p, int indice, double factorFuentes) {
  if (indice < 0 || indice >= paginas_.Cuantas()) return;
  const TrabajoImpresion& t = trabajo_;
  QFont titulo = Fuente(t.fuenteTitulos, true);
  const double altoTitulo = QFontMetricsF(titulo).height();
  DisposicionPagina d = ComponerPagina(t, geometria_, medidas_, paginas_, indice, altoTitulo);
  auto legible = [&](int puntos) {
    return puntos > 0 && (factorFuentes >= 1 || puntos * factorFuentes > 2);
  };

  p.save();
  p.scale(escala_, escala_);
  factorFuentes *= escala_;
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setBackgroundMode(Qt::TransparentMode);
  p.setPen(Qt::black);
  QFont datos = Fuente(t.fuenteDatos, false);
  QFont datosNegrita = Fuente(t.fuenteDatos, true);
  QFont encabezado = Fuente(t.fuenteEncabezado, true);
  QFontMetricsF mDatos(datos), mEncabezado(encabezado);
  const double RH = medidas_.altoFila * t.ampliacionVertical;

  if (!d.numero.empty() && t.fuenteTitulos.tamano > 0 && legible(t.fuenteDatos.tamano)) {
    p.setFont(datosNegrita);
    QFontMetricsF m(datosNegrita);
    p.drawText(QPointF(d.xNumero - m.horizontalAdvance(Q(d.numero)), d.yNumero + m.ascent()),
               Q(d.numero));
  }
  if (!t.pie.empty() && legible(7)) {
    QFont pie("Arial");
    pie.setPixelSize(static_cast<int>(7 * kTwipsPorPunto));
    pie.setHintingPreference(QFont::PreferNoHinting);
    QFontMetricsF m(pie);
    p.setFont(pie);
    p.drawText(QPointF(d.x0, geometria_.altoPagina - 2 * m.height() + m.ascent()), Q(t.pie));
  }
  if (!d.titulos.empty() && legible(t.fuenteTitulos.tamano)) {
    p.setFont(titulo);
    QFontMetricsF m(titulo);
    for (const auto& linea : d.titulos) p.drawText(QPointF(d.x0, linea.y + m.ascent()), Q(linea.texto));
  }

  if (t.lineas && t.sombreado) {
    if (d.xFinFijas > d.x0) p.fillRect(QRectF(d.x0, d.y0, d.xFinFijas - d.x0, d.y1 - d.y0), kGris);
    if (d.yFinCabecera > d.y0) p.fillRect(QRectF(d.x0, d.y0, d.x1 - d.x0, d.yFinCabecera - d.y0), kGris);
  }
  QPen fina(Qt::black, kLinea);
  QPen gruesa(Qt::black, kLineaGruesa);
  fina.setCapStyle(Qt::FlatCap);
  gruesa.setCapStyle(Qt::FlatCap);
  if (t.lineas) {
    for (const auto& c : d.columnas) {
      p.setPen(c.columna == medidas_.columnasFijas - 1 ? gruesa : fina);
      p.drawLine(QLineF(c.x + c.ancho, d.y0, c.x + c.ancho, d.y1));
    }
  }

  const int FR = medidas_.filasFijas, CF = medidas_.columnasFijas;
  const int columnas = tabla_.Columnas();
  const double subida = (RH - mDatos.height()) / 2;
  const bool textoDatos = legible(t.fuenteDatos.tamano);
  const bool textoEncabezado = legible(t.fuenteEncabezado.tamano);
  std::string celda;
  for (const auto& fila : d.filas) {
    const double y = fila.y;
    if (t.lineas) {
      p.setPen(fina);
      p.drawLine(QLineF(d.x0, y, d.x1, y));
    }
    const auto& textos = tabla_.celdas[std::size_t(fila.fila)];
    for (const auto& c : d.columnas) {
      const bool fija = fila.fila < FR || c.columna < CF;
      if (t.sombreado &&
          resaltada_[std::size_t(fila.fila) * std::size_t(columnas) + std::size_t(c.columna)]) {
        QRectF caja(c.x, y, c.ancho, RH);
        p.fillRect(caja, kGris);
        p.setPen(fina);
        p.setBrush(Qt::NoBrush);
        p.drawRect(caja);
      }
      if (!(fija ? textoEncabezado : textoDatos)) continue;
      const std::string& texto =
          c.columna < static_cast<int>(textos.size()) ? textos[std::size_t(c.columna)] : celda;
      if (texto.empty()) continue;
      const QFont& fuente = fija ? encabezado : datos;
      const int clave = fija ? 1 : 0;
      std::string escrito = AjustarTexto(" " + texto + " ", c.ancho, [&](std::string_view s) {
        return Ancho(fuente, clave, std::string(s));
      });
      if (escrito.empty()) continue;
      const double w = Ancho(fuente, clave, escrito);
      Alineacion a = fila.fila < FR ? Alineacion::Centro
                     : c.columna < static_cast<int>(tabla_.alineaciones.size())
                         ? tabla_.alineaciones[std::size_t(c.columna)]
                         : Alineacion::Izquierda;
      double x = a == Alineacion::Izquierda ? c.x
                 : a == Alineacion::Derecha ? c.x + c.ancho - w
                                            : c.x + (c.ancho - w) / 2;
      DibujarTexto(p, fuente, clave, escrito, x, y + subida + (fija ? mEncabezado : mDatos).ascent());
    }
  }
  if (t.lineas) {
    p.setPen(gruesa);
    for (double y : d.lineasGruesas) p.drawLine(QLineF(d.x0, y, d.x1, y));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0));
  }
  p.restore();
}

void DocumentoImpresion::DibujarTexto(QPainter& p, const QFont& fuente, int clave,
                                      const std::string& texto, double x, double y) {
  const Glifos& g = glifos_[clave];
  bool ascii = g.crudo.isValid();
  for (char c : texto)
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126 ||
        g.indice[static_cast<unsigned char>(c)] == 0)
      ascii = false;
  p.setPen(Qt::black);
  if (!ascii) {
    p.setFont(fuente);
    p.drawText(QPointF(x, y), Q(texto));
    return;
  }
  QList<quint32> indices;
  QList<QPointF> posiciones;
  indices.reserve(qsizetype(texto.size()));
  posiciones.reserve(qsizetype(texto.size()));
  double avance = 0;
  for (char c : texto) {
    const auto k = static_cast<unsigned char>(c);
    indices.push_back(g.indice[k]);
    posiciones.push_back(QPointF(avance, 0));
    avance += g.avance[k];
  }
  QGlyphRun corrida;
  corrida.setRawFont(g.crudo);
  corrida.setGlyphIndexes(indices);
  corrida.setPositions(posiciones);
  p.drawGlyphRun(QPointF(x, y), corrida);
}

bool DocumentoImpresion::Imprimir(QPagedPaintDevice& destino, int resolucion,
                                  const std::function<bool(int, int)>& avance) {
  QPainter p;
  if (!p.begin(&destino)) return false;
  const double escala = resolucion / 1440.0;
  const int n = paginas_.Incluidas();
  int k = 0;
  for (int i = 0; i < paginas_.Cuantas(); ++i) {
    if (paginas_.paginas[std::size_t(i)].excluida) continue;
    if (k > 0 && !destino.newPage()) {
      p.end();
      return false;
    }
    ++k;
    if (avance && !avance(k, n)) break;
    p.save();
    p.scale(escala, escala);
    DibujarPagina(p, i);
    p.restore();
  }
  return p.end();
}

bool DocumentoImpresion::EscribirPdf(const std::string& ruta, std::string& error) {
  if (paginas_.Incluidas() == 0) {
    error = "no hay páginas para imprimir";
    return false;
  }
  return GrabarArchivoQt(ruta, [this](QIODevice& archivo) {
    QPdfWriter pdf(&archivo);
    pdf.setCreator("Cauzal");
    pdf.setTitle(tabla_.lineasTitulo.empty() ? Q(tabla_.titulo) : Q(tabla_.lineasTitulo[0]));
    const Papel& h = papel_;
    auto pt = [](double twips) { return twips / kTwipsPorPunto; };
    QPageLayout hoja(QPageSize(QSizeF(pt(h.AnchoHoja()), pt(h.AltoHoja())), QPageSize::Point),
                     QPageLayout::Portrait,
                     QMarginsF(pt(h.desplazamientoX), pt(h.desplazamientoY),
                               pt(h.AnchoHoja() - h.desplazamientoX - h.ancho),
                               pt(h.AltoHoja() - h.desplazamientoY - h.alto)),
                     QPageLayout::Point);
    pdf.setPageLayout(hoja);
    // The painter's origin is the printable area, as on a printer.
    return Imprimir(pdf, pdf.resolution());
  }, error);
}

}  // namespace cauzal::gui
