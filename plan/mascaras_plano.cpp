#include "plan/mascaras_plano.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cauzal::gui {

Mascara MascaraDe(const QImage& lienzo, QPoint origen) {
  const int ancho = lienzo.width(), alto = lienzo.height();
  int x0 = ancho, y0 = alto, x1 = -1, y1 = -1;
  for (int y = 0; y < alto; ++y) {
    const auto* fila = reinterpret_cast<const QRgb*>(lienzo.constScanLine(y));
    for (int x = 0; x < ancho; ++x) {
      if (qAlpha(fila[x]) == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  Mascara m;
  if (x1 < 0) return m;  // nothing drawn
  m.dx = x0 - origen.x();
  m.dy = y0 - origen.y();
  m.ancho = x1 - x0 + 1;
  m.alto = y1 - y0 + 1;
  m.paso = (m.ancho + 3) / 4 * 4;
  m.cobertura.assign(static_cast<std::size_t>(m.alto) * static_cast<std::size_t>(m.paso), 0);
  for (int y = 0; y < m.alto; ++y) {
    const auto* fila = reinterpret_cast<const QRgb*>(lienzo.constScanLine(y0 + y));
    for (int x = 0; x < m.ancho; ++x)
      m.cobertura[static_cast<std::size_t>(y * m.paso + x)] = static_cast<std::uint8_t>(qAlpha(fila[x0 + x]));
  }
  return m;
}

void Mezclar(const PixelesDestino& destino, const Mascara& m, QPoint p, QRgb color) {
  const QRect& limite = destino.limite;
  uchar* bits = destino.bits;
  const int gx = p.x() + m.dx, gy = p.y() + m.dy;
  const int desdeX = std::max(gx, limite.left()), hastaX = std::min(gx + m.ancho, limite.right() + 1);
  const int desdeY = std::max(gy, limite.top()), hastaY = std::min(gy + m.alto, limite.bottom() + 1);
  if (desdeX >= hastaX || desdeY >= hastaY) return;
  const qsizetype porFila = destino.porFila;
  // colour x a + pixel x (1 - a), in 256ths: a coverage of 255 counts as 256, so a covered
  // pixel takes the colour exactly and an uncovered one keeps its value.
  const std::uint32_t pixelColor = color | 0xff000000u;
#if defined(__SSE2__)
  // Whole rows, padding included, within the limit and the image: four pixels at a time.
  if (desdeX == gx && gx + m.paso <= limite.right() + 1) {
    const __m128i cero = _mm_setzero_si128(), k256 = _mm_set1_epi16(256);
    const __m128i c = _mm_cvtsi32_si128(static_cast<int>(pixelColor));
    const __m128i c16 = _mm_unpacklo_epi8(_mm_unpacklo_epi32(c, c), cero);  // two pixels, 16 bits a channel
    for (int y = desdeY; y < hastaY; ++y) {
      auto* pixel = bits + y * porFila + gx * 4;
      const std::uint8_t* cob = m.cobertura.data() + (y - gy) * m.paso;
      for (int x = 0; x < m.paso; x += 4, pixel += 16, cob += 4) {
        std::uint32_t cuatro;
        std::memcpy(&cuatro, cob, 4);
        if (cuatro == 0) continue;
        __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(cuatro)), cero);
        a = _mm_add_epi16(a, _mm_srli_epi16(a, 7));
        const __m128i pares = _mm_unpacklo_epi16(a, a);  // a0 a0 a1 a1 a2 a2 a3 a3
        const __m128i a01 = _mm_unpacklo_epi32(pares, pares), a23 = _mm_unpackhi_epi32(pares, pares);
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
        const __m128i d01 = _mm_unpacklo_epi8(d, cero), d23 = _mm_unpackhi_epi8(d, cero);
        const __m128i r01 = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(c16, a01), _mm_mullo_epi16(d01, _mm_sub_epi16(k256, a01))), 8);
        const __m128i r23 = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(c16, a23), _mm_mullo_epi16(d23, _mm_sub_epi16(k256, a23))), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel), _mm_packus_epi16(r01, r23));
      }
    }
    return;
  }
#endif
  const std::uint32_t colorRB = pixelColor & 0xff00ffu, colorAG = (pixelColor >> 8) & 0xff00ffu;
  for (int y = desdeY; y < hastaY; ++y) {
    auto* fila = reinterpret_cast<std::uint32_t*>(bits + y * porFila);
    const std::uint8_t* cob = m.cobertura.data() + (y - gy) * m.paso;
    for (int x = desdeX; x < hastaX; ++x) {
      const std::uint32_t cobertura = cob[x - gx];
      if (cobertura == 0) continue;
      const std::uint32_t a = cobertura + (cobertura >> 7u), b = 256 - a, d = fila[x];
      const std::uint32_t rb = ((colorRB * a + (d & 0xff00ffu) * b) >> 8) & 0xff00ffu;
      const std::uint32_t ag = (colorAG * a + ((d >> 8) & 0xff00ffu) * b) & 0xff00ff00u;
      fila[x] = ag | rb;
    }
  }
}

}  // namespace cauzal::gui
