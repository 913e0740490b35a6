// The plan's labels stamped straight into a raster picture. A picture of a large network
// holds hundreds of thousands of short labels; through QPainter each one costs a text run,
// a glyph-cache lookup per glyph and the painter's state checks, and that is most of the
// picture's time. Here every printable ASCII glyph of the font is rasterised by Qt once, at
// four horizontal sub-pixel positions, and a label is blended from those masks into the
// image's pixels. The masks are Qt's own, so a stamped label looks as a drawn one; its
// baseline is on a whole pixel, where Qt may blur a glyph over two rows.
#pragma once

#include <QFont>
#include <QRawFont>
#include <QRect>
#include <QRgb>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plan/mascaras_plano.h"

class QImage;
class QPaintDevice;
class QThread;

namespace cauzal::gui {

class TablaGlifos {
 public:
  // The font as `dispositivo` resolves it (its pixel size at that resolution); null when
  // the font cannot be rasterised.
  static std::shared_ptr<const TablaGlifos> Crear(const QFont& fuente, const QPaintDevice* dispositivo);

  // Width in pixels of `texto` from the glyphs' advances (no kerning), or a negative value
  // when a character is not printable ASCII or the font lacks it.
  double Ancho(const std::string& texto) const;
  // Blends `texto` (every character measurable by Ancho) in the opaque colour `color`
  // into `destino` with its pen at (x, yBase) in the picture's pixels.
  void Estampar(const PixelesDestino& destino, QRgb color, const std::string& texto, double x, double yBase) const;

  const QRawFont& Fuente() const { return fuente_; }
  quint32 Indice(unsigned char c) const { return indice_[static_cast<std::size_t>(c - 32)]; }
  double Avance(unsigned char c) const { return avance_[static_cast<std::size_t>(c - 32)]; }
  // The key the table was made for: another font or size needs another table.
  const QFont& Origen() const { return origen_; }
  // Qt binds a raw font to the thread that made it: Fuente() (drawing glyph runs) is for
  // that thread only, while the masks and the advances may be read from any.
  QThread* Hilo() const { return hilo_; }

  static constexpr int kFases = 4;  // horizontal sub-pixel positions, as Qt's raster engine

 private:
  QFont origen_;
  QThread* hilo_ = nullptr;
  QRawFont fuente_;
  std::array<quint32, 95> indice_{};  // characters 32 to 126; 0 when the font lacks it
  std::array<double, 95> avance_{};
  std::array<Mascara, 95 * kFases> mascaras_;
};

}  // namespace cauzal::gui
