#include "printing/exportar.h"

#include <xlsxwriter.h>

#include <clocale>
#include <locale.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <tuple>

#include "model/archivos.h"
#include "model/numeros.h"
#include "model/texto.h"

namespace cauzal {

namespace {

// The workbook writer formats its numbers (cell values, column widths) with the C library's
// printf, which follows LC_NUMERIC: once the windows have set the user's locale, a decimal
// comma would make cells such as <v>1,2</v>, a file no reader opens. While a workbook is
// written, this thread's numeric locale is "C"; the rest of the program keeps the user's.
class NumerosConPunto {
 public:
  NumerosConPunto() {
    locale_t actual = uselocale(static_cast<locale_t>(nullptr));
    locale_t base = duplocale(actual);
    punto_ = base ? newlocale(LC_NUMERIC_MASK, "C", base) : static_cast<locale_t>(nullptr);
    if (!punto_ && base) freelocale(base);
    if (punto_) anterior_ = uselocale(punto_);
  }
  ~NumerosConPunto() {
    if (!punto_) return;
    uselocale(anterior_);
    freelocale(punto_);
  }
  NumerosConPunto(const NumerosConPunto&) = delete;
  NumerosConPunto& operator=(const NumerosConPunto&) = delete;

 private:
  locale_t punto_ = static_cast<locale_t>(nullptr);
  locale_t anterior_ = static_cast<locale_t>(nullptr);
};

int Entero(Alineacion a) { return static_cast<int>(a); }

// The fixed cells of every column are centred; data cells follow the column, fixed
// columns included (as the screen shows them).
Alineacion AlineacionDatos(const TablaTexto& t, int c) {
  return c < static_cast<int>(t.alineaciones.size()) ? t.alineaciones[static_cast<std::size_t>(c)]
                                                     : Alineacion::Izquierda;
}

const std::string& Celda(const TablaTexto& t, int f, int c) {
  static const std::string vacia;
  const auto& fila = t.celdas[static_cast<std::size_t>(f)];
  return c < static_cast<int>(fila.size()) ? fila[static_cast<std::size_t>(c)] : vacia;
}

std::string SinComillas(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c != '"') r += c;
  return r;
}

// A text as a field of the hand-over file: no tab or line break of its own (they would
// shift the columns or rows), and a quote before a first "=", "+", "-" or "@", which a
// spreadsheet would otherwise evaluate as a formula; the quote is its mark for "text".
std::string TextoEntregable(std::string_view s) {
  std::string r;
  r.reserve(s.size() + 1);
  if (!s.empty() && (s[0] == '=' || s[0] == '+' || s[0] == '-' || s[0] == '@')) r += '\'';
  for (char c : s) {
    if (c == '"') continue;
    r += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
  }
  return r;
}

// The longest text a spreadsheet cell holds: 32,767 characters as it counts them (UTF-16
// units, so a character beyond the basic plane counts two).
constexpr std::size_t kCaracteresCelda = 32767;

// The text cut to what a cell holds, never within a character.
std::string ACelda(const std::string& utf8) {
  std::size_t unidades = 0, i = 0;
  while (i < utf8.size()) {
    auto b = static_cast<unsigned char>(utf8[i]);
    std::size_t largo = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
    std::size_t cuenta = largo == 4 ? 2 : 1;
    if (unidades + cuenta > kCaracteresCelda || i + largo > utf8.size()) break;
    unidades += cuenta;
    i += largo;
  }
  return i == utf8.size() ? utf8 : utf8.substr(0, i);
}

RangoTabla Acotar(const TablaTexto& t, RangoTabla r) {
  r.fila1 = std::max(0, r.fila1);
  r.columna1 = std::max(0, r.columna1);
  r.fila2 = std::min(r.fila2, t.Filas() - 1);
  r.columna2 = std::min(r.columna2, t.Columnas() - 1);
  return r;
}

std::vector<std::string> TitulosNoVacios(const TablaTexto& t) {
  std::vector<std::string> r;
  for (const auto& l : t.lineasTitulo)
    if (!l.empty()) r.push_back(l);
  return r;
}

int DecimalesDelTexto(const std::string& texto, char separador) {
  std::string s = Recortar(texto);
  std::size_t p = s.find(separador);
  if (p == std::string::npos) return 0;
  int d = 0;
  for (std::size_t i = p + 1; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) ++d;
  return d;
}

// Width of a spreadsheet column in characters.
int Caracteres(const std::string& utf8) {
  int n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

bool EsNumero(const std::string& texto, char separador, double* valor) {
  std::string s = Recortar(texto);
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  int digitos = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digitos;
  if (i < s.size() && s[i] == separador) {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digitos;
  }
  if (digitos == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    int exponente = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++exponente;
    if (exponente == 0) return false;
  }
  if (i != s.size()) return false;
  if (valor) {
    std::string conPunto = s;
    std::replace(conPunto.begin(), conPunto.end(), separador, '.');
    if (!conPunto.empty() && conPunto[0] == '+') conPunto.erase(0, 1);
    auto v = LeerNumeroArchivo(conPunto);
    if (!v) return false;
    *valor = *v;
  }
  return true;
}

RangoTabla RangoDeExportacion(const TablaTexto& tabla, const RangoTabla& rango) {
  RangoTabla r = rango;
  if (r.fila1 == tabla.filasFijas) r.fila1 = 0;
  return r;
}

std::string TextoExportacion(const TablaTexto& t, const RangoTabla& rango,
                             const std::string& ruta, bool sombreado, bool lineas, char sep) {
  RangoTabla r = Acotar(t, rango);
  const int filas = std::max(0, r.fila2 - r.fila1 + 1);
  const int columnas = std::max(0, r.columna2 - r.columna1 + 1);
  std::string s;
  auto linea = [&](const std::string& primera, auto&& otra) {
    for (int k = 0; k < columnas; ++k) {
      s += k == 0 ? primera : otra(k);
      s += '\t';
    }
    s += "\r\n";
  };
  auto cero = [](int) { return std::string("0"); };
  auto bandera = [](bool b) { return std::string(b ? "-1" : "0"); };
  linea("\"" + SinComillas(ruta) + "\"", cero);
  linea(std::to_string(filas), cero);
  linea(std::to_string(t.filasFijas), cero);
  linea(std::to_string(columnas), cero);
  linea(bandera(sombreado), cero);
  linea(bandera(lineas), cero);

  auto fija = [&](int k) { (void)k; return std::to_string(Entero(Alineacion::Centro)); };
  auto datos = [&](int k) { return std::to_string(Entero(AlineacionDatos(t, r.columna1 + k))); };
  linea(fija(0), fija);
  linea(datos(0), datos);

  std::vector<std::string> titulos = TitulosNoVacios(t);
  linea("False", cero);
  linea(std::to_string(titulos.size()), cero);
  for (const std::string& titulo : titulos) linea(TextoEntregable(titulo), cero);

  for (int f = r.fila1; f <= r.fila2; ++f) {
    auto celda = [&](int k) {
      const std::string& texto = Celda(t, f, r.columna1 + k);
      double v;
      if (EsNumero(texto, sep, &v)) return TextoRegional(v, sep);  // "-3" is a number
      return "\"" + TextoEntregable(texto) + "\"";
    };
    linea(celda(0), celda);
  }
  return Utf8ACp1252(s);
}

bool EscribirLibroExcel(const std::string& ruta, const TablaTexto& t, const RangoTabla& rango,
                        bool sombreado, bool lineas, char sep, std::string& error) {
  namespace fs = std::filesystem;
  RangoTabla r = Acotar(t, rango);
  // Written beside the destination and renamed over it: a failed export never costs the
  // user the file that was there.
  std::random_device azar;
  fs::path destino(ruta);
  fs::path temporal = destino.parent_path() /
                      ("." + destino.filename().string() + "." + std::to_string(azar()) + ".tmp");

  NumerosConPunto punto;
  lxw_workbook_options opciones{};
  opciones.constant_memory = LXW_TRUE;  // rows go to disk as they are written
  lxw_workbook* libro = workbook_new_opt(temporal.string().c_str(), &opciones);
  if (!libro) {
    error = "no se pudo crear el libro";
    return false;
  }
  lxw_worksheet* hoja = workbook_add_worksheet(libro, nullptr);

  // One format per look: alignment, fill, top and bottom edges, decimals.
  std::map<std::tuple<int, bool, bool, bool, bool, int>, lxw_format*> formatos;
  auto formato = [&](Alineacion a, bool gris, bool marco, bool arriba, bool abajo, int decimales) {
    auto clave = std::make_tuple(Entero(a), gris, marco, arriba, abajo, decimales);
    auto it = formatos.find(clave);
    if (it != formatos.end()) return it->second;
    lxw_format* f = workbook_add_format(libro);
    format_set_align(f, a == Alineacion::Izquierda ? LXW_ALIGN_LEFT
                        : a == Alineacion::Derecha ? LXW_ALIGN_RIGHT
                                                   : LXW_ALIGN_CENTER);
    if (gris) {
      format_set_pattern(f, LXW_PATTERN_SOLID);
      format_set_bg_color(f, 0xC0C0C0);
    }
    if (marco) {
      format_set_left(f, LXW_BORDER_THIN);
      format_set_right(f, LXW_BORDER_THIN);
      if (arriba) format_set_top(f, LXW_BORDER_THIN);
      if (abajo) format_set_bottom(f, LXW_BORDER_THIN);
    }
    if (decimales > 0) format_set_num_format(f, ("0." + std::string(std::size_t(decimales), '0')).c_str());
    else if (decimales == 0) format_set_num_format(f, "0");
    formatos.emplace(clave, f);
    return f;
  };

  auto fallar = [&](lxw_error e) {
    error = lxw_strerror(e);
    workbook_close(libro);
    std::error_code ec;
    fs::remove(temporal, ec);
    return false;
  };
  std::vector<std::string> titulos = TitulosNoVacios(t);
  lxw_row_t fila = 0;
  for (const std::string& titulo : titulos)
    if (lxw_error e = worksheet_write_string(hoja, fila++, 0, ACelda(titulo).c_str(), nullptr); e != LXW_NO_ERROR)
      return fallar(e);

  const int FR = t.filasFijas, CF = t.columnasFijas;
  std::vector<int> anchos(static_cast<std::size_t>(std::max(0, r.columna2 - r.columna1 + 1)), 0);
  // The header block of a column is the range's fixed rows; its data block the rest.
  const int ultimaFija = std::min(r.fila2, FR - 1);
  for (int f = r.fila1; f <= r.fila2; ++f, ++fila) {
    bool cabecera = f < FR;
    int inicioBloque = cabecera ? r.fila1 : std::max(r.fila1, FR);
    int finBloque = cabecera ? ultimaFija : r.fila2;
    for (int c = r.columna1; c <= r.columna2; ++c) {
      std::string texto = Recortar(Celda(t, f, c));
      auto& ancho = anchos[static_cast<std::size_t>(c - r.columna1)];
      ancho = std::max(ancho, Caracteres(texto));
      Alineacion a = cabecera ? Alineacion::Centro : AlineacionDatos(t, c);
      bool gris = sombreado && (cabecera || c < CF);
      lxw_col_t col = static_cast<lxw_col_t>(c - r.columna1);
      double v;
      bool numero = !texto.empty() && texto[0] != '=' && texto[0] != '+' && EsNumero(texto, sep, &v);
      int decimales = numero ? DecimalesDelTexto(texto, sep) : -1;
      lxw_format* fmt = formato(a, gris, lineas, f == inicioBloque, f == finBloque, decimales);
      lxw_error e;
      if (numero) e = worksheet_write_number(hoja, fila, col, v, fmt);
      else if (texto.empty()) e = worksheet_write_blank(hoja, fila, col, fmt);
      else e = worksheet_write_string(hoja, fila, col, ACelda(texto).c_str(), fmt);
      if (e != LXW_NO_ERROR) return fallar(e);
    }
  }
  for (std::size_t k = 0; k < anchos.size(); ++k)
    worksheet_set_column(hoja, static_cast<lxw_col_t>(k), static_cast<lxw_col_t>(k),
                         std::min(255.0, anchos[k] + 2.0), nullptr);

  lxw_error e = workbook_close(libro);
  std::error_code ec;
  if (e != LXW_NO_ERROR) {
    error = lxw_strerror(e);
    fs::remove(temporal, ec);
    return false;
  }
  fs::rename(temporal, destino, ec);
  if (ec) {
    error = ec.message();
    fs::remove(temporal, ec);
    return false;
  }
  return true;
}

bool ExportarTabla(Interaccion& ui, const TablaTexto& tabla, const RangoTabla& rango,
                   const std::string& ruta, FormaExportacion forma, bool sombreado, bool lineas,
                   char sep) {
  if (ExisteArchivo(ruta)) {
    Mensaje m;
    m.texto = "El archivo " + ruta + " ya existe; desea Reemplazarlo?";
    m.icono = Icono::Pregunta;
    m.botones = Botones::SiNo;
    m.porDefecto = Respuesta::Si;
    if (ui.Mostrar(m) != Respuesta::Si) return false;
  }
  Espera espera(ui);
  std::string error;
  bool escrito =
      forma == FormaExportacion::Excel
          ? EscribirLibroExcel(ruta, tabla, rango, sombreado, lineas, sep, error)
          : EscribirArchivoAtomico(ruta, TextoExportacion(tabla, rango, ruta, sombreado, lineas, sep),
                                   error);
  if (!escrito) {
    Mensaje m;
    m.texto = "No se pudo grabar el archivo " + ruta + ": " + error;
    m.icono = Icono::Critico;
    ui.Mostrar(m);
  } else {
    ui.ArchivoEscrito(ruta);
  }
  return escrito;
}

}  // namespace cauzal
