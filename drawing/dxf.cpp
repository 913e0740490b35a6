#include "drawing/dxf.h"

#include <charconv>

#include "model/texto.h"

namespace cauzal {

EscritorDxf::EscritorDxf() {
  Grupo(0, "SECTION");
  Grupo(2, "ENTITIES");
}

void EscritorDxf::Codigo(int codigo) {
  char cifras[12];
  texto_.append(cifras, std::to_chars(cifras, cifras + sizeof cifras, codigo).ptr);
  texto_ += "\r\n";
}

void EscritorDxf::Grupo(int codigo, std::string_view valor) {
  Codigo(codigo);
  texto_ += valor;
  texto_ += "\r\n";
}

void EscritorDxf::Grupo(int codigo, NumeroDxf valor) {
  Codigo(codigo);
  AnexarTextoRegistro(texto_, valor.valor, valor.precision);
  texto_ += "\r\n";
}

void EscritorDxf::Circulo(int capa, NumeroDxf x, NumeroDxf y, NumeroDxf z, NumeroDxf radio) {
  Grupo(0, "CIRCLE");
  Grupo(8, std::to_string(capa));
  Grupo(10, x);
  Grupo(20, y);
  Grupo(30, z);
  Grupo(40, radio);
}

void EscritorDxf::Linea(int /*capa*/, NumeroDxf x1, NumeroDxf y1, NumeroDxf z1, NumeroDxf x2,
                        NumeroDxf y2, NumeroDxf z2) {
  Grupo(0, "LINE");
  Grupo(8, "0");
  Grupo(10, x1);
  Grupo(20, y1);
  Grupo(30, z1);
  Grupo(11, x2);
  Grupo(21, y2);
  Grupo(31, z2);
}

void EscritorDxf::Texto(int capa, NumeroDxf x, NumeroDxf y, NumeroDxf z, const std::string& texto,
                        NumeroDxf altura, int horizontal, AlineacionDxf vertical) {
  TextoEn(std::to_string(capa), -1, x, y, z, texto, altura, horizontal, vertical);
}

void EscritorDxf::Texto(std::string_view capa, int color, NumeroDxf x, NumeroDxf y,
                        const std::string& texto, NumeroDxf altura, int horizontal,
                        AlineacionDxf vertical) {
  TextoEn(capa, color, x, y, 0, texto, altura, horizontal, vertical);
}

void EscritorDxf::TextoEn(std::string_view capa, int color, NumeroDxf x, NumeroDxf y, NumeroDxf z,
                          const std::string& texto, NumeroDxf altura, int horizontal,
                          AlineacionDxf vertical) {
  Grupo(0, "TEXT");
  Grupo(8, capa);
  if (color >= 0) Grupo(62, std::to_string(color));
  Grupo(10, x);
  Grupo(20, y);
  Grupo(30, z);
  Grupo(40, altura);
  Grupo(1, Utf8ACp1252(texto));
  Grupo(71, "0");
  Grupo(72, std::to_string(horizontal));
  Grupo(73, std::to_string(static_cast<int>(vertical)));
  Grupo(11, x);
  Grupo(21, y);
  Grupo(31, z);
}

void EscritorDxf::Polilinea(std::string_view capa, int color,
                            const std::vector<VerticeDxf>& vertices) {
  Grupo(0, "POLYLINE");
  Grupo(8, capa);
  Grupo(62, std::to_string(color));
  Grupo(66, "1");  // vertices follow
  Grupo(10, "0");
  Grupo(20, "0");
  Grupo(30, "0");
  Grupo(70, "0");  // open
  for (const VerticeDxf& v : vertices) {
    Grupo(0, "VERTEX");
    Grupo(8, capa);
    Grupo(10, v.x);
    Grupo(20, v.y);
    Grupo(30, "0");
  }
  Grupo(0, "SEQEND");
  Grupo(8, capa);
}

std::string EscritorDxf::Terminar() {
  Grupo(0, "ENDSEC");
  Grupo(0, "EOF");
  return std::move(texto_);
}

}  // namespace cauzal
