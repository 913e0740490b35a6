/*
 * Builds the field lists of the chamber and segment tables, matches the columns of a delimited
 * file to those fields, and reads the records and the form's preview through that matching.
 * ProponerColumnas starts from ColumnasMostradas and AsignacionColumnas::Inicial, then, when the
 * header option is on, matches normalised header names to fields, directly or by synonym.
 * LeerRegistros and TablaMuestra both walk LineasDeDatos and split each line with Columnas under
 * the definition's options, so a matching must be read with the same options it was proposed
 * under. Field c always takes its text from file column columna[c - 1] through TextoCampo, and
 * LeerRegistros then cuts that text to the field's width.
 */
#include "import/definicion.h"

#include <algorithm>
#include <map>

#include "model/texto.h"

namespace cauzal {

// The sum of the field widths; for the chamber definition that is 10+20+10+10+20+20+20 = 110.
int DefinicionImportacion::LongitudRegistro() const {
  int n = 0;
  for (const CampoImportacion& c : campos) n += c.ancho;
  return n;
}

// The order is the meaning: PrepararCamaras reads field 1 as the label and fields 2 to 7 into
// table columns 2 to 7.
DefinicionImportacion DefinicionCamaras() {
  DefinicionImportacion d;
  d.tabla = TablaImportada::Camaras;
  d.campos = {{" Numeración ", 10},   {" Cota Tapa ", 20},    {" Prof. Mínima ", 10},
              {" Ancho ", 10},        {" Coordenada X ", 20}, {" Coordenada Y ", 20},
              {" Q adicional", 20}};
  return d;
}

// Field k is written to column k of the segment table by PrepararTramos, so the order of each list
// must follow the table's columns.
DefinicionImportacion DefinicionTramos(Variante v) {
  DefinicionImportacion d;
  d.tabla = TablaImportada::Tramos;
  // Pluvial has 13 fields, with "Incr. Area" and "Tc" in fourth and fifth place; the other variant
  // has 16, with the five area and density fields in their place.
  if (v == Variante::Pluvial) {
    d.campos = {{" Cámara Inicial ", 10},  {" Cámara Final ", 10},     {" Inicial ", 2},
                {" Incr. Area", 20},       {" Tc", 10},                {" L. Propia ", 20},
                {" Diámetro ", 5},         {" N manning ", 10},        {" Cota Tapa inicial", 10},
                {" Cota Tapa final ", 10}, {" Restricción inicial ", 10},
                {" Restricción final ", 10}, {" Ancho Excav. ", 10}};
  } else {
    d.campos = {{" Cámara Inicial ", 10},  {" Cámara Final ", 10},     {" Inicial ", 2},
                {" Area Dom ", 20},        {" Densidad ", 20},         {" Area Ind ", 20},
                {" Area Com ", 20},        {" Area Ins ", 20},         {" L. Propia ", 20},
                {" Diámetro ", 5},         {" N manning ", 10},        {" Cota Tapa inicial", 10},
                {" Cota Tapa final ", 10}, {" Restricción inicial ", 10},
                {" Restricción final ", 10}, {" Ancho Excav. ", 10}};
  }
  return d;
}

DefinicionImportacion Definicion(TablaImportada t, Variante v) {
  return t == TablaImportada::Camaras ? DefinicionCamaras() : DefinicionTramos(v);
}

// Columns beyond the field count are shown but start ignored; with 9 shown and 7 fields, columna
// is 1..9 and activa is true for 1..7 and false for 8 and 9.
AsignacionColumnas AsignacionColumnas::Inicial(int mostradas, int campos) {
  AsignacionColumnas a;
  for (int c = 1; c <= mostradas; ++c) {
    a.columna.push_back(c);
    a.activa.push_back(c <= campos);
  }
  return a;
}

int AsignacionColumnas::Activas() const {
  return static_cast<int>(std::count(activa.begin(), activa.end(), true));
}

// Indexes out of range are ignored without a message; only the file columns change places, while
// activa stays with the shown position.
void AsignacionColumnas::Intercambiar(int a, int b) {
  if (a < 1 || b < 1 || a > Mostradas() || b > Mostradas()) return;
  std::swap(columna[static_cast<std::size_t>(a - 1)], columna[static_cast<std::size_t>(b - 1)]);
}

// Refusing c > campos keeps any column beyond the fields from ever becoming active.
void AsignacionColumnas::Alternar(int c, int campos) {
  if (c < 1 || c > campos || c > Mostradas()) return;
  activa[static_cast<std::size_t>(c - 1)] = !activa[static_cast<std::size_t>(c - 1)];
}

// The first line is the header when there is one, else the first data line; an empty file counts
// as one column, so the field count wins. With 7 fields and a first line of 9 columns, 9 are
// shown.
int ColumnasMostradas(const DefinicionImportacion& d, const ArchivoTexto& a) {
  int primera = a.lineas.empty()
                    ? 1
                    : static_cast<int>(Columnas(a.lineas.front().texto, d.opciones).size());
  return std::max(d.Campos(), primera);
}

namespace {

// A header name reduced to its letters and digits: no accents, lower case, no units in
// brackets ("Cota Tapa (m)" and " Cota Tapa " are both "cotatapa").
std::string Normalizar(const std::string& nombre) {
  // Keys are the two-byte UTF-8 forms of these letters, looked up from a lead byte of 0x80 or
  // above.
  static const std::map<std::string, char> acentos = {
      {"á", 'a'}, {"é", 'e'}, {"í", 'i'}, {"ó", 'o'}, {"ú", 'u'}, {"ü", 'u'}, {"ñ", 'n'},
      {"Á", 'a'}, {"É", 'e'}, {"Í", 'i'}, {"Ó", 'o'}, {"Ú", 'u'}, {"Ü", 'u'}, {"Ñ", 'n'}};
  std::string r;
  int parentesis = 0;
  // Brackets nest through a counter and everything inside them is skipped; a closing bracket with
  // none open is dropped like other punctuation. " Prof. Mínima " becomes "profminima": the "í"
  // pair is found in the map, and i also steps past its second byte.
  for (std::size_t i = 0; i < nombre.size(); ++i) {
    char c = nombre[i];
    if (c == '(' || c == '[') ++parentesis;
    else if ((c == ')' || c == ']') && parentesis > 0) --parentesis;
    else if (parentesis > 0) continue;
    else if (c >= 'A' && c <= 'Z') r += static_cast<char>(c - 'A' + 'a');
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) r += c;
    else if (static_cast<unsigned char>(c) >= 0x80 && i + 1 < nombre.size()) {
      // A pair not in the map drops only its first byte; the loop then tries the next byte the
      // same way.
      auto it = acentos.find(nombre.substr(i, 2));
      if (it != acentos.end()) {
        r += it->second;
        ++i;
      }
    }
  }
  return r;
}

// Other names a survey or spreadsheet gives the fields, by the normalised field header.
const std::map<std::string, std::vector<std::string>>& Sinonimos() {
  // Keys must be what Normalizar makes of a field header (" Incr. Area" is "incrarea") and
  // synonyms must already be normalised, since both sides are compared as normalised strings.
  static const std::map<std::string, std::vector<std::string>> s = {
      {"numeracion", {"numero", "num", "nro", "camara", "camaras", "id", "nombre", "etiqueta",
                      "punto", "pozo"}},
      {"cotatapa", {"cota", "tapa", "z", "cotaterreno", "elevacion"}},
      {"profminima", {"profundidadminima", "hmin", "profmin"}},
      {"ancho", {"anchocamara"}},
      {"coordenadax", {"x", "este", "coordx"}},
      {"coordenaday", {"y", "norte", "coordy"}},
      {"qadicional", {"q", "caudal", "caudaladicional", "qad"}},
      {"camarainicial", {"de", "desde", "inicio", "camarade", "caminicial"}},
      {"camarafinal", {"a", "hasta", "fin", "camaraa", "camfinal"}},
      {"inicial", {"cabecera", "arranque"}},
      {"incrarea", {"area", "incrementoarea"}},
      {"tc", {"tiempoconcentracion"}},
      {"lpropia", {"longitud", "l", "largo", "long"}},
      {"diametro", {"diam", "dn", "d"}},
      {"nmanning", {"manning", "n"}},
      {"cotatapainicial", {"cotainicial", "ctinicial"}},
      {"cotatapafinal", {"cotafinal", "ctfinal"}},
      {"restriccioninicial", {"restriccini", "rinicial"}},
      {"restriccionfinal", {"restriccfinal", "rfinal"}},
      {"anchoexcav", {"anchoexcavacion", "anchozanja", "anchoexc"}},
      {"areadom", {"areadomestica"}},
      {"densidad", {"densidadpoblacion", "densidaddepoblacion"}},
      {"areaind", {"areaindustrial"}},
      {"areacom", {"areacomercial"}},
      {"areains", {"areainstitucional"}},
  };
  return s;
}

// An empty name, such as the one left after a trailing separator, never matches, so no field can
// claim a column with no name.
bool Coincide(const std::string& campo, const std::string& nombre) {
  if (nombre.empty()) return false;
  if (campo == nombre) return true;
  auto it = Sinonimos().find(campo);
  return it != Sinonimos().end() &&
         std::find(it->second.begin(), it->second.end(), nombre) != it->second.end();
}

}  // namespace

AsignacionColumnas ProponerColumnas(const DefinicionImportacion& d, const ArchivoTexto& a) {
  const int mostradas = ColumnasMostradas(d, a);
  AsignacionColumnas inicial = AsignacionColumnas::Inicial(mostradas, d.Campos());
  // Without a header line there are no names to match, so the positional matching stands.
  if (!d.opciones.encabezado || a.lineas.empty()) return inicial;
  std::vector<std::string> nombres;
  for (const std::string& n : Columnas(a.lineas.front().texto, d.opciones))
    nombres.push_back(Normalizar(QuitarComillas(n)));

  // hallada holds the 1-based file column found for each field, or 0; usada is indexed by file
  // column and its slot 0 is unused. nombres never has more entries than mostradas, because
  // mostradas counts the first line's columns.
  std::vector<int> hallada(static_cast<std::size_t>(d.Campos()), 0);
  std::vector<bool> usada(static_cast<std::size_t>(mostradas) + 1, false);
  bool alguna = false;
  // Fields are taken in order, and each takes the first unused column that matches, so a repeated
  // header name is left for a later field or stays free.
  for (int c = 1; c <= d.Campos(); ++c) {
    const std::string campo = Normalizar(d.campos[static_cast<std::size_t>(c - 1)].encabezado);
    for (std::size_t j = 0; j < nombres.size(); ++j) {
      if (usada[j + 1] || !Coincide(campo, nombres[j])) continue;
      hallada[static_cast<std::size_t>(c - 1)] = static_cast<int>(j) + 1;
      usada[j + 1] = true;
      alguna = true;
      break;
    }
  }
  // A header whose names match no field keeps the plain positional state, not a matching with
  // every column ignored.
  if (!alguna) return inicial;

  // The fields found take their columns; every other shown column takes the next column no
  // field took, so each file column is still shown once.
  AsignacionColumnas r;
  int siguiente = 1;
  // Each call hands out the lowest unused file column. The shown columns with no found field are
  // exactly as many as the unused file columns, so siguiente never passes mostradas.
  auto libre = [&] {
    while (siguiente <= mostradas && usada[static_cast<std::size_t>(siguiente)]) ++siguiente;
    usada[static_cast<std::size_t>(siguiente)] = true;
    return siguiente;
  };
  // With 7 chamber fields and the header "X;Y;Nro;Cota", 7 columns are shown and the fields find
  // 3, 4, 1 and 2. Shown columns 1, 2, 5 and 6 take those file columns and are active; columns 3,
  // 4 and 7 take file columns 5, 6 and 7 and are ignored.
  for (int c = 1; c <= mostradas; ++c) {
    int h = c <= d.Campos() ? hallada[static_cast<std::size_t>(c - 1)] : 0;
    r.columna.push_back(h ? h : libre());
    r.activa.push_back(h != 0);
  }
  return r;
}

// c must be within 1..Mostradas, since columna is indexed without a check; a file column past the
// end of the line gives an empty text.
std::string TextoCampo(const std::vector<std::string>& columnas, const AsignacionColumnas& as, int c) {
  int col = as.columna[static_cast<std::size_t>(c - 1)];
  if (col < 1 || col > static_cast<int>(columnas.size())) return {};
  return QuitarComillas(Recortar(columnas[static_cast<std::size_t>(col - 1)]));
}

std::vector<RegistroImportado> LeerRegistros(const DefinicionImportacion& d, const ArchivoTexto& a,
                                             const AsignacionColumnas& as) {
  std::vector<RegistroImportado> registros;
  // Bounding c keeps the indexes into activa and columna in range even for a matching with fewer
  // shown columns than fields.
  const int campos = std::min(d.Campos(), as.Mostradas());
  for (const LineaTexto* l : LineasDeDatos(a, d.opciones)) {
    std::vector<std::string> columnas = Columnas(l->texto, d.opciones);
    // Every field gets a slot, so ignored and missing fields are empty strings, and the Preparar
    // functions can index any field.
    RegistroImportado r{l->numero, std::vector<std::string>(static_cast<std::size_t>(d.Campos()))};
    bool vacio = true;
    for (int c = 1; c <= campos; ++c) {
      if (!as.activa[static_cast<std::size_t>(c - 1)]) continue;
      std::string entero = TextoCampo(columnas, as, c);
      std::string t = CortarCaracteres(entero,
                                       static_cast<std::size_t>(d.campos[static_cast<std::size_t>(c - 1)].ancho));
      // A value cut after blanks keeps its text only (a record of blanks is no record).
      t = Recortar(t);
      if (!t.empty()) vacio = false;
      // Sizes are compared in bytes, and both texts are trimmed. "1200.5" at width 5 keeps "1200."
      // (5 against 6 bytes) and is noted; "12   5" at width 3 keeps "12" and is noted too.
      if (t.size() != entero.size()) r.cortados.emplace_back(c, std::move(entero));
      r.campos[static_cast<std::size_t>(c - 1)] = std::move(t);
    }
    // A line is kept only when at least one active field has text.
    if (!vacio) registros.push_back(std::move(r));
  }
  return registros;
}

std::vector<std::vector<std::string>> TablaMuestra(const DefinicionImportacion& d,
                                                   const ArchivoTexto& a,
                                                   const AsignacionColumnas& as) {
  std::vector<std::vector<std::string>> t;
  std::vector<std::string> cabecera;
  for (int c = 1; c <= as.Mostradas(); ++c)
    cabecera.push_back(c <= d.Campos() ? d.campos[static_cast<std::size_t>(c - 1)].encabezado
                                       : std::string("????"));
  t.push_back(std::move(cabecera));
  for (const LineaTexto* l : LineasDeDatos(a, d.opciones)) {
    // Row 0 is the header, so the loop stops after lineasMuestra data rows; with 8, it breaks when
    // t already holds 9 rows.
    if (static_cast<int>(t.size()) > d.lineasMuestra) break;
    std::vector<std::string> columnas = Columnas(l->texto, d.opciones);
    std::vector<std::string> fila;
    // Every shown column is filled, active or not, from the file's text trimmed but not cut to the
    // field's width.
    for (int c = 1; c <= as.Mostradas(); ++c) {
      int col = as.columna[static_cast<std::size_t>(c - 1)];
      fila.push_back(col >= 1 && col <= static_cast<int>(columnas.size())
                         ? " " + Recortar(columnas[static_cast<std::size_t>(col - 1)])
                         : std::string(" "));
    }
    t.push_back(std::move(fila));
  }
  return t;
}

}  // namespace cauzal
