#include "import/adivinar_opciones.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

namespace cauzal {

namespace {

constexpr std::size_t kLineasMiradas = 50;

// The first lines that hold anything, read as the file would be with the plain options.
std::vector<std::string> PrimerasLineas(std::string_view bytes) {
  OpcionesTexto o;
  ArchivoTexto a = LeerArchivoTexto(bytes.substr(0, std::min<std::size_t>(bytes.size(), 64 * 1024)), o);
  std::vector<std::string> r;
  for (LineaTexto& l : a.lineas) {
    if (l.texto.find_first_not_of(" \t") == std::string::npos) continue;
    r.push_back(std::move(l.texto));
    if (r.size() == kLineasMiradas) break;
  }
  // A line cut at the 64 KB read is no evidence.
  if (bytes.size() > 64 * 1024 && r.size() > 1 && r.size() < kLineasMiradas) r.pop_back();
  return r;
}

// Whether every line but one (a header may differ) cuts into the same 2+ columns, a field
// in double quotes holding the separator.
bool CortaIgual(const std::vector<std::string>& lineas, char sep) {
  if (lineas.empty()) return false;
  std::map<std::size_t, int> veces;
  for (const std::string& l : lineas) ++veces[SepararCamposConComillas(l, sep).size()];
  const auto mas = std::max_element(veces.begin(), veces.end(),
                                    [](const auto& a, const auto& b) { return a.second < b.second; });
  const int fuera = static_cast<int>(lineas.size()) - mas->second;
  return mas->first >= 2 && fuera <= 1;
}

std::string Recortado(std::string_view t) {
  const auto a = t.find_first_not_of(" \"");
  if (a == std::string_view::npos) return {};
  const auto b = t.find_last_not_of(" \"");
  return std::string(t.substr(a, b - a + 1));
}

// 1: a number with a decimal comma ("52,40"); 2: with a decimal point ("52.40"); 3: a whole
// number; 0: no number.
int FormaNumero(std::string_view campo) {
  const std::string t = Recortado(campo);
  std::size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
  int digitos = 0, separadores = 0;
  char separador = 0;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (std::isdigit(static_cast<unsigned char>(c))) ++digitos;
    else if ((c == ',' || c == '.') && separadores == 0) {
      separador = c;
      ++separadores;
    } else return 0;
  }
  if (digitos == 0) return 0;
  if (separador == ',') return 1;
  if (separador == '.') return 2;
  return 3;
}

}  // namespace

OpcionesAdivinadas AdivinarOpciones(std::string_view bytes) {
  OpcionesAdivinadas r;
  const std::vector<std::string> lineas = PrimerasLineas(bytes);
  if (lineas.empty()) return r;
  for (Separador s : {Separador::Tabulacion, Separador::PuntoYComa, Separador::Coma})
    if (CortaIgual(lineas, CaracterSeparador(s))) {
      r.separador = s;
      break;
    }
  if (!r.separador) return r;
  const char sep = CaracterSeparador(*r.separador);
  // Quotes matter when a quoted field holds the separator.
  r.comillas = std::any_of(lineas.begin(), lineas.end(), [sep](const std::string& l) {
    return SepararCamposConComillas(l, sep).size() != SepararCampos(l, sep).size();
  });
  // Numbers: a comma separator leaves the point as the only decimal mark a field can hold.
  int comas = 0, puntos = 0;
  // The first line is left out when there are others: it may be a header.
  for (std::size_t i = lineas.size() > 1 ? 1 : 0; i < lineas.size(); ++i) {
    for (const std::string& c : SepararCamposConComillas(lineas[i], sep)) {
      const int f = FormaNumero(c);
      comas += f == 1;
      puntos += f == 2;
    }
  }
  if (*r.separador == Separador::Coma) r.comaDecimal = false;
  else if (comas > 0 && puntos == 0) r.comaDecimal = true;
  else if (puntos > 0 && comas == 0) r.comaDecimal = false;
  // A header: no number in the first line where the next lines have some.
  if (lineas.size() >= 2) {
    auto numeros = [&](const std::string& l) {
      int n = 0;
      for (const std::string& c : SepararCamposConComillas(l, sep)) n += FormaNumero(c) != 0;
      return n;
    };
    const int primera = numeros(lineas[0]), segunda = numeros(lineas[1]);
    if (primera == 0 && segunda > 0) r.encabezado = true;
    else if (primera > 0) r.encabezado = false;
  }
  return r;
}

OpcionesTexto ConAdivinadas(OpcionesTexto base, const OpcionesAdivinadas& a) {
  if (a.separador) base.separador = *a.separador;
  if (a.comaDecimal) base.comaDecimal = *a.comaDecimal;
  if (a.encabezado) base.encabezado = *a.encabezado;
  if (a.comillas) base.comillas = *a.comillas;
  return base;
}

const char* TextoSeparador(Separador s) {
  switch (s) {
    case Separador::Coma: return "coma";
    case Separador::PuntoYComa: return "punto y coma";
    case Separador::Tabulacion: break;
  }
  return "tabulación";
}

std::string TextoAdivinadas(const OpcionesAdivinadas& a) {
  std::string r;
  auto anexar = [&r](const std::string& t) { r += (r.empty() ? "" : ", ") + t; };
  if (a.separador) anexar(std::string("separador ") + TextoSeparador(*a.separador));
  if (a.comaDecimal) anexar(*a.comaDecimal ? "coma decimal" : "punto decimal");
  if (a.encabezado) anexar(*a.encabezado ? "con encabezado" : "sin encabezado");
  if (a.comillas && *a.comillas) anexar("campos entre comillas");
  return r;
}

std::string CausaProbable(std::string_view bytes, const OpcionesTexto& o) {
  const std::vector<std::string> lineas = PrimerasLineas(bytes);
  if (lineas.empty() || CortaIgual(lineas, CaracterSeparador(o.separador))) return {};
  for (Separador s : {Separador::Tabulacion, Separador::PuntoYComa, Separador::Coma})
    if (s != o.separador && CortaIgual(lineas, CaracterSeparador(s)))
      return std::string("El archivo parece separar las columnas con ") + TextoSeparador(s) +
             ", no con " + TextoSeparador(o.separador) + ".";
  return {};
}

}  // namespace cauzal
