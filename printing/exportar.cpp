#include "printing/exportar.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "model/archivos.h"
#include "model/numeros.h"
#include "model/texto.h"
#include "printing/libro_xlsx.h"

namespace cauzal {

namespace {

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

// The text without the blanks and tabs at its ends (Recortar without the copy).
std::string_view SinBlancos(std::string_view s) {
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// EsNumero of a text already trimmed, in one pass: its value, and the digits it shows after
// the separator (the decimals of the cell's number format; 0 without a separator).
bool LeerNumeroCelda(std::string_view s, char separador, double& valor, int& decimales) {
  const std::size_t n = s.size();
  std::size_t i = 0;
  auto cifra = [&](std::size_t k) { return k < n && s[k] >= '0' && s[k] <= '9'; };
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  const std::size_t inicio = i;
  std::size_t punto = std::string_view::npos;
  while (cifra(i)) ++i;
  const int enteras = static_cast<int>(i - inicio);
  decimales = 0;
  if (i < n && s[i] == separador) {
    punto = i++;
    while (cifra(i)) ++i, ++decimales;
  }
  if (enteras + decimales == 0) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    if (!cifra(i)) return false;
    while (cifra(i)) ++i;
  }
  if (i != n) return false;
  // from_chars takes no '+' and only a period; a number beyond the double's range does not
  // read (it stays a text).
  std::string_view numero = s[0] == '+' ? s.substr(1) : s;
  std::string conPunto;
  if (punto != std::string_view::npos && separador != '.') {
    conPunto.assign(numero);
    conPunto[punto - (s.size() - numero.size())] = '.';
    numero = conPunto;
  }
  auto r = std::from_chars(numero.data(), numero.data() + numero.size(), valor);
  return r.ec == std::errc() && r.ptr == numero.data() + numero.size();
}

// Width of a spreadsheet column in characters.
int Caracteres(std::string_view utf8) {
  int n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

bool EsNumero(const std::string& texto, char separador, double* valor) {
  double v;
  int decimales;
  if (!LeerNumeroCelda(SinBlancos(texto), separador, v, decimales)) return false;
  if (valor) *valor = v;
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
  RangoTabla r = Acotar(t, rango);
  LibroXlsx libro;
  for (const std::string& titulo : TitulosNoVacios(t)) {
    libro.Fila();
    libro.Texto(0, titulo, 0);
  }

  const int FR = t.filasFijas, CF = t.columnasFijas;
  std::vector<int> anchos(static_cast<std::size_t>(std::max(0, r.columna2 - r.columna1 + 1)), 0);
  // The header block of a column is the range's fixed rows; its data block the rest.
  const int ultimaFija = std::min(r.fila2, FR - 1);
  for (int f = r.fila1; f <= r.fila2; ++f) {
    libro.Fila();
    const bool cabecera = f < FR;
    const int inicioBloque = cabecera ? r.fila1 : std::max(r.fila1, FR);
    const int finBloque = cabecera ? ultimaFija : r.fila2;
    for (int c = r.columna1; c <= r.columna2; ++c) {
      const std::string_view texto = SinBlancos(Celda(t, f, c));
      const int col = c - r.columna1;
      auto& ancho = anchos[static_cast<std::size_t>(col)];
      ancho = std::max(ancho, Caracteres(texto));
      double v = 0;
      int decimales = -1;
      // A text starting with "=" or "+" stays as it reads, "+5" too.
      const bool numero = !texto.empty() && texto[0] != '=' && texto[0] != '+' &&
                          LeerNumeroCelda(texto, sep, v, decimales);
      EstiloCelda e;
      e.alineacion = cabecera ? Alineacion::Centro : AlineacionDatos(t, c);
      e.gris = sombreado && (cabecera || c < CF);
      e.marco = lineas;
      e.arriba = f == inicioBloque;
      e.abajo = f == finBloque;
      e.decimales = numero ? decimales : -1;
      const int estilo = libro.Estilo(e);
      if (numero) libro.Numero(col, v, estilo);
      else if (texto.empty()) libro.Vacia(col, estilo);
      else libro.Texto(col, texto, estilo);
    }
  }
  for (std::size_t k = 0; k < anchos.size(); ++k)
    libro.Ancho(static_cast<int>(k), std::min(255.0, anchos[k] + 2.0));
  return libro.Guardar(ruta, error);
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
