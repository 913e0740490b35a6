// DXF drawings in their simplest accepted form: one ENTITIES section of CIRCLE, LINE, TEXT
// and (the profile's grade lines) POLYLINE entities, no header, tables or blocks. The plan export and the profile exports
// write through the same entity writers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/numeros.h"

namespace cauzal {

// A group value together with the precision it was computed in: values read from the
// tables (and single-precision products of them) are written with 7 significant digits,
// values computed in double precision (trigonometry, halving, factors such as 0.7) with 15.
// Elevations are the whole number 0.
struct NumeroDxf {
  NumeroDxf(float v) : valor(v), precision(Precision::Simple) {}
  NumeroDxf(double v) : valor(v), precision(Precision::Doble) {}
  NumeroDxf(int v) : valor(v), precision(Precision::Simple) {}
  double valor;
  Precision precision;
};

// Vertical alignment of a TEXT entity (group 73); texts are always centred (group 72 = 1).
enum class AlineacionDxf { Base = 1, Medio = 2, Arriba = 3 };

struct VerticeDxf {
  NumeroDxf x, y;
};

class EscritorDxf {
 public:
  // Opens the frame: "0 SECTION 2 ENTITIES".
  EscritorDxf();

  void Circulo(int capa, NumeroDxf x, NumeroDxf y, NumeroDxf z, NumeroDxf radio);
  // Lines always go on layer "0", whatever layer the caller names.
  void Linea(int capa, NumeroDxf x1, NumeroDxf y1, NumeroDxf z1, NumeroDxf x2, NumeroDxf y2,
             NumeroDxf z2);
  // Never rotated; the alignment point (11, 21, 31) is the insertion point. `texto` is UTF-8.
  void Texto(int capa, NumeroDxf x, NumeroDxf y, NumeroDxf z, const std::string& texto,
             NumeroDxf altura, int horizontal, AlineacionDxf vertical);

  // On a layer named by the caller and in a colour of the DXF colour index (group 62):
  // the drawings that go beyond the numbered layers. An open 2D POLYLINE of VERTEX entities
  // closed by SEQEND, at z = 0: every reader takes it, even without a header.
  void Polilinea(std::string_view capa, int color, const std::vector<VerticeDxf>& vertices);
  void Texto(std::string_view capa, int color, NumeroDxf x, NumeroDxf y, const std::string& texto,
             NumeroDxf altura, int horizontal, AlineacionDxf vertical);

  // Closes the frame and returns the file's bytes: Windows-1252, CR LF.
  std::string Terminar();
  // Room for a drawing of about `bytes`, so that a large one is not copied as it grows.
  void Reservar(std::size_t bytes) { texto_.reserve(bytes); }

 private:
  void Codigo(int codigo);
  void Grupo(int codigo, std::string_view valor);
  void Grupo(int codigo, NumeroDxf valor);
  // `color` < 0: none written (the entity takes its layer's).
  void TextoEn(std::string_view capa, int color, NumeroDxf x, NumeroDxf y, NumeroDxf z,
               const std::string& texto, NumeroDxf altura, int horizontal,
               AlineacionDxf vertical);
  std::string texto_;
};

}  // namespace cauzal
