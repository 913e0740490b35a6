#include "import/texto_delimitado.h"

#include <cstdint>

#include "model/numeros.h"
#include "model/texto.h"

namespace cauzal {

char CaracterSeparador(Separador s) {
  switch (s) {
    case Separador::Coma: return ',';
    case Separador::PuntoYComa: return ';';
    case Separador::Tabulacion: break;
  }
  return '\t';
}

std::vector<std::string> SepararCampos(std::string_view linea, char separador) {
  std::vector<std::string> campos;
  std::size_t inicio = 0;
  for (;;) {
    std::size_t fin = linea.find(separador, inicio);
    if (fin == std::string_view::npos) {
      campos.emplace_back(linea.substr(inicio));
      return campos;
    }
    campos.emplace_back(linea.substr(inicio, fin - inicio));
    inicio = fin + 1;
  }
}

std::vector<std::string> SepararCamposConComillas(std::string_view linea, char separador) {
  std::vector<std::string> campos;
  std::string campo;
  bool dentro = false;
  for (std::size_t i = 0; i < linea.size(); ++i) {
    char c = linea[i];
    if (dentro) {
      if (c == '"' && i + 1 < linea.size() && linea[i + 1] == '"') {
        campo += '"';  // "" inside quotes: one quote of the text
        campo += '"';
        ++i;
      } else {
        if (c == '"') dentro = false;
        campo += c;
      }
    } else if (c == separador) {
      campos.push_back(std::move(campo));
      campo.clear();
    } else {
      // A quote opens a quoted field only at its start: 10" inside a field is text.
      if (c == '"' && campo.find_first_not_of(" \t") == std::string::npos) dentro = true;
      campo += c;
    }
  }
  campos.push_back(std::move(campo));
  // The quotes stay for QuitarComillas; a doubled quote inside becomes one afterwards.
  for (std::string& f : campos) {
    std::string r = Recortar(f);
    if (r.size() >= 2 && r.front() == '"' && r.back() == '"') {
      std::string interior;
      for (std::size_t i = 1; i + 1 < r.size(); ++i) {
        interior += r[i];
        if (r[i] == '"' && i + 2 < r.size() && r[i + 1] == '"') ++i;
      }
      f = '"' + interior + '"';
    }
  }
  return campos;
}

std::string QuitarComillas(std::string_view texto) {
  std::string t(texto);
  for (;;) {
    std::string r = Recortar(t);
    if (r.size() < 2 || r.front() != '"' || r.back() != '"') {
      // A lone quote is enclosed by itself: both ends are the same character.
      if (r == "\"") return "";
      return r;
    }
    r.front() = ' ';
    r.back() = ' ';
    t = r;
  }
}

namespace {

// Length of the UTF-8 sequence that starts with byte `b` (1 for a stray byte).
std::size_t LargoSecuencia(unsigned char b) {
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace

std::string CortarCaracteres(std::string_view utf8, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t k = 0; k < n && i < utf8.size(); ++k) {
    std::size_t largo = LargoSecuencia(static_cast<unsigned char>(utf8[i]));
    if (i + largo > utf8.size()) break;  // never half a character
    i += largo;
  }
  return std::string(utf8.substr(0, i));
}

bool EsUtf8Valido(std::string_view b) {
  std::size_t i = 0;
  while (i < b.size()) {
    unsigned char c = static_cast<unsigned char>(b[i]);
    std::size_t largo;
    std::uint32_t cp;
    if (c < 0x80) { ++i; continue; }
    if (c >= 0xC2 && c <= 0xDF) { largo = 2; cp = c & 0x1Fu; }
    else if ((c & 0xF0) == 0xE0) { largo = 3; cp = c & 0x0Fu; }
    else if (c >= 0xF0 && c <= 0xF4) { largo = 4; cp = c & 0x07u; }
    else return false;
    if (i + largo > b.size()) return false;
    for (std::size_t k = 1; k < largo; ++k) {
      unsigned char d = static_cast<unsigned char>(b[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3Fu);
    }
    // Overlong forms, surrogates and values beyond U+10FFFF are not UTF-8.
    if ((largo == 3 && cp < 0x800) || (largo == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += largo;
  }
  return true;
}

ArchivoTexto LeerArchivoTexto(std::string_view bytes, const OpcionesTexto& o) {
  ArchivoTexto a;
  std::string texto;
  const bool marca = bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF";
  if (marca) bytes.remove_prefix(3);
  bool utf8;
  switch (o.codificacion) {
    case Codificacion::Utf8: utf8 = true; break;
    case Codificacion::Windows1252: utf8 = false; break;
    default: {
      bool ascii = true;
      for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
          ascii = false;
          break;
        }
      utf8 = marca || (!ascii && EsUtf8Valido(bytes));
    }
  }
  a.codificacion = utf8 ? Codificacion::Utf8 : Codificacion::Windows1252;
  // Invalid sequences in a file said to be UTF-8 are taken as Windows-1252 bytes, so that
  // every text held inside is valid UTF-8.
  texto = utf8 && EsUtf8Valido(bytes) ? std::string(bytes) : Cp1252AUtf8(bytes);

  std::string linea;
  int numero = 1, inicioLinea = 1;
  bool dentro = false, inicioCampo = true;
  const char sep = CaracterSeparador(o.separador);
  for (std::size_t i = 0; i < texto.size(); ++i) {
    char c = texto[i];
    if (o.comillas) {
      // The same rule as SepararCamposConComillas, to know whether a break is inside a field.
      if (dentro) {
        if (c == '"') {
          if (i + 1 < texto.size() && texto[i + 1] == '"') {
            linea += "\"\"";
            ++i;
            continue;
          }
          dentro = false;
        }
      } else if (c == '"' && inicioCampo) {
        dentro = true;
      }
      if (!dentro && (c == sep || c == '\n')) inicioCampo = true;
      else if (c != ' ' && c != '\t' && c != '\r') inicioCampo = false;
    }
    if (c == '\n') {
      ++numero;
      if (dentro) {  // a break inside a quoted field
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        linea += ' ';
        continue;
      }
      if (!linea.empty() && linea.back() == '\r') linea.pop_back();
      a.lineas.push_back({inicioLinea, std::move(linea)});
      linea.clear();
      inicioLinea = numero;
      continue;
    }
    linea += c;
  }
  if (!linea.empty() && linea.back() == '\r') linea.pop_back();
  if (!linea.empty() || dentro) a.lineas.push_back({inicioLinea, std::move(linea)});
  return a;
}

std::vector<std::string> Columnas(std::string_view linea, const OpcionesTexto& o) {
  char sep = CaracterSeparador(o.separador);
  return o.comillas ? SepararCamposConComillas(linea, sep) : SepararCampos(linea, sep);
}

std::vector<const LineaTexto*> LineasDeDatos(const ArchivoTexto& a, const OpcionesTexto& o) {
  std::vector<const LineaTexto*> r;
  r.reserve(a.lineas.size());
  for (std::size_t i = o.encabezado ? 1 : 0; i < a.lineas.size(); ++i) r.push_back(&a.lineas[i]);
  return r;
}

double NumeroDeCampo(std::string_view texto, bool comaDecimal) {
  if (!comaDecimal) return NumeroInicial(texto, '.');
  auto digito = [&](std::size_t k) { return k < texto.size() && texto[k] >= '0' && texto[k] <= '9'; };
  std::string limpio;
  std::size_t i = texto.find_first_not_of(" \t");
  if (i == std::string_view::npos) return 0;
  if (texto[i] == '-' || texto[i] == '+') limpio += texto[i++];
  bool digitos = false;
  for (; i < texto.size(); ++i) {
    char c = texto[i];
    if (digito(i)) {
      limpio += c;
      digitos = true;
      continue;
    }
    // "1.234,5": a period between digit groups of the whole part is a thousands separator.
    if (c == '.' && digitos && digito(i + 1) && digito(i + 2) && digito(i + 3) && !digito(i + 4))
      continue;
    limpio.append(texto.substr(i));
    break;
  }
  return NumeroInicial(limpio, ',');
}

}  // namespace cauzal
