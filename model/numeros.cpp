#include "model/numeros.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "model/texto.h"

namespace cauzal {
namespace {

// What a value that is not a number shows: never a digit, so it cannot pass for data.
std::string NoFinito(double v) {
  if (std::isnan(v)) return "NaN";
  return v < 0 ? "-Inf" : "Inf";
}

// Room for the longest shortest text: sign, 15 digits, separator, and 15 digits or an exponent.
constexpr std::size_t kLargoCorto = 48;

// Shortest text of a finite v, written at `o` (kLargoCorto chars of room); returns its end.
// v rounded to n significant digits, trailing zeros dropped: fixed notation for decimal
// exponents -5 < e < n, else "d.dddE+XX". Large tables and drawings write millions of these,
// so nothing is allocated.
char* CortoEn(char* o, double v, Precision p, char sep, bool ceroInicial) {
  const int n = static_cast<int>(p);
  if (v == 0) {
    *o++ = '0';
    return o;
  }
  char buf[64];
  const char* fin = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, n - 1).ptr;
  // "d.ddddde+XX": the digits without the point, then the exponent.
  char cifras[24];
  int nc = 0;
  const char* q = buf;
  for (; q < fin && *q != 'e'; ++q)
    if (*q != '.') cifras[nc++] = *q;
  int e = 0;
  std::from_chars(q + (q[1] == '+' ? 2 : 1), fin, e);
  while (nc > 0 && cifras[nc - 1] == '0') --nc;
  if (nc == 0) {
    *o++ = '0';
    return o;
  }
  if (v < 0) *o++ = '-';
  auto copiar = [&o, &cifras](int desde, int hasta) {
    for (int i = desde; i < hasta; ++i) *o++ = cifras[i];
  };
  if (e <= -5 || e >= n) {
    *o++ = cifras[0];
    if (nc > 1) {
      *o++ = sep;
      copiar(1, nc);
    }
    *o++ = 'E';
    *o++ = e < 0 ? '-' : '+';
    if (std::abs(e) < 10) *o++ = '0';
    return std::to_chars(o, o + 8, std::abs(e)).ptr;
  }
  if (e < 0) {
    if (ceroInicial) *o++ = '0';
    *o++ = sep;
    for (int i = 0; i < -e - 1; ++i) *o++ = '0';
    copiar(0, nc);
    return o;
  }
  copiar(0, std::min(e + 1, nc));
  for (int i = nc; i < e + 1; ++i) *o++ = '0';
  if (nc > e + 1) {
    *o++ = sep;
    copiar(e + 1, nc);
  }
  return o;
}

std::string Corto(double v, Precision p, char sep, bool ceroInicial) {
  if (!std::isfinite(v)) return NoFinito(v);
  char texto[kLargoCorto];
  return std::string(texto, CortoEn(texto, v, p, sep, ceroInicial));
}

std::string Minusculas(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return r;
}

// Text of |v| rounded to `decimales` places, halves away from zero as format masks do:
// integer digits and decimal digits.
void RedondearExacto(double v, int decimales, std::string& entero, std::string& fraccion);

void Redondear(double v, int decimales, std::string& entero, std::string& fraccion) {
  // Most numbers shown are far from a half at the last place: scaled by a power of ten
  // below 1e9, the product's error is under 1e-7 of a unit, so a remainder further than
  // 1e-6 from a half rounds as the exact decimal expansion does. Only near-halves need it.
  static constexpr double kPotencias[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  if (decimales >= 0 && decimales <= 9) {
    const double y = std::fabs(v) * kPotencias[decimales];
    if (y < 1e9) {
      const double base = std::floor(y), resto = y - base;
      if (std::fabs(resto - 0.5) > 1e-6) {
        const auto n = static_cast<std::uint64_t>(base) + (resto > 0.5 ? 1u : 0u);
        char buf[32];
        char* fin = std::to_chars(buf, buf + sizeof buf, n).ptr;
        const auto cifras = static_cast<std::size_t>(fin - buf), d = static_cast<std::size_t>(decimales);
        // At least one integer digit: 0.05 is "0" and "05".
        const std::size_t ceros = cifras < d + 1 ? d + 1 - cifras : 0;
        std::string digitos(ceros, '0');
        digitos.append(buf, cifras);
        entero.assign(digitos, 0, digitos.size() - d);
        fraccion.assign(digitos, digitos.size() - d, d);
        return;
      }
    }
  }
  RedondearExacto(v, decimales, entero, fraccion);
}

void RedondearExacto(double v, int decimales, std::string& entero, std::string& fraccion) {
  // Room for the 309 integer digits of the largest double and every decimal asked for.
  std::string buf(static_cast<std::size_t>(340 + decimales + 20), '\0');
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(v),
                         std::chars_format::fixed, decimales + 20);
  std::string s(buf.data(), r.ec == std::errc() ? r.ptr : buf.data());
  std::size_t punto = s.find('.');
  if (punto == std::string::npos) {  // only for a value no format can show (not finite)
    entero = "0";
    fraccion.assign(static_cast<std::size_t>(decimales), '0');
    return;
  }
  std::string digitos = s.substr(0, punto) + s.substr(punto + 1, decimales);
  bool subir = s[punto + 1 + decimales] >= '5';
  if (subir) {
    int i = static_cast<int>(digitos.size()) - 1;
    for (; i >= 0 && digitos[i] == '9'; --i) digitos[i] = '0';
    if (i < 0) {
      digitos.insert(0, "1");
      ++punto;
    } else {
      ++digitos[i];
    }
  }
  entero = digitos.substr(0, punto);
  fraccion = digitos.substr(punto);
}

}  // namespace

std::string TextoRegistro(double v, Precision p) { return Corto(v, p, '.', false); }

void AnexarTextoRegistro(std::string& destino, double v, Precision p) {
  if (!std::isfinite(v)) {
    destino += NoFinito(v);
    return;
  }
  char texto[kLargoCorto];
  destino.append(texto, CortoEn(texto, v, p, '.', false));
}

std::string TextoVisualizacion(float v) {
  std::string s = Corto(v, Precision::Simple, '.', false);
  return (s[0] == '-' ? "" : " ") + s + " ";
}

std::string TextoPlano(double v, Precision p) {
  std::string s = Corto(v, p, '.', false);
  return s[0] == '-' ? s : " " + s;
}

std::string TextoRegional(double v, char separadorDecimal, Precision p) {
  return Corto(v, p, separadorDecimal, true);
}

std::string FormatoMascara(double v, std::string_view mascara, char sepDec, char sepMil) {
  if (!std::isfinite(v)) return NoFinito(v);
  std::string nombre = Minusculas(mascara);
  if (nombre == "fixed") return FormatoMascara(v, "0.00", sepDec, sepMil);
  if (nombre == "standard") return FormatoMascara(v, "#,##0.00", sepDec, sepMil);
  if (nombre == "percent") return FormatoMascara(v * 100, "0.00", sepDec, sepMil) + "%";
  if (nombre == "general number") return TextoRegional(v, sepDec, Precision::Doble);

  // Split the mask into its integer part, its decimal part and the literals around them.
  std::size_t primero = mascara.find_first_of("0#");
  if (primero == std::string_view::npos) return std::string(mascara);
  std::size_t ultimo = mascara.find_last_of("0#.,");
  std::string_view prefijo = mascara.substr(0, primero);
  std::string_view sufijo = mascara.substr(ultimo + 1);
  std::string_view cuerpo = mascara.substr(primero, ultimo - primero + 1);
  std::size_t punto = cuerpo.find('.');
  std::string_view parteEntera = cuerpo.substr(0, punto);
  std::string_view parteDecimal = punto == std::string_view::npos ? "" : cuerpo.substr(punto + 1);

  int cerosEnteros = 0, decimales = 0, cerosDecimales = 0;
  bool miles = false;
  for (char c : parteEntera) {
    if (c == '0') ++cerosEnteros;
    if (c == ',') miles = true;
  }
  for (char c : parteDecimal) {
    if (c == '0' || c == '#') ++decimales;
    if (c == '0') cerosDecimales = decimales;  // '0's after '#'s still force the places before
  }

  std::string entero, fraccion;
  Redondear(v, decimales, entero, fraccion);
  while (static_cast<int>(fraccion.size()) > cerosDecimales && !fraccion.empty() &&
         fraccion.back() == '0')
    fraccion.pop_back();
  // Integer digits: drop non-significant zeros, then pad to the forced '0's of the mask.
  std::size_t nz = entero.find_first_not_of('0');
  entero = nz == std::string::npos ? "" : entero.substr(nz);
  if (static_cast<int>(entero.size()) < cerosEnteros)
    entero.insert(0, static_cast<std::size_t>(cerosEnteros) - entero.size(), '0');
  if (miles && entero.size() > 3) {
    std::string agrupado;
    int k = static_cast<int>(entero.size());
    for (int i = 0; i < k; ++i) {
      if (i > 0 && (k - i) % 3 == 0) agrupado += sepMil;
      agrupado += entero[i];
    }
    entero = agrupado;
  }
  bool negativo = v < 0 && (entero.find_first_not_of("0,") != std::string::npos ||
                            fraccion.find_first_not_of('0') != std::string::npos);
  std::string out(prefijo);
  if (negativo) out += '-';
  out += entero;
  if (punto != std::string_view::npos && (!fraccion.empty() || parteDecimal.empty()))
    out += sepDec;
  out += fraccion;
  out += sufijo;
  return out;
}

std::optional<double> LeerNumeroArchivo(std::string_view texto) {
  std::size_t a = texto.find_first_not_of(" \t");
  if (a == std::string_view::npos) return 0.0;
  std::size_t b = texto.find_last_not_of(" \t");
  std::string_view t = texto.substr(a, b - a + 1);
  if (t == "#TRUE#") return -1.0;
  if (t == "#FALSE#") return 0.0;
  bool negativo = false;
  if (t[0] == '+' || t[0] == '-') {
    negativo = t[0] == '-';
    t.remove_prefix(1);
  }
  if (t.empty() || t[0] == '+' || t[0] == '-') return std::nullopt;
  // Files of the old days may write the exponent with a 'D' (double) marker.
  std::string conE;
  if (t.find_first_of("Dd") != std::string_view::npos) {
    conE.assign(t);
    for (char& c : conE)
      if (c == 'D' || c == 'd') c = 'E';
    t = conE;
  }
  double v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
  return negativo ? -v : v;
}

LecturaNumero LeerNumeroInicial(std::string_view t, char separador) {
  LecturaNumero r;
  std::size_t i = t.find_first_not_of(" \t");
  if (i == std::string_view::npos) return r;  // empty: 0, as shown
  std::string s;
  s.reserve(t.size() - i);
  if (t[i] == '-' || t[i] == '+') s += t[i++];
  bool punto = false, digitos = false, significativa = false;
  int enteras = 0, cerosTrasPunto = 0;  // for the size of a value beyond the double range
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c >= '0' && c <= '9') {
      s += c;
      digitos = true;
      if (c != '0') significativa = true;
      if (!punto && significativa) ++enteras;
      if (punto && !significativa) ++cerosTrasPunto;
    } else if (c == separador && !punto) {
      s += '.';
      punto = true;
    } else {
      break;
    }
  }
  if (!digitos) {
    r.completa = false;
    return r;
  }
  // Exponent only when complete ("1E-05"); "12E" stops before the E.
  auto cifra = [&](std::size_t k) { return k < t.size() && t[k] >= '0' && t[k] <= '9'; };
  long exponente = 0;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    std::size_t j = i + 1;
    bool negativo = false;
    if (j < t.size() && (t[j] == '-' || t[j] == '+')) negativo = t[j++] == '-';
    if (cifra(j)) {
      s += 'e';
      if (negativo) s += '-';
      for (; cifra(j); ++j) {
        s += t[j];
        if (exponente < 100000) exponente = exponente * 10 + (t[j] - '0');
      }
      if (negativo) exponente = -exponente;
      i = j;
    }
  }
  if (std::optional<double> v = LeerNumeroArchivo(s)) {
    r.valor = *v;
  } else if (significativa) {
    // Out of the double range (the digits are always a number): beyond it or below it, by
    // the position of the first significant digit.
    long orden = (enteras > 0 ? enteras - 1 : -cerosTrasPunto - 1) + exponente;
    r.valor = orden > 0 ? (s[0] == '-' ? -HUGE_VAL : HUGE_VAL) : 0.0;
  }
  r.completa = t.find_first_not_of(" \t", i) == std::string_view::npos;
  return r;
}

double NumeroInicial(std::string_view texto, char separadorDecimal) {
  const double v = LeerNumeroInicial(texto, separadorDecimal).valor;
  return std::isfinite(v) ? v : 0;
}

namespace {

// The integer part of a typed number with thousands separators: groups of exactly three
// digits after the first, which has one to three digits and no leading zero ("1.234",
// "12.345.678"). "0.013" or "1.23" are no such grouping.
bool AgrupacionValida(std::string_view entero, char separadorMiles) {
  std::size_t inicio = 0;
  bool primero = true;
  for (;;) {
    std::size_t fin = entero.find(separadorMiles, inicio);
    std::string_view grupo =
        entero.substr(inicio, fin == std::string_view::npos ? std::string_view::npos : fin - inicio);
    if (grupo.empty() || grupo.find_first_not_of("0123456789") != std::string_view::npos)
      return false;
    if (primero ? (grupo.size() > 3 || grupo[0] == '0') : grupo.size() != 3) return false;
    if (fin == std::string_view::npos) return true;
    primero = false;
    inicio = fin + 1;
  }
}

}  // namespace

float ValorNumerico(std::string_view texto, char separadorDecimal, char separadorMiles) {
  std::string s = Recortar(texto);
  if (s.empty() || s[0] == '#') return 0;
  std::string signo;
  if (s[0] == '-' || s[0] == '+') {
    signo = s.substr(0, 1);
    s.erase(0, 1);
  }
  // A thousands separator counts only in the integer part and only in groups of three;
  // anywhere else the text is no number. So "0.013" typed where the decimal mark is a
  // comma and the period groups thousands is refused (0), never read as 13.
  std::size_t dec = s.find(separadorDecimal);
  std::string entero = s.substr(0, dec);
  std::string fraccion = dec == std::string::npos ? std::string() : s.substr(dec + 1);
  if (fraccion.find(separadorMiles) != std::string::npos) return 0;
  if (entero.find(separadorMiles) != std::string::npos) {
    if (!AgrupacionValida(entero, separadorMiles)) return 0;
    std::erase(entero, separadorMiles);
  }
  std::string limpio = signo + entero;
  if (dec != std::string::npos) limpio += '.' + fraccion;
  // A period that is neither mark of the locale is not a number character.
  if (separadorDecimal != '.' && separadorMiles != '.' &&
      (entero + fraccion).find('.') != std::string::npos)
    return 0;
  if (fraccion.find(separadorDecimal) != std::string::npos) return 0;  // two decimal marks
  auto v = LeerNumeroArchivo(limpio);
  // Beyond single precision the value would become infinity in the tables.
  if (!v || !std::isfinite(*v) || std::fabs(*v) > double{std::numeric_limits<float>::max()}) return 0;
  return static_cast<float>(*v);
}

}  // namespace cauzal
