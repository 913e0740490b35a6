#include "model/registros.h"

#include <cmath>
#include <limits>

#include "model/numeros.h"
#include "model/texto.h"

namespace cauzal {

LectorRegistros::LectorRegistros(std::string bytes) : datos_(Cp1252AUtf8(bytes)) {}

void LectorRegistros::Fallar(const std::string& que) const {
  throw ErrorLectura(que + " en la línea " + std::to_string(linea_), linea_);
}

void LectorRegistros::ConsumirFinDeLinea() {
  // CR CR LF, as a text-mode copy of a CR LF file writes it, is one line end.
  while (pos_ < datos_.size() && datos_[pos_] == '\r') ++pos_;
  if (pos_ < datos_.size() && datos_[pos_] == '\n') ++pos_;
  ++linea_;
}

std::string LectorRegistros::Linea() {
  if (FinArchivo()) Fallar("Fin de archivo inesperado");
  std::size_t fin = datos_.find_first_of("\r\n", pos_);
  if (fin == std::string::npos) fin = datos_.size();
  std::string linea = datos_.substr(pos_, fin - pos_);
  pos_ = fin;
  ConsumirFinDeLinea();
  return linea;
}

std::string LectorRegistros::Campo() {
  const bool inicioDeLinea = pos_ == 0 || datos_[pos_ - 1] == '\n' || datos_[pos_ - 1] == '\r';
  while (pos_ < datos_.size() && (datos_[pos_] == ' ' || datos_[pos_] == '\t')) ++pos_;
  if (FinArchivo()) Fallar("Fin de archivo inesperado");
  lineaEnBlanco_ = inicioDeLinea && (datos_[pos_] == '\r' || datos_[pos_] == '\n');
  std::string campo;
  if (datos_[pos_] == '"') {
    std::size_t cierre = datos_.find_first_of("\"\r\n", pos_ + 1);
    if (cierre == std::string::npos) cierre = datos_.size();
    campo = datos_.substr(pos_ + 1, cierre - pos_ - 1);
    pos_ = cierre < datos_.size() && datos_[cierre] == '"' ? cierre + 1 : cierre;
    // Whatever follows the closing quote up to the separator is not part of the field.
    std::size_t sep = datos_.find_first_of(",\r\n", pos_);
    pos_ = sep == std::string::npos ? datos_.size() : sep;
  } else {
    std::size_t sep = pos_;
    while (sep < datos_.size() && datos_[sep] != ',' && datos_[sep] != '\r' && datos_[sep] != '\n')
      ++sep;
    std::size_t fin = sep;
    while (fin > pos_ && (datos_[fin - 1] == ' ' || datos_[fin - 1] == '\t')) --fin;
    campo.assign(datos_, pos_, fin - pos_);
    pos_ = sep;
  }
  if (pos_ < datos_.size()) {
    if (datos_[pos_] == ',') ++pos_;
    else ConsumirFinDeLinea();
  }
  return campo;
}

double LectorRegistros::Numero() {
  int linea = linea_;
  std::string campo = Campo();
  if (lineaEnBlanco_ && rechazarEnBlanco_)
    throw ErrorLectura("Línea en blanco en la línea " + std::to_string(linea), linea);
  auto v = LeerNumeroArchivo(campo);
  if (!v || !std::isfinite(*v))
    throw ErrorLectura("Valor no numérico \"" + campo + "\" en la línea " + std::to_string(linea),
                       linea);
  return *v;
}

float LectorRegistros::Real() {
  int linea = linea_;
  double v = Numero();
  if (std::fabs(v) > double{std::numeric_limits<float>::max()})
    throw ErrorLectura("Valor fuera de rango en la línea " + std::to_string(linea), linea);
  return static_cast<float>(v);
}

int LectorRegistros::Entero() {
  int linea = linea_;
  double v = Numero();
  if (std::fabs(v) > 2147483647.0)
    throw ErrorLectura("Valor fuera de rango en la línea " + std::to_string(linea), linea);
  return static_cast<int>(std::nearbyint(v));  // banker's rounding, as the files' era did
}

void EscritorRegistros::Separar() {
  if (enRegistro_) texto_ += ',';
  enRegistro_ = true;
}

EscritorRegistros& EscritorRegistros::Real(float v) {
  Separar();
  texto_ += TextoRegistro(v);
  return *this;
}

EscritorRegistros& EscritorRegistros::Doble(double v) {
  Separar();
  texto_ += TextoRegistro(v, Precision::Doble);
  return *this;
}

EscritorRegistros& EscritorRegistros::Entero(long v) {
  Separar();
  texto_ += std::to_string(v);
  return *this;
}

EscritorRegistros& EscritorRegistros::Booleano(bool v) {
  Separar();
  texto_ += v ? "#TRUE#" : "#FALSE#";
  return *this;
}

EscritorRegistros& EscritorRegistros::Texto(std::string_view v) {
  Separar();
  // The layout has no escape for a quote inside a quoted field (it would end the field and
  // shift the rest of the record), nor for a line break: both become an apostrophe / blank.
  texto_ += '"';
  for (char c : v) texto_ += c == '"' ? '\'' : (c == '\r' || c == '\n') ? ' ' : c;
  texto_ += '"';
  return *this;
}

void EscritorRegistros::FinRegistro() {
  texto_ += "\r\n";
  enRegistro_ = false;
}

void EscritorRegistros::LineaTexto(std::string_view texto) {
  // A line break inside a text would shift every later line of the layout.
  for (char c : texto) texto_ += (c == '\r' || c == '\n') ? ' ' : c;
  texto_ += "\r\n";
}

void EscritorRegistros::LineaVisualizacion(float v) {
  texto_ += TextoVisualizacion(v);
  texto_ += "\r\n";
}

std::string EscritorRegistros::Bytes() const { return Utf8ACp1252(texto_); }

}  // namespace cauzal
