/*
 * Describes the three table editors' columns and turns typing, filling, multiplying, pasting and
 * row actions into history commands, reading the project without changing it. CrearDiseno builds a
 * DisenoEditor that maps each editor column to a table column and a class (label, chamber
 * reference, flag, number or fixed). Every other function reads and writes cells through that map.
 * Commit functions return a Confirmacion holding a command when something would change, a refusal
 * message (sometimes with the text to show again in the cell), or neither. The commands are
 * CambiarCeldas, InsertarFilas, Compuesto and ReemplazarTablas, each computed from the project as
 * it stands at the call.
 */
#include "edit/tabla_editor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "model/numeros.h"
#include "model/texto.h"

namespace cauzal {

namespace {

// Right alignment (1) unless given; only Numero columns may be filled down, and the other fields
// keep their ColumnaEditor defaults.
ColumnaEditor Col(std::string l1, std::string l2, std::string mascara, int tabla,
                  ClaseColumna clase = ClaseColumna::Numero, int alineacion = 1) {
  ColumnaEditor c;
  c.linea1 = std::move(l1);
  c.linea2 = std::move(l2);
  c.mascara = std::move(mascara);
  c.columnaTabla = tabla;
  c.clase = clase;
  c.alineacion = alineacion;
  c.llenable = clase == ClaseColumna::Numero;
  return c;
}

// A segment column that names a chamber; `cota` is the segment column that receives that chamber's
// cover level whenever the reference is set.
ColumnaEditor ColCamara(std::string l1, int tabla, int cota) {
  ColumnaEditor c = Col(std::move(l1), "", "", tabla, ClaseColumna::Camara);
  c.columnaCota = cota;
  return c;
}

}  // namespace

// `mm` picks the unit in the diameter captions and is kept for the default excavation width of new
// segments.
DisenoEditor CrearDiseno(TipoEditor tipo, Variante variante, bool mm) {
  DisenoEditor d;
  d.tipo = tipo;
  d.variante = variante;
  d.milimetros = mm;
  const std::string unidad = mm ? " (mm) " : " (pulg) ";
  using C = ClaseColumna;
  switch (tipo) {
    case TipoEditor::Camaras:
      d.tabla = TablaEditada::Camaras;
      d.titulo = "Datos de las Cámaras";
      // Levels and coordinates may be negative: their masks begin with "-".
      d.columnas = {Col(" Cámara ", " # ", "N", camara::k01Numero, C::Etiqueta, 2),
                    Col(" Cota Tapa ", " (m) ", "-####0.00", camara::k02CotaTapa),
                    Col(" Profundidad ", " mínima (m) ", "0.00", camara::k03ProfundidadMin),
                    Col(" Ancho ", " (m) ", "0.00", camara::k04Ancho),
                    Col("  Coord X  ", " (m) ", "-#####0.00", camara::k05X),
                    Col("  Coord Y  ", " (m) ", "-#####0.00", camara::k06Y),
                    Col("  Q adicional  ", " (Lt/sg) ", "#####0.00", camara::k07QAdicional)};
      break;
    case TipoEditor::Tramos:
      d.tabla = TablaEditada::Tramos;
      d.titulo = "Datos de los Tramos";
      if (variante == Variante::Pluvial) {
        // The Cota Tapa columns are Fija: Confirmar and Pegar never write them directly, and they
        // change only through the De and A chamber columns.
        d.columnas = {ColCamara("  De  ", tramo::k01CamaraDe, tramo::k09CotaTapaInicial),
                      ColCamara("   A   ", tramo::k02CamaraA, tramo::k10CotaTapaFinal),
                      Col(" Inicial ", " (S/N) ", "B", tramo::k03Inicial, C::Bandera),
                      Col(" Area ", " (Ha) ", "##0.000", tramo::k04Area),
                      Col(" Longitud ", " (m) ", "###0.00", tramo::k06Longitud),
                      Col(" Diámetro ", unidad, "#0.00", tramo::k07Diametro),
                      Col(" N manning ", " ", "0.000", tramo::k08Manning),
                      Col(" Cota Tapa ", " Inicial ", "####0.00", tramo::k09CotaTapaInicial, C::Fija),
                      Col(" Cota Tapa ", " Final ", "####0.00", tramo::k10CotaTapaFinal, C::Fija),
                      Col(" Restricc ", " Inicial ", "0.00", tramo::k11RestriccionInicial),
                      Col(" Restricc ", " Final ", "0.00", tramo::k12RestriccionFinal),
                      Col(" Ancho ", " Exc (m)", "0.00", tramo::k13AnchoExcavacion)};
        // The 1-based editor column of Diámetro, counting De, A, Inicial, Area, Longitud,
        // Diámetro; FactorColumna multiplies this column.
        d.columnaDiametro = 6;
      } else {
        namespace ts = tramo_sanitario;
        d.columnas = {ColCamara("  De  ", ts::k01CamaraDe, ts::k12CotaTapaInicial),
                      ColCamara("   A   ", ts::k02CamaraA, ts::k13CotaTapaFinal),
                      Col(" Inicial ", " (S/N) ", "B", ts::k03Inicial, C::Bandera),
                      Col(" Area Dom ", " (Ha) ", "##0.000", ts::k04AreaDomestica),
                      Col(" Densidad ", " (hab/Ha) ", "##0.0", ts::k05Densidad),
                      Col(" Area Ind ", " (Ha) ", "##0.000", ts::k06AreaIndustrial),
                      Col(" Area Com ", " (Ha) ", "##0.000", ts::k07AreaComercial),
                      Col(" Area Ins ", " (Ha) ", "##0.000", ts::k08AreaInstitucional),
                      Col(" Longitud ", " (m) ", "###0.00", ts::k09Longitud),
                      Col(" Diámetro ", unidad, "#0.00", ts::k10Diametro),
                      Col(" N manning ", " ", "0.000", ts::k11Manning),
                      Col(" Cota Tapa ", " Inicial ", "####0.00", ts::k12CotaTapaInicial, C::Fija),
                      Col(" Cota Tapa ", " Final ", "####0.00", ts::k13CotaTapaFinal, C::Fija),
                      Col(" Restricc ", " Inicial ", "0.00", ts::k14RestriccionInicial),
                      Col(" Restricc ", " Final ", "0.00", ts::k15RestriccionFinal),
                      Col(" Ancho ", " Exc (m)", "0.00", ts::k16AnchoExcavacion)};
        // Counting De, A, Inicial, four areas with Densidad between them, and Longitud, Diámetro
        // is the tenth editor column here.
        d.columnaDiametro = 10;
      }
      break;
    case TipoEditor::Diametros:
      d.tabla = TablaEditada::Diametros;
      d.titulo = "Diámetros Internos de Tubería";
      d.columnas = {Col(" Diámetro Nominal ", unidad, "####0.0#", diametro::k01Nominal, C::Fija, 2),
                    Col(" Diámetro Interno", unidad, "####0.0#", diametro::k02Interno)};
      for (auto& c : d.columnas) {
        // Diameters are shown with TextoRegional instead of the mask, and neither column can be
        // filled down.
        c.formatear = false;
        c.llenable = false;
      }
      d.fijas = 1;
      break;
  }
  return d;
}

int FilasDe(const Proyecto& p, const DisenoEditor& d) { return TablaDe(p, d.tabla).Filas(); }

namespace {

// `col` is an editor column; it is turned into the table's column before reading.
float Valor(const Proyecto& p, const DisenoEditor& d, int fila, int col) {
  return TablaDe(p, d.tabla)(fila, d.Columna(col).columnaTabla);
}

// The label of the chamber a segment cell refers to; empty when unset or out of range.
std::string EtiquetaReferida(const Proyecto& p, float v) {
  // The float is truncated to a chamber row, so 3.0 gives chamber 3's label; 0 and rows beyond the
  // chamber count give "".
  int r = static_cast<int>(v);
  return r >= 1 && r <= p.NumCamaras() ? p.Nombre(r) : std::string();
}

std::string_view SinSigno(std::string_view mascara) {
  // The mask handed to FormatoMascara loses its leading '-', e.g. "-####0.00" becomes "####0.00".
  return !mascara.empty() && mascara[0] == '-' ? mascara.substr(1) : mascara;
}

Mensaje Aviso(std::string texto, std::string titulo = {}) {
  Mensaje m;
  m.texto = std::move(texto);
  m.titulo = std::move(titulo);
  m.icono = Icono::Exclamacion;
  return m;
}

// `devuelto`, when given, is the text the cell should show again after the refusal.
Confirmacion Rechazo(Mensaje m, std::optional<std::string> devuelto = {}) {
  Confirmacion c;
  c.aceptada = false;
  c.aviso = std::move(m);
  c.textoDevuelto = std::move(devuelto);
  return c;
}

// A number typed by the user, or nothing when the text is not one.
std::optional<float> Numero(const std::string& texto, Separadores s) {
  std::string t = Recortar(texto);
  if (t.empty()) return std::nullopt;
  float v = ValorNumerico(t, s.decimal, s.miles);
  if (v == 0) {
    // ValorNumerico gives 0 for non-numbers too: a real zero has only zeros and separators.
    for (char ch : t)
      if (ch != '0' && ch != s.decimal && ch != s.miles && ch != '-' && ch != '+') return std::nullopt;
  }
  // E.g. "abc" reads as 0 and is refused on 'a'; "-0,00" with a comma decimal stays a real 0.
  return v;
}

// The shortest decimal text that reads back as the same single-precision value.
std::string TextoExacto(float v, char decimal) {
  char buf[64];
  // Fixed notation with no precision gives the shortest digits that read back as the same float,
  // e.g. 0.1f becomes "0.1".
  auto [fin, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  std::string t = ec == std::errc() ? std::string(buf, fin) : TextoRegional(v, decimal);
  for (char& ch : t)
    if (ch == '.') ch = decimal;
  // A negative zero copies as "0".
  return t == "-0" ? "0" : t;
}

std::unique_ptr<Comando> SiCambia(std::unique_ptr<CambiarCeldas> c) {
  // Gives no command when every cell would keep its value, so a no-op never enters the history.
  if (c->SinEfecto()) return nullptr;
  return c;
}

}  // namespace

std::string TextoCelda(const Proyecto& p, const DisenoEditor& d, int fila, int col, Separadores s) {
  const ColumnaEditor& c = d.Columna(col);
  switch (c.clase) {
    case ClaseColumna::Etiqueta: return p.Nombre(fila);
    case ClaseColumna::Camara: return EtiquetaReferida(p, Valor(p, d, fila, col));
    // Any non-zero value shows as "S".
    case ClaseColumna::Bandera: return Valor(p, d, fila, col) != 0 ? "S" : "N";
    default: break;
  }
  float v = Valor(p, d, fila, col);
  // Unformatted columns (the diameter editor's) skip the mask.
  if (!c.formatear) return TextoRegional(v, s.decimal);
  return FormatoMascara(v, SinSigno(c.mascara), s.decimal, s.miles);
}

std::string TextoCopia(const Proyecto& p, const DisenoEditor& d, int fila, int col, Separadores s) {
  const ColumnaEditor& c = d.Columna(col);
  if (c.clase == ClaseColumna::Etiqueta || c.clase == ClaseColumna::Camara ||
      c.clase == ClaseColumna::Bandera)
    return TextoCelda(p, d, fila, col, s);
  // Numbers copy at full float precision, not as the mask displays them, so a copied 1.2345 in a
  // "0.00" column is copied as 1.2345.
  return TextoExacto(Valor(p, d, fila, col), s.decimal);
}

std::string TextoBusqueda(const Proyecto& p, const DisenoEditor& d, int fila, int col) {
  const ColumnaEditor& c = d.Columna(col);
  if (c.clase == ClaseColumna::Etiqueta || c.clase == ClaseColumna::Camara ||
      c.clase == ClaseColumna::Bandera)
    return Mayusculas(TextoCelda(p, d, fila, col, {}));
  // Numbers use TextoPlano, so a search does not depend on the user's separators.
  return Mayusculas(TextoPlano(Valor(p, d, fila, col)));
}

// --- Commit --------------------------------------------------------------------------------

Confirmacion Confirmar(const Proyecto& p, const DisenoEditor& d, int fila, int col,
                       const std::string& texto, Separadores s) {
  Confirmacion r;
  // Non-editable columns and text identical to the cell's display give an empty Confirmacion: no
  // command and no message.
  if (!d.Editable(col) || texto == TextoCelda(p, d, fila, col, s)) return r;
  const ColumnaEditor& c = d.Columna(col);
  // Named after the first caption line, e.g. "Cambiar Cota Tapa".
  auto cambio = std::make_unique<CambiarCeldas>("Cambiar " + Recortar(c.linea1), d.tabla);
  switch (c.clase) {
    case ClaseColumna::Etiqueta: {
      // Stored without the blanks at its ends: segments name their chambers that way.
      std::string etiqueta = EtiquetaComoSeLee(texto);
      // The row's own label is skipped, so keeping a label is never a duplicate; a refusal puts
      // the old label back in the cell.
      for (int i = 1; i <= p.NumCamaras(); ++i)
        if (i != fila && p.Nombre(i) == etiqueta)
          return Rechazo(Aviso("La Cámara " + etiqueta + " ya existe"), p.Nombre(fila));
      if (std::string e = ErrorEtiquetaCamara(etiqueta); !e.empty())
        return Rechazo(Aviso(e), p.Nombre(fila));
      cambio->PonerEtiqueta(p, fila, etiqueta);
      // The number column also gets the label's numeric value.
      cambio->Poner(p, fila, c.columnaTabla, ValorNumerico(etiqueta, s.decimal, s.miles));
      break;
    }
    case ClaseColumna::Camara: {
      // BuscarCamara gives 0 when no chamber has that label.
      int k = BuscarCamara(p, Recortar(texto));
      if (k == 0)
        return Rechazo(Aviso("El número de cámara especificado no existe", "Cámara inexistente"));
      cambio->Poner(p, fila, c.columnaTabla, static_cast<float>(k));
      // The segment's cover-level column is copied from the chamber's Cota Tapa when the reference
      // is set.
      cambio->Poner(p, fila, c.columnaCota, p.TablaCamaras(k, camara::k02CotaTapa));
      break;
    }
    case ClaseColumna::Bandera: {
      std::string t = Mayusculas(Recortar(texto));
      if (t != "S" && t != "N") return r;  // any other text leaves the flag as it was
      cambio->Poner(p, fila, c.columnaTabla, t == "S" ? 1.0f : 0.0f);
      break;
    }
    case ClaseColumna::Numero: {
      // Text that is not a number stores 0, except in the diameter editor, where 0 or less is
      // refused and the old value is shown again.
      float v = ValorNumerico(Recortar(texto), s.decimal, s.miles);
      if (d.tipo == TipoEditor::Diametros && v <= 0)
        return Rechazo(Aviso("Debe indicar un diámetro"),
                       TextoRegional(Valor(p, d, fila, col), s.decimal));
      cambio->Poner(p, fila, c.columnaTabla, v);
      break;
    }
    case ClaseColumna::Fija: return r;
  }
  r.comando = SiCambia(std::move(cambio));
  return r;
}

// --- Fill and factor -----------------------------------------------------------------------

bool Llenable(const DisenoEditor& d, int col) {
  // The column must exist, be marked llenable and be editable.
  return col >= 1 && col <= d.Columnas() && d.Columna(col).llenable && d.Editable(col);
}

Confirmacion LlenarColumna(const Proyecto& p, const DisenoEditor& d, int fila, int col,
                           const std::string& texto, Separadores s) {
  Confirmacion r;
  if (!Llenable(d, col)) return r;
  // Unlike Confirmar, text that is not a number is refused instead of becoming 0.
  std::optional<float> v = Numero(texto, s);
  if (!v)
    return Rechazo(Aviso("\"" + Recortar(texto) + "\" no es un número: la columna no se modificó",
                         "Llenar Columna"));
  auto cambio = std::make_unique<CambiarCeldas>("Llenar la columna", d.tabla);
  const int t = d.Columna(col).columnaTabla;
  // Every row from `fila` to the last gets the same value; rows above it stay as they are.
  for (int i = fila; i <= FilasDe(p, d); ++i) cambio->Poner(p, i, t, *v);
  r.comando = SiCambia(std::move(cambio));
  return r;
}

Confirmacion FactorColumna(const Proyecto& p, const DisenoEditor& d, int fila,
                           const std::string& texto, Separadores s) {
  Confirmacion r;
  // Only the segment editors set columnaDiametro; the other editors get an empty Confirmacion.
  if (d.columnaDiametro == 0) return r;
  std::optional<float> factor = Numero(texto, s);
  if (!factor)
    return Rechazo(Aviso("\"" + Recortar(texto) +
                             "\" no es un número: los diámetros no se modificaron",
                         "Multiplicar Columna"));
  auto cambio = std::make_unique<CambiarCeldas>("Multiplicar Columna", d.tabla);
  const int t = d.Columna(d.columnaDiametro).columnaTabla;
  for (int i = fila; i <= p.NumTramos(); ++i) {
    // Multiplied in double and then written with the "0.00" mask and read back, so each diameter
    // keeps two decimals, e.g. 8 × 1.5 gives 12.
    double producto = static_cast<double>(p.TablaTramos(i, t)) * static_cast<double>(*factor);
    cambio->Poner(p, i, t, ValorNumerico(FormatoMascara(producto, "0.00", s.decimal, s.miles),
                                         s.decimal, s.miles));
  }
  r.comando = SiCambia(std::move(cambio));
  return r;
}

// --- Blocks ----------------------------------------------------------------------------------

Bloque LeerBloque(const std::string& texto, bool tabuladores) {
  Bloque b;
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    std::size_t fin = texto.find('\n', inicio);
    std::string linea = texto.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio);
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    std::vector<std::string> campos;
    if (tabuladores) {
      std::size_t a = 0;
      while (true) {
        std::size_t t = linea.find('\t', a);
        campos.push_back(Recortar(std::string_view(linea).substr(a, t == std::string::npos ? std::string::npos : t - a)));
        if (t == std::string::npos) break;
        a = t + 1;
      }
    } else {
      campos.push_back(Recortar(linea));
    }
    b.push_back(std::move(campos));
    if (fin == std::string::npos) break;
    inicio = fin + 1;
  }
  return b;
}

// Tab between columns and CR LF after every row, the last one included.
std::string CopiarBloque(const Proyecto& p, const DisenoEditor& d, int fila1, int col1, int fila2,
                         int col2, Separadores s) {
  std::string out;
  for (int i = fila1; i <= fila2; ++i) {
    for (int c = col1; c <= col2; ++c) {
      if (c > col1) out += '\t';
      out += TextoCopia(p, d, i, c, s);
    }
    out += "\r\n";
  }
  return out;
}

int FilasFaltantes(const Proyecto& p, const DisenoEditor& d, int fila, const Bloque& b) {
  // E.g. pasting 5 rows at row 9 of a 10-row table needs 9 + 5 - 1 - 10 = 3 new rows.
  return std::max(0, fila + static_cast<int>(b.size()) - 1 - FilasDe(p, d));
}

std::vector<float> FilaTramoNuevo(const Proyecto& p, bool mm) {
  NuevoTramo t = PropuestaTramo(p, 0, 0);
  // PropuestaTramo's values for a new segment, with the excavation width replaced below (the index
  // is 0-based, hence the -1).
  std::vector<float> fila(t.Valores, t.Valores + p.TablaTramos.Columnas());
  const int ancho = p.variante == Variante::Pluvial ? tramo::k13AnchoExcavacion
                                                    : tramo_sanitario::k16AnchoExcavacion;
  fila[ancho - 1] = AnchoExcavacionPorOmision(p, mm);
  return fila;
}

float AnchoExcavacionPorOmision(const Proyecto& p, bool mm) {
  // The rule that derives the width of older files from the diameter in inches.
  double pulgadas = static_cast<double>(p.Generales.DiametroMinimo) / (mm ? 25.4 : 1.0);
  // E.g. a minimum of 8 inches: 8 × 2.54 = 20.32, floor plus 1 gives 21, and the width is 0.21.
  // Values of 0 or less are only floored.
  double x = pulgadas * 2.54;
  x = x > 0 ? std::floor(x) + 1 : std::floor(x);
  return static_cast<float>(x / 100);
}

Confirmacion Pegar(const Proyecto& p, const DisenoEditor& d, int fila, int col, const Bloque& b,
                   bool agregarFilas, Separadores s, bool columna) {
  Confirmacion r;
  if (b.empty() || col < 1 || col > d.Columnas()) return r;
  if (columna) {
    ClaseColumna clase = d.Columna(col).clase;
    // Pasting a column refuses chamber, flag and non-editable columns without a message.
    if (clase == ClaseColumna::Camara || clase == ClaseColumna::Bandera || !d.Editable(col)) return r;
  }
  const Tabla& tabla = TablaDe(p, d.tabla);
  const int cols = tabla.Columnas();
  const int existentes = tabla.Filas();
  // The diameter editor never gains rows from a paste.
  const int faltan = agregarFilas && d.tipo != TipoEditor::Diametros ? FilasFaltantes(p, d, fila, b) : 0;
  // Without new rows, block rows past the table are dropped: 5 rows pasted at row 9 of 10 fill
  // only rows 9 and 10.
  const int ultima = std::min(fila + static_cast<int>(b.size()) - 1, existentes + faltan);
  if (ultima < fila) return r;

  // Labels of the chambers, for the segments' chamber columns (first row of each label).
  std::unordered_map<std::string, int> filaDeEtiqueta;
  if (d.tipo == TipoEditor::Tramos) {
    filaDeEtiqueta.reserve(static_cast<std::size_t>(p.NumCamaras()) * 2);
    // Filled from the last row up, so for a repeated label the first row wins.
    for (int i = p.NumCamaras(); i >= 1; --i) filaDeEtiqueta[p.Nombre(i)] = i;
  }

  // New rows at the end, with the defaults of a new chamber or segment.
  std::vector<float> nuevas(static_cast<std::size_t>(faltan) * cols, 0.0f);
  std::vector<std::string> etiquetasNuevas(static_cast<std::size_t>(faltan));
  if (faltan > 0) {
    if (d.tipo == TipoEditor::Camaras) {
      NuevaCamara base = PropuestaCamara(p, 0, 0);
      for (int k = 0; k < faltan; ++k) {
        // New chambers are numbered on from MaxNumeroCamara: after 40, three new rows get 41, 42
        // and 43, with the same numbers as labels.
        std::int32_t numero = p.MaxNumeroCamara + 1 + k;
        std::copy(base.Valores, base.Valores + cols, nuevas.begin() + static_cast<std::ptrdiff_t>(k) * cols);
        nuevas[static_cast<std::size_t>(k) * cols + camara::k01Numero - 1] = static_cast<float>(numero);
        etiquetasNuevas[k] = std::to_string(numero);
      }
    } else {
      std::vector<float> base = FilaTramoNuevo(p, d.milimetros);
      for (int k = 0; k < faltan; ++k)
        std::copy(base.begin(), base.end(), nuevas.begin() + static_cast<std::ptrdiff_t>(k) * cols);
    }
  }

  auto cambio = std::make_unique<CambiarCeldas>("Pegar", d.tabla);
  // Existing rows are edited in a scratch copy and compared afterwards; new rows are edited in
  // place in `nuevas`.
  std::vector<float> fila_(static_cast<std::size_t>(cols));
  std::vector<std::pair<int, std::string>> etiquetasPegadas;  // rows of the chamber table
  for (int i = fila; i <= ultima; ++i) {
    const bool nueva = i > existentes;
    float* valores = nueva ? nuevas.data() + static_cast<std::ptrdiff_t>(i - existentes - 1) * cols
                           : fila_.data();
    if (!nueva) std::copy(tabla.Fila(i), tabla.Fila(i) + cols, fila_.begin());
    const auto& campos = b[static_cast<std::size_t>(i - fila)];
    for (std::size_t k = 0; k < campos.size(); ++k) {
      const int c = col + static_cast<int>(k);
      // Fields past the last column are ignored; a non-editable column skips its field but still
      // uses up its position.
      if (c > d.Columnas()) break;
      if (!d.Editable(c)) continue;
      const ColumnaEditor& ce = d.Columna(c);
      const std::string& campo = campos[k];
      // columnaTabla is 1-based, hence the -1.
      float& celda = valores[ce.columnaTabla - 1];
      switch (ce.clase) {
        case ClaseColumna::Etiqueta: {
          std::string etiqueta = EtiquetaComoSeLee(campo);
          // One bad label refuses the whole paste, and nothing is changed.
          if (std::string e = ErrorEtiquetaCamara(etiqueta); !e.empty()) return Rechazo(Aviso(e, "Pegar"));
          celda = ValorNumerico(etiqueta, s.decimal, s.miles);
          etiquetasPegadas.emplace_back(i, std::move(etiqueta));
          break;
        }
        case ClaseColumna::Camara: {
          // An empty field clears the reference to 0 and leaves the cover level as it was.
          if (campo.empty()) {
            celda = 0;
            break;
          }
          auto it = filaDeEtiqueta.find(campo);
          if (it == filaDeEtiqueta.end())
            return Rechazo(Aviso("El número de cámara especificado no existe: " + campo,
                                 "Cámara inexistente"));
          celda = static_cast<float>(it->second);
          valores[ce.columnaCota - 1] = p.TablaCamaras(it->second, camara::k02CotaTapa);
          break;
        }
        case ClaseColumna::Bandera: {
          std::string t = Mayusculas(campo);
          // Any text other than S, 1, N or 0 leaves the flag as it was.
          if (t == "S" || t == "1") celda = 1;
          else if (t == "N" || t == "0") celda = 0;
          break;
        }
        case ClaseColumna::Numero: {
          float v = ValorNumerico(campo, s.decimal, s.miles);
          if (d.tipo == TipoEditor::Diametros && v <= 0)
            return Rechazo(Aviso("Debe indicar un diámetro", "Pegar"));
          celda = v;
          break;
        }
        case ClaseColumna::Fija: break;
      }
    }
    if (!nueva)
      for (int c = 1; c <= cols; ++c) {
        const float antes = tabla(i, c);
        // Compared bit for bit, so only cells whose stored bits change go into the command.
        if (std::memcmp(&fila_[c - 1], &antes, sizeof(float)) != 0) cambio->Poner(p, i, c, fila_[c - 1]);
      }
  }

  // Pasted labels: unique among themselves and the labels they leave in place.
  if (!etiquetasPegadas.empty()) {
    // The labels after the paste: the existing ones, then those of new rows, with each pasted
    // label replacing its row's.
    std::vector<std::string> finales(p.NombresCamaras);
    finales.insert(finales.end(), etiquetasNuevas.begin(), etiquetasNuevas.end());
    for (auto& [i, e] : etiquetasPegadas) finales[static_cast<std::size_t>(i - 1)] = e;
    std::unordered_map<std::string, int> cuenta;
    cuenta.reserve(finales.size() * 2);
    for (const auto& e : finales) ++cuenta[e];
    // Only pasted labels are checked, so a label repeated among untouched rows does not refuse the
    // paste.
    for (auto& [i, e] : etiquetasPegadas)
      if (cuenta[e] > 1) return Rechazo(Aviso("La Cámara " + e + " ya existe", "Pegar"));
    for (auto& [i, e] : etiquetasPegadas) {
      // New rows carry their labels into InsertarFilas; existing rows are relabelled only when the
      // label differs.
      if (i > existentes) etiquetasNuevas[static_cast<std::size_t>(i - existentes - 1)] = e;
      else if (p.Nombre(i) != e) cambio->PonerEtiqueta(p, i, e);
    }
  }

  auto paso = std::make_unique<Compuesto>(columna ? "Pegar columna" : "Pegar");
  // Rows are inserted before cells are written, and the Compuesto undoes them in reverse order;
  // new segment rows get no labels.
  if (faltan > 0)
    paso->Agregar(std::make_unique<InsertarFilas>("Agregar filas", d.tabla, existentes + 1,
                                                  std::move(nuevas),
                                                  d.tipo == TipoEditor::Camaras
                                                      ? std::move(etiquetasNuevas)
                                                      : std::vector<std::string>{}));
  if (!cambio->SinEfecto()) paso->Agregar(std::move(cambio));
  // When nothing would change, no command is returned.
  if (!paso->Vacio()) r.comando = std::move(paso);
  return r;
}

// --- Rows ------------------------------------------------------------------------------------

std::unique_ptr<Comando> AgregarCamaraAlFinal(const Proyecto& p) {
  NuevaCamara c = PropuestaCamara(p, 0, 0);
  // Appended after the last chamber with PropuestaCamara's values and label.
  return std::make_unique<InsertarFilas>(
      "Agregar Cámara", TablaEditada::Camaras, p.NumCamaras() + 1,
      std::vector<float>(c.Valores, c.Valores + p.TablaCamaras.Columnas()),
      std::vector<std::string>{c.Etiqueta});
}

std::unique_ptr<Comando> InsertarTramoVacio(const Proyecto& p, int fila, bool mm) {
  return std::make_unique<InsertarFilas>("Insertar Tramo", TablaEditada::Tramos, fila,
                                         FilaTramoNuevo(p, mm));
}

CopiaReversion TomarCopia(const Proyecto& p, TipoEditor tipo) {
  CopiaReversion c;
  c.camaras = tipo == TipoEditor::Camaras;
  if (c.camaras) {
    c.estado.camaras = p.TablaCamaras;
    c.estado.nombres = p.NombresCamaras;
  }
  // The segment table is always kept; chambers and their names are kept only for the chamber
  // editor.
  Tabla& t = c.estado.tramos = p.TablaTramos;
  const int entrada = p.variante == Variante::Pluvial ? tramo::k13AnchoExcavacion
                                                      : tramo_sanitario::kEntrada;
  // Every column from table column `entrada` + 1 on is zeroed in the copy, so only the input
  // columns are kept.
  for (int i = 1; i <= t.Filas(); ++i)
    std::fill(t.Fila(i) + entrada, t.Fila(i) + t.Columnas(), 0.0f);
  return c;
}

std::unique_ptr<Comando> Revertir(const Proyecto& p, const CopiaReversion& copia) {
  return std::make_unique<ReemplazarTablas>("Revertir cambios", p, copia.estado, copia.camaras,
                                            true, false);
}

std::unique_ptr<Comando> DiametrosPorDefecto(const Proyecto& p, const std::vector<float>& comerciales) {
  ReemplazarTablas::Estado e;
  e.diametros = Tabla(diametro::kColumnas);
  e.diametros.Redimensionar(static_cast<int>(comerciales.size()));
  for (int i = 1; i <= e.diametros.Filas(); ++i)
    e.diametros(i, diametro::k01Nominal) = e.diametros(i, diametro::k02Interno) = comerciales[i - 1];
  return std::make_unique<ReemplazarTablas>("Diámetros por defecto", p, std::move(e), false, false, true);
}

// --- Search ----------------------------------------------------------------------------------

std::optional<std::pair<int, int>> BuscarTexto(const Proyecto& p, const DisenoEditor& d, int fila,
                                               int col, const std::string& texto) {
  // A case-insensitive substring match on each cell's search text.
  const std::string buscado = Mayusculas(texto);
  const int filas = FilasDe(p, d);
  auto coincide = [&](int i, int c) {
    return TextoBusqueda(p, d, i, c).find(buscado) != std::string::npos;
  };
  // Starts at the cell after (`fila`, `col`) and goes to the end of the table.
  for (int i = fila; i <= filas; ++i)
    for (int c = (i == fila ? col + 1 : 1); c <= d.Columnas(); ++c)
      if (coincide(i, c)) return std::make_pair(i, c);
  // When starting below the first row, searches again from row 1 through row `fila`, the start
  // cell included.
  if (fila > 1)
    for (int i = 1; i <= fila; ++i)
      for (int c = 1; c <= d.Columnas(); ++c)
        if (coincide(i, c)) return std::make_pair(i, c);
  return std::nullopt;
}

int BuscarElemento(const Proyecto& p, const DisenoEditor& d, const std::string& texto, char decimal) {
  const std::string t = Recortar(texto);
  switch (d.tipo) {
    case TipoEditor::Camaras: return BuscarCamara(p, t);
    case TipoEditor::Tramos: {
      // A segment is written "De-A" and split at the first '-'; text without '-' finds nothing.
      auto guion = t.find('-');
      if (guion == std::string::npos) return 0;
      std::string de = t.substr(0, guion), a = t.substr(guion + 1);
      for (int i = 1; i <= p.NumTramos(); ++i)
        if (EtiquetaReferida(p, p.TablaTramos(i, tramo::k01CamaraDe)) == de &&
            EtiquetaReferida(p, p.TablaTramos(i, tramo::k02CamaraA)) == a)
          return i;
      return 0;
    }
    case TipoEditor::Diametros:
      // A diameter matches only when the text equals its nominal value as TextoRegional writes it.
      for (int i = 1; i <= p.NumDiametros(); ++i)
        if (TextoRegional(p.TablaDiametros(i, diametro::k01Nominal), decimal) == t) return i;
      return 0;
  }
  return 0;
}

int TramoSinCamara(const Proyecto& p) {
  // The first segment with either chamber reference at 0, or 0 when every segment has both.
  for (int i = 1; i <= p.NumTramos(); ++i)
    if (p.TablaTramos(i, tramo::k01CamaraDe) == 0 || p.TablaTramos(i, tramo::k02CamaraA) == 0) return i;
  return 0;
}

}  // namespace cauzal
