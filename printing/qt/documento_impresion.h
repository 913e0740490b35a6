// One table being printed: its texts, the job, the paper and the page list, and the one
// drawing of a page that the printer, the PDF writer and the preview share.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QPageLayout>
#include <QPageSize>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/tabla_texto.h"
#include "printing/paginacion.h"
#include "printing/trabajo_impresion.h"

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace cauzal::gui {

class DocumentoImpresion {
 public:
  DocumentoImpresion(TablaTexto tabla, TrabajoImpresion trabajo);

  // The paper of a printer (or of a PDF printer): printable area and offsets in twips.
  static Papel PapelDe(const QPrinter& impresora);
  // The paper of a job without a printer: the locale's sheet (A4 or Letter), upright.
  static Papel PapelPorOmision();

  // Landscape when the columns to print are wider than the upright sheet's printable width
  // (and not shrunk to it), upright otherwise.
  QPageLayout::Orientation OrientacionPara(const QPageSize& tamano);

  // Geometry and page list for `papel` from the job as it stands. The message, when set,
  // is to be shown; an empty page list means nothing can be printed.
  std::optional<Mensaje> Paginar(const Papel& papel);

  const TablaTexto& Tabla() const { return tabla_; }
  TrabajoImpresion& Trabajo() { return trabajo_; }
  const TrabajoImpresion& Trabajo() const { return trabajo_; }
  const Papel& PapelActual() const { return papel_; }
  const GeometriaPagina& Geometria() const { return geometria_; }
  const MedidasRejilla& Medidas() const { return medidas_; }
  ListaPaginas& Paginas() { return paginas_; }
  const ListaPaginas& Paginas() const { return paginas_; }
  // How much smaller than its measures the page is drawn: below 1 when the job fits the
  // table to the page's width.
  double Escala() const { return escala_; }

  // Draws page `indice` (0-based) with the painter's user unit being one twip and its
  // origin at the printable area's top left. `factorFuentes` is how much smaller the page
  // shows than on paper (1 on paper): texts that would show at 2 points or less are left out.
  void DibujarPagina(QPainter& p, int indice, double factorFuentes = 1);

  // Sends every page not excluded to `destino` (a printer or a PDF writer already set to
  // the paper of Paginar). `avance`(k, n) is called before page k of n; returning false
  // stops the job. False when the device could not be opened.
  bool Imprimir(QPagedPaintDevice& destino, int resolucion,
                const std::function<bool(int, int)>& avance = {});

  // The pages not excluded as a PDF file on the default paper (or `papel`), written beside
  // `ruta` and renamed over it. Needs a QGuiApplication.
  bool EscribirPdf(const std::string& ruta, std::string& error);

 private:
  QFont Fuente(const FuenteImpresion& f, bool negrita) const;
  // Draws a cell's text with its left end at `x` on the baseline `y`, and returns its width.
  // Plain ASCII texts are laid out from the font's glyph table instead of being shaped
  // one by one: a table of 30,000 rows draws 600,000 of them.
  void DibujarTexto(QPainter& p, const QFont& fuente, int clave, const std::string& texto,
                    double x, double y);
  double Ancho(const QFont& fuente, int clave, const std::string& texto);
  void Medir();

  TablaTexto tabla_;
  TrabajoImpresion trabajo_;
  Papel papel_;
  GeometriaPagina geometria_;
  MedidasRejilla medidas_;
  ListaPaginas paginas_;
  double escala_ = 1;
  std::vector<signed char> resaltada_;  // per cell: printed in a grey box
  // Widths of texts already measured, per font (0 data, 1 header, 2 title, 3 page number).
  std::unordered_map<std::string, double> anchos_[4];
  // The glyph and advance of every ASCII character, per font (0 data, 1 header).
  struct Glifos {
    QRawFont crudo;
    quint32 indice[128] = {};
    qreal avance[128] = {};
  };
  Glifos glifos_[2];
  std::string fuentesMedidas_;  // the fonts and enlargement `medidas_` were taken with
};

}  // namespace cauzal::gui
