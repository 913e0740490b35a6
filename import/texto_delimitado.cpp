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
  bool enBlanco = true;  // the field so far holds only blanks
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
      enBlanco = true;
    } else {
      // A quote opens a quoted field only at its start: 10" inside a field is text.
      if (c == '"' && enBlanco) dentro = true;
      if (c != ' ' && c != '\t') enBlanco = false;
      campo += c;
    }
  }
  campos.push_back(std::move(campo));
  // The quotes stay for QuitarComillas; a doubled quote inside becomes one afterwards.
  for (std::string& f : campos) {
    std::string r = Recortar(f);
    if (r.size() >= 2 && r.front() == '"' && r.back() == '"') {
      std::string interior;
      interior.reserve(r.size());
      interior += '"';
      for (std::size_t i = 1; i + 1 < r.size(); ++i) {
        interior += r[i];
        if (r[i] == '"' && i + 2 < r.size() && r[i + 1] == '"') ++i;
      }
      interior += '"';
      f = std::move(interior);
    }
  }
  return campos;
}

std::string QuitarComillas(std::string_view texto) {
  // Only the ends move: a field of a million quotes costs a million steps, not a copy per
  // pair.
  auto blanco = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t a = 0, b = texto.size();
  auto recortar = [&] {
    while (a < b && blanco(texto[a])) ++a;
    while (b > a && blanco(texto[b - 1])) --b;
  };
  recortar();
  while (b - a >= 2 && texto[a] == '"' && texto[b - 1] == '"') {
    ++a;
    --b;
    recortar();
  }
  // A lone quote is enclosed by itself: both ends are the same character.
  if (b - a == 1 && texto[a] == '"') return {};
  return std::string(texto.substr(a, b - a));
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

namespace {

// UTF-16 code units as UTF-8 text of the basic plane. A character beyond it (a surrogate
// pair) and a lone surrogate are no character of Windows-1252: '?'. An odd last byte is
// half a code unit and is dropped.
std::string DeUtf16(std::string_view b, bool grandePrimero) {
  auto unidad = [&](std::size_t i) {
    auto x = static_cast<unsigned char>(b[i]), y = static_cast<unsigned char>(b[i + 1]);
    return grandePrimero ? static_cast<char32_t>(x << 8 | y) : static_cast<char32_t>(y << 8 | x);
  };
  std::string r;
  r.reserve(b.size() / 2);
  for (std::size_t i = 0; i + 1 < b.size(); i += 2) {
    char32_t u = unidad(i);
    if (u >= 0xD800 && u <= 0xDFFF) {
      if (u <= 0xDBFF && i + 3 < b.size()) {
        char32_t v = unidad(i + 2);
        if (v >= 0xDC00 && v <= 0xDFFF) i += 2;
      }
      r += '?';
      continue;
    }
    AgregarUtf8(r, u);
  }
  return r;
}

bool SoloAscii(std::string_view b) {
  for (char c : b)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

const char* NombreCodificacionLeida(Codificacion c) {
  switch (c) {
    case Codificacion::Utf8: return "UTF-8";
    case Codificacion::Utf16LE: return "UTF-16 LE";
    case Codificacion::Utf16BE: return "UTF-16 BE";
    case Codificacion::Automatica:
    case Codificacion::Windows1252: break;
  }
  return "Windows-1252";
}

ArchivoTexto LeerArchivoTexto(std::string_view bytes, const OpcionesTexto& o) {
  ArchivoTexto a;
  std::string texto;
  if (bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")) {
    const bool be = bytes[0] == '\xFE';
    a.codificacion = be ? Codificacion::Utf16BE : Codificacion::Utf16LE;
    texto = DeUtf16(bytes.substr(2), be);
  } else {
    const bool marca = bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF";
    if (marca) bytes.remove_prefix(3);
    bool utf8 = marca;
    if (!marca) {
      switch (o.codificacion) {
        case Codificacion::Utf8: utf8 = true; break;
        case Codificacion::Automatica: utf8 = !SoloAscii(bytes) && EsUtf8Valido(bytes); break;
        default: break;
      }
    }
    a.codificacion = utf8 ? Codificacion::Utf8 : Codificacion::Windows1252;
    // Invalid sequences in a file said to be UTF-8 are taken as Windows-1252 bytes, so that
    // every text held inside is valid UTF-8.
    texto = utf8 && EsUtf8Valido(bytes) ? std::string(bytes) : Cp1252AUtf8(bytes);
  }
  // What a project file can hold: a label the import keeps is the label saving keeps.
  if (a.codificacion != Codificacion::Windows1252 && !SoloAscii(texto))
    texto = Cp1252AUtf8(Utf8ACp1252(texto));

  std::string linea;
  int numero = 1, inicioLinea = 1;
  bool dentro = false, inicioCampo = true;
  const char sep = CaracterSeparador(o.separador);
  for (std::size_t i = 0; i < texto.size(); ++i) {
    char c = texto[i];
    if (c == '\r') {
      // A run of CRs: part of the line end before an LF (or the file's end), else blanks.
      std::size_t j = texto.find_first_not_of('\r', i);
      if (j == std::string::npos) j = texto.size();
      if (j < texto.size() && texto[j] != '\n') linea.append(j - i, ' ');
      i = j - 1;
      continue;
    }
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
      else if (c != ' ' && c != '\t') inicioCampo = false;
    }
    if (c == '\n') {
      ++numero;
      if (dentro) {  // a break inside a quoted field
        linea += ' ';
        continue;
      }
      a.lineas.push_back({inicioLinea, std::move(linea)});
      linea.clear();
      inicioLinea = numero;
      continue;
    }
    linea += c;
  }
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

namespace {

bool Cifra(std::string_view t, std::size_t k) { return k < t.size() && t[k] >= '0' && t[k] <= '9'; }

}  // namespace

LecturaNumero LeerNumeroDeCampo(std::string_view texto, bool comaDecimal) {
  if (!comaDecimal) return LeerNumeroInicial(texto, '.');
  std::string limpio;
  std::size_t i = texto.find_first_not_of(" \t");
  if (i == std::string_view::npos) return {};
  limpio.reserve(texto.size() - i);
  if (texto[i] == '-' || texto[i] == '+') limpio += texto[i++];
  bool digitos = false;
  // Digits of the first group and of each after a period; a grouping of other sizes
  // ("1234.567", "0.013") is read as before, but it does not show the value read.
  int grupo = 0, primerGrupo = -1;
  bool primeraCero = false, agrupado = true;
  for (; i < texto.size(); ++i) {
    char c = texto[i];
    if (Cifra(texto, i)) {
      if (grupo == 0 && primerGrupo < 0) primeraCero = c == '0';
      limpio += c;
      digitos = true;
      ++grupo;
      continue;
    }
    // "1.234,5": a period between digit groups of the whole part is a thousands separator.
    if (c == '.' && digitos && Cifra(texto, i + 1) && Cifra(texto, i + 2) && Cifra(texto, i + 3) &&
        !Cifra(texto, i + 4)) {
      if (primerGrupo < 0) {
        primerGrupo = grupo;
        if (grupo > 3 || primeraCero) agrupado = false;
      } else if (grupo != 3) {
        agrupado = false;
      }
      grupo = 0;
      continue;
    }
    limpio.append(texto.substr(i));
    break;
  }
  if (primerGrupo >= 0 && grupo < 3) agrupado = false;  // "1.234" then "5,": groups of three
  LecturaNumero r = LeerNumeroInicial(limpio, ',');
  r.completa = r.completa && agrupado;
  return r;
}

double NumeroDeCampo(std::string_view texto, bool comaDecimal) {
  return LeerNumeroDeCampo(texto, comaDecimal).valor;
}

}  // namespace cauzal
