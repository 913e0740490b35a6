// The drawing layer on a QPainter: the screen, the printer and images. Points are mapped
// by the surface's user scale; circles take their radius from the horizontal unit and
// texts are laid out in device pixels, so neither mirrors nor stretches when the two axes
// have different units or directions.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <QVector>
#include <array>
#include <memory>

#include "drawing/dibujo_plano.h"
#include "drawing/geometria_plano.h"
#include "plan/glifos_plano.h"
#include "plan/sellos_plano.h"

namespace cauzal::gui {

QColor ColorQt(int indicePaleta);

class LienzoQt : public Lienzo {
 public:
  // The painter's font is the one the texts use.
  LienzoQt(QPainter& pintor, const Transformacion& escala);

  void Linea(Punto a, Punto b) override;
  void Polilinea(const std::vector<Punto>& puntos) override;
  void Circulo(Punto centro, double radio) override;
  void Arco(Punto centro, double radio, double desde, double hasta) override;
  void Texto(const std::string& texto, Punto p, int ancla) override;
  void ColorLinea(int indice) override;
  void ColorTexto(int indice) override;
  void Grosor(int pixeles) override;
  // The painter's font family at another size and style.
  void Fuente(double puntos, bool negrita, bool subrayada) override;
  Punto MedirTexto(const std::string& texto) override;
  void CirculoRelleno(Punto centro, double radio, int relleno) override;

  // Texts wholly outside this device rectangle are not laid out at all: on a large network
  // seen close up most labels lie beyond the view, and texts are what costs.
  void FijarRecorte(const QRectF& recorte);
  // Dotted lines (the zoom outline, the cross-hair lines).
  void Punteado(bool activo) override;
  // Dashed lines (the profile's energy line); dotted wins when both are set.
  void Discontinuo(bool activo) override;
  QPointF Dispositivo(Punto p) const;
  // Texts of printable ASCII drawn straight from the font's glyphs, measured with the
  // glyphs' advances, rather than laid out one by one: a picture of a large network holds
  // hundreds of thousands of labels, and laying them out is most of its cost. For raster
  // pictures only (a PDF keeps its texts searchable through the usual layout); kerning is
  // not applied. Other texts are laid out as usual.
  // On a QImage (RGB32 or ARGB32 premultiplied) painted with no transform but a
  // translation, the glyphs, the circles and the small polylines in solid lines are
  // stamped into its pixels (within the clipping rectangle, FijarRecorte, which must also
  // clip the painter), and the painter's transform must not change meanwhile.
  void GlifosDirectos(bool activo);
  // The same with a table made beforehand for the painter's font (pictures drawn in
  // several bands at once share one). Where the texts cannot be stamped, a table made in
  // another thread is made again in this one.
  void UsarGlifos(std::shared_ptr<const TablaGlifos> tabla);
  const TablaGlifos* Glifos() const { return glifos_.get(); }

 private:
  void UsarPluma();
  void MedirFuente();
  void TextoDirecto(const std::string& texto, double x, double yBase);

  QPainter& pintor_;
  Transformacion escala_;
  QFontMetricsF medidas_;
  // Its height and ascent, kept: every question to the metrics takes the font database's
  // lock, which the threads drawing a picture in bands would queue on.
  double alto_ = 0, ascenso_ = 0;
  QRectF recorte_;
  QColor colorLinea_{Qt::black}, colorTexto_{Qt::black};
  int grosor_ = 1;
  double factorGrosor_ = 1;  // device pixels per screen pixel, at least 1
  bool punteado_ = false;
  bool discontinuo_ = false;
  bool plumaVigente_ = false;
  std::shared_ptr<const TablaGlifos> glifos_;
  QImage* imagen_ = nullptr;  // the painter's image when shapes can be stamped into it
  QPointF traslado_;          // the painter's translation to the image's pixels
  PixelesDestino pixeles_;    // its pixels and the clipping rectangle in them
  std::unique_ptr<SellosPlano> sellos_;
  QVector<quint32> indices_;  // reused from one text to the next
  QVector<QPointF> posiciones_;
  std::vector<QPointF> vertices_;
};

}  // namespace cauzal::gui
