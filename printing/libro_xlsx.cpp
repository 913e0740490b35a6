#include "printing/libro_xlsx.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <initializer_list>

#include "model/archivos.h"

namespace cauzal {

namespace {

// Deflate level 2: zlib's levels 1 to 3 share its fast matcher, and 2 leaves the sheet's
// XML about a tenth smaller than 1 for the same time, measured on a results table of
// 32,767 rows; from 4 on the lazy matcher costs several times more for a few percent.
constexpr int kNivel = 2;

// What a sheet holds: 1,048,576 rows of 16,384 columns (A to XFD).
constexpr int kFilasHoja = 1048576;
constexpr int kColumnasHoja = 16384;
// The longest text of a cell, in UTF-16 units.
constexpr std::size_t kUnidadesCelda = 32767;
// Uncompressed rows kept before they go through deflate.
constexpr std::size_t kTrozo = std::size_t{1} << 16;

constexpr std::string_view kDeclaracion =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view kEspacioHoja = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kEspacioRelaciones =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

void AnexarEntero(std::string& d, std::uint64_t v) {
  char b[24];
  auto r = std::to_chars(b, b + sizeof b, v);
  d.append(b, r.ptr);
}

void AnexarDoble(std::string& d, double v) {
  char b[32];
  auto r = std::to_chars(b, b + sizeof b, v == 0 ? 0.0 : v);  // never "-0"
  d.append(b, r.ptr);
}

std::string LetrasColumna(int c) {
  std::string r;
  for (++c; c > 0; c = (c - 1) / 26) r.insert(r.begin(), static_cast<char>('A' + (c - 1) % 26));
  return r;
}

// One character of strict UTF-8 at the start of `p` (n bytes): its length and code point,
// or 0 for a byte that starts none (overlong forms, surrogates and values past U+10FFFF
// included).
std::size_t DecodificarEstricto(const unsigned char* p, std::size_t n, char32_t& c) {
  const unsigned char b0 = p[0];
  std::size_t largo;
  char32_t minimo;
  if (b0 >= 0xC2 && b0 <= 0xDF) largo = 2, minimo = 0x80, c = b0 & 0x1Fu;
  else if (b0 >= 0xE0 && b0 <= 0xEF) largo = 3, minimo = 0x800, c = b0 & 0x0Fu;
  else if (b0 >= 0xF0 && b0 <= 0xF4) largo = 4, minimo = 0x10000, c = b0 & 0x07u;
  else return 0;
  if (largo > n) return 0;
  for (std::size_t k = 1; k < largo; ++k) {
    if ((p[k] & 0xC0) != 0x80) return 0;
    c = (c << 6) | (p[k] & 0x3Fu);
  }
  if (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return largo;
}

void AnexarU16(std::string& d, std::uint32_t v) {
  d += static_cast<char>(v & 0xFF);
  d += static_cast<char>((v >> 8) & 0xFF);
}
void AnexarU32(std::string& d, std::uint32_t v) {
  AnexarU16(d, v & 0xFFFF);
  AnexarU16(d, v >> 16);
}

// A part of the package compressed: raw deflate data (no zlib header), its CRC-32 and its
// uncompressed size.
struct Desinflado {
  std::string datos;
  std::uint32_t crc = 0;
  std::uint64_t largo = 0;
  bool bien = true;
};

// `texto` through deflate in one go. `modo` Z_FINISH ends the deflate stream; Z_SYNC_FLUSH
// leaves it open at a byte boundary, so that another stream's data may follow it as the
// rest of the same entry.
Desinflado Desinflar(std::string_view texto, int modo) {
  Desinflado r;
  r.crc = static_cast<std::uint32_t>(
      crc32_z(0, reinterpret_cast<const Bytef*>(texto.data()), texto.size()));
  r.largo = texto.size();
  z_stream z{};
  if (deflateInit2(&z, kNivel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    r.bien = false;
    return r;
  }
  r.datos.resize(deflateBound(&z, static_cast<uLong>(texto.size())) + 16);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(texto.data()));
  z.avail_in = static_cast<uInt>(texto.size());
  z.next_out = reinterpret_cast<Bytef*>(r.datos.data());
  z.avail_out = static_cast<uInt>(r.datos.size());
  const int e = deflate(&z, modo);
  r.bien = (modo == Z_FINISH ? e == Z_STREAM_END : e == Z_OK) && z.avail_in == 0 && z.avail_out > 0;
  r.datos.resize(r.datos.size() - z.avail_out);
  deflateEnd(&z);
  return r;
}

// The zip container (PKWARE's application note): for each entry a local header and its
// deflated data, then the central directory and its end record. Sizes and offsets are the
// 32-bit fields of the basic format; a workbook past 4 GiB (that would need the ZIP64
// records) is refused before anything is written.
class Zip {
 public:
  explicit Zip(ArchivoProvisional& archivo) : archivo_(archivo) {}

  void Entrada(std::string_view nombre, std::uint32_t crc, std::uint64_t largo,
               std::initializer_list<std::string_view> trozos) {
    std::uint64_t comprimido = 0;
    for (std::string_view t : trozos) comprimido += t.size();
    const std::uint64_t local = posicion_;
    if (grande_ || largo >= 0xFFFFFFFFu || comprimido >= 0xFFFFFFFFu || local >= 0xFFFFFFFFu) {
      grande_ = true;
      return;
    }
    std::string h;
    Cabecera(h, 0x04034b50, nombre, crc, comprimido, largo, nullptr);
    h += nombre;
    Escribir(h);
    for (std::string_view t : trozos) Escribir(t);

    Cabecera(central_, 0x02014b50, nombre, crc, comprimido, largo, &local);
    central_ += nombre;
    ++entradas_;
  }

  // The central directory and the end record; false when the package outgrew the format.
  bool Terminar() {
    if (grande_ || posicion_ + central_.size() >= 0xFFFFFFFFu) return false;
    std::string fin;
    AnexarU32(fin, 0x06054b50);
    AnexarU16(fin, 0);  // this disk
    AnexarU16(fin, 0);  // disk of the central directory
    AnexarU16(fin, entradas_);
    AnexarU16(fin, entradas_);
    AnexarU32(fin, static_cast<std::uint32_t>(central_.size()));
    AnexarU32(fin, static_cast<std::uint32_t>(posicion_));
    AnexarU16(fin, 0);  // no comment
    Escribir(central_);
    Escribir(fin);
    return true;
  }

 private:
  // The fields shared by the local header and the central directory's; `central` adds the
  // central directory's own (version made by, comment, disk, attributes, the offset `local`
  // of the entry's local header) in their places. No extra fields; the time is the format's first date, 1980-01-01 00:00, so that
  // the same table gives the same bytes.
  void Cabecera(std::string& d, std::uint32_t firma, std::string_view nombre, std::uint32_t crc,
                std::uint64_t comprimido, std::uint64_t largo, const std::uint64_t* local) {
    const bool central = local != nullptr;
    AnexarU32(d, firma);
    if (central) AnexarU16(d, 20);  // made by: 2.0, MS-DOS attributes
    AnexarU16(d, 20);               // needed to extract: 2.0, deflate
    AnexarU16(d, 0);                // flags
    AnexarU16(d, 8);                // deflate
    AnexarU16(d, 0);                // time
    AnexarU16(d, (1 << 5) | 1);     // date: day 1, month 1, year 1980 + 0
    AnexarU32(d, crc);
    AnexarU32(d, static_cast<std::uint32_t>(comprimido));
    AnexarU32(d, static_cast<std::uint32_t>(largo));
    AnexarU16(d, static_cast<std::uint32_t>(nombre.size()));
    AnexarU16(d, 0);  // extra field
    if (central) {
      AnexarU16(d, 0);  // comment
      AnexarU16(d, 0);  // disk
      AnexarU16(d, 0);  // internal attributes
      AnexarU32(d, 0);  // external attributes
      AnexarU32(d, static_cast<std::uint32_t>(*local));
    }
  }

  void Escribir(std::string_view t) {
    archivo_.Escribir(t.data(), t.size());
    posicion_ += t.size();
  }

  ArchivoProvisional& archivo_;
  std::string central_;
  std::uint64_t posicion_ = 0;
  std::uint16_t entradas_ = 0;
  bool grande_ = false;
};

std::string TipoContenido() {
  std::string s(kDeclaracion);
  s += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
       "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
       "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
       "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
       "</Types>";
  return s;
}

std::string RelacionesPaquete() {
  std::string s(kDeclaracion);
  s += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
       "</Relationships>";
  return s;
}

std::string Libro() {
  std::string s(kDeclaracion);
  s += "<workbook xmlns=\"";
  s += kEspacioHoja;
  s += "\" xmlns:r=\"";
  s += kEspacioRelaciones;
  s += "\"><bookViews><workbookView/></bookViews>"
       "<sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
  return s;
}

std::string RelacionesLibro() {
  std::string s(kDeclaracion);
  s += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
       "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
       "</Relationships>";
  return s;
}

// Custom number formats are numbered from 164; the ones below are the built-in formats.
constexpr int kPrimerFormato = 164;

// The style sheet: one font (the width of the columns is counted in its digits), fills
// none / gray125 (the two every workbook has first) / solid grey, borders none and the
// four frames (sides; sides and top; sides and bottom; all four), and one cell format per
// look, after the plain one.
std::string Estilos(const std::vector<EstiloCelda>& aspectos) {
  std::string s(kDeclaracion);
  s += "<styleSheet xmlns=\"";
  s += kEspacioHoja;
  s += "\">";
  std::vector<int> decimales;
  for (const EstiloCelda& e : aspectos)
    if (e.decimales >= 0) decimales.push_back(e.decimales);
  std::sort(decimales.begin(), decimales.end());
  decimales.erase(std::unique(decimales.begin(), decimales.end()), decimales.end());
  if (!decimales.empty()) {
    s += "<numFmts count=\"";
    AnexarEntero(s, decimales.size());
    s += "\">";
    for (int d : decimales) {
      s += "<numFmt numFmtId=\"";
      AnexarEntero(s, static_cast<std::uint64_t>(kPrimerFormato + d));
      s += "\" formatCode=\"0";
      if (d > 0) s += '.', s.append(static_cast<std::size_t>(d), '0');
      s += "\"/>";
    }
    s += "</numFmts>";
  }
  s += "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
       "<fills count=\"3\"><fill><patternFill patternType=\"none\"/></fill>"
       "<fill><patternFill patternType=\"gray125\"/></fill>"
       "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFC0C0C0\"/><bgColor indexed=\"64\"/></patternFill></fill></fills>"
       "<borders count=\"5\"><border><left/><right/><top/><bottom/><diagonal/></border>";
  constexpr std::string_view fina = " style=\"thin\"><color auto=\"1\"/>";
  for (int k = 0; k < 4; ++k) {
    s += "<border><left";
    s += fina;
    s += "</left><right";
    s += fina;
    s += "</right>";
    s += k & 1 ? std::string("<top").append(fina).append("</top>") : std::string("<top/>");
    s += k & 2 ? std::string("<bottom").append(fina).append("</bottom>") : std::string("<bottom/>");
    s += "<diagonal/></border>";
  }
  s += "</borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
       "<cellXfs count=\"";
  AnexarEntero(s, aspectos.size() + 1);
  s += "\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>";
  for (const EstiloCelda& e : aspectos) {
    s += "<xf numFmtId=\"";
    AnexarEntero(s, e.decimales >= 0 ? static_cast<std::uint64_t>(kPrimerFormato + e.decimales) : 0);
    s += "\" fontId=\"0\" fillId=\"";
    s += e.gris ? '2' : '0';
    s += "\" borderId=\"";
    s += static_cast<char>('0' + (e.marco ? 1 + (e.arriba ? 1 : 0) + (e.abajo ? 2 : 0) : 0));
    s += "\" xfId=\"0\"";
    if (e.decimales >= 0) s += " applyNumberFormat=\"1\"";
    if (e.gris) s += " applyFill=\"1\"";
    if (e.marco) s += " applyBorder=\"1\"";
    s += " applyAlignment=\"1\"><alignment horizontal=\"";
    s += e.alineacion == Alineacion::Derecha ? "right" : e.alineacion == Alineacion::Centro ? "center" : "left";
    s += "\"/></xf>";
  }
  s += "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
       "</styleSheet>";
  return s;
}

bool EsBlancoXml(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

void AnexarTextoXml(std::string& d, std::string_view s, std::size_t unidades) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  std::size_t i = 0, usadas = 0;
  while (i < n && usadas < unidades) {
    // Plain characters go over in runs.
    std::size_t j = i;
    for (; j < n && usadas < unidades; ++j, ++usadas) {
      const unsigned char b = p[j];
      if (b >= 0x7F || b < 0x20 || b == '&' || b == '<' || b == '>') break;
    }
    d.append(s.data() + i, j - i);
    i = j;
    if (i == n || usadas == unidades) break;
    const unsigned char b = p[i];
    if (b < 0x80) {
      ++i;
      switch (b) {
        case '&': d += "&amp;"; break;
        case '<': d += "&lt;"; break;
        case '>': d += "&gt;"; break;
        case '\t':
        case '\n': d += static_cast<char>(b); break;
        default: continue;  // a control character (carriage return and DEL included)
      }
      ++usadas;
      continue;
    }
    char32_t c = 0;
    const std::size_t largo = DecodificarEstricto(p + i, n - i, c);
    if (largo == 0) {
      d += "\xEF\xBF\xBD";  // U+FFFD for the byte
      ++i;
      ++usadas;
      continue;
    }
    // C1 controls and the two noncharacters XML forbids are left out.
    if ((c >= 0x80 && c <= 0x9F) || c == 0xFFFE || c == 0xFFFF) {
      i += largo;
      continue;
    }
    const std::size_t cuenta = c >= 0x10000 ? 2 : 1;
    if (usadas + cuenta > unidades) break;
    d.append(s.data() + i, largo);
    i += largo;
    usadas += cuenta;
  }
}

LibroXlsx::LibroXlsx() {
  zIniciado_ = deflateInit2(&z_, kNivel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
  if (!zIniciado_) fallo_ = "no se pudo iniciar la compresión";
  xml_.reserve(kTrozo + 4096);
}

LibroXlsx::~LibroXlsx() {
  if (zIniciado_) deflateEnd(&z_);
}

void LibroXlsx::Fallar(const std::string& motivo) {
  if (fallo_.empty()) fallo_ = motivo;
}

int LibroXlsx::Estilo(const EstiloCelda& pedido) {
  EstiloCelda e = pedido;
  if (!e.marco) e.arriba = e.abajo = false;  // no lines but the frame's
  e.decimales = std::max(-1, e.decimales);
  const std::uint64_t clave = static_cast<std::uint64_t>(e.alineacion) |
                              (e.gris ? 4u : 0u) | (e.marco ? 8u : 0u) | (e.arriba ? 16u : 0u) |
                              (e.abajo ? 32u : 0u) |
                              static_cast<std::uint64_t>(e.decimales + 1) << 6;
  auto [it, nuevo] = estilos_.try_emplace(clave, static_cast<int>(aspectos_.size()) + 1);
  if (nuevo) aspectos_.push_back(e);
  return it->second;
}

void LibroXlsx::Comprimir(int modo) {
  if (!zIniciado_ || !fallo_.empty()) {  // the workbook will not be written
    xml_.clear();
    return;
  }
  crc_ = static_cast<std::uint32_t>(
      crc32_z(crc_, reinterpret_cast<const Bytef*>(xml_.data()), xml_.size()));
  largo_ += xml_.size();
  std::size_t resto = xml_.size();
  z_.next_in = reinterpret_cast<Bytef*>(xml_.data());
  for (;;) {
    // avail_in is 32 bits wide: a longer buffer goes in slices.
    const std::size_t entra = std::min<std::size_t>(resto, UINT_MAX / 2);
    z_.avail_in = static_cast<uInt>(entra);
    resto -= entra;
    const int flujo = resto > 0 ? Z_NO_FLUSH : modo;
    int e;
    do {
      const std::size_t usado = comprimido_.size() - z_.avail_out;
      if (z_.avail_out < 4096) {
        const std::size_t nuevo = std::max<std::size_t>(comprimido_.size() * 2, std::size_t{1} << 20);
        comprimido_.resize(std::min<std::size_t>(nuevo, usado + UINT_MAX / 2));
      }
      z_.next_out = reinterpret_cast<Bytef*>(comprimido_.data() + usado);
      z_.avail_out = static_cast<uInt>(comprimido_.size() - usado);
      e = deflate(&z_, flujo);
      if (e == Z_STREAM_ERROR) {
        Fallar("falló la compresión");
        return;
      }
    } while (flujo == Z_FINISH ? e != Z_STREAM_END : z_.avail_in > 0 || z_.avail_out == 0);
    if (resto == 0) break;
  }
  xml_.clear();
}

void LibroXlsx::Fila() {
  if (filaAbierta_) xml_ += "</row>";
  if (xml_.size() >= kTrozo) Comprimir(Z_NO_FLUSH);
  if (fila_ == kFilasHoja) {
    Fallar("la tabla tiene más filas de las que caben en una hoja");
    filaAbierta_ = false;
    return;
  }
  ++fila_;
  filaLargo_ = static_cast<std::size_t>(std::to_chars(filaTexto_, filaTexto_ + sizeof filaTexto_, fila_).ptr - filaTexto_);
  xml_ += "<row r=\"";
  xml_.append(filaTexto_, filaLargo_);
  xml_ += "\">";
  filaAbierta_ = true;
}

// `<c r="B7" s="3"`, the rest of the cell to follow.
void LibroXlsx::Celda(int columna, int estilo) {
  if (!filaAbierta_) Fila();
  if (columna >= kColumnasHoja) Fallar("la tabla tiene más columnas de las que caben en una hoja");
  columna = std::clamp(columna, 0, kColumnasHoja - 1);
  while (static_cast<int>(letras_.size()) <= columna)
    letras_.push_back(LetrasColumna(static_cast<int>(letras_.size())));
  ultimaColumna_ = std::max(ultimaColumna_, columna);
  xml_ += "<c r=\"";
  xml_ += letras_[static_cast<std::size_t>(columna)];
  xml_.append(filaTexto_, filaLargo_);
  if (estilo > 0) {
    xml_ += "\" s=\"";
    AnexarEntero(xml_, static_cast<std::uint64_t>(estilo));
  }
  xml_ += '"';
}

void LibroXlsx::Numero(int columna, double valor, int estilo) {
  Celda(columna, estilo);
  if (!std::isfinite(valor)) {
    xml_ += " t=\"e\"><v>#NUM!</v></c>";
    return;
  }
  xml_ += "><v>";
  AnexarDoble(xml_, valor);
  xml_ += "</v></c>";
}

void LibroXlsx::Texto(int columna, std::string_view utf8, int estilo) {
  Celda(columna, estilo);
  xml_ += " t=\"inlineStr\"><is><t";
  const std::size_t marca = xml_.size();
  xml_ += '>';
  AnexarTextoXml(xml_, utf8, kUnidadesCelda);
  // Blanks at the ends of a text are its own only when the reader is told to keep them.
  if (xml_.size() > marca + 1 && (EsBlancoXml(xml_[marca + 1]) || EsBlancoXml(xml_.back())))
    xml_.insert(marca, " xml:space=\"preserve\"");
  xml_ += "</t></is></c>";
}

void LibroXlsx::Vacia(int columna, int estilo) {
  Celda(columna, estilo);
  xml_ += "/>";
}

void LibroXlsx::Ancho(int columna, double caracteres) {
  if (columna < 0 || columna >= kColumnasHoja) return;
  if (static_cast<int>(anchos_.size()) <= columna) anchos_.resize(static_cast<std::size_t>(columna) + 1, 0);
  anchos_[static_cast<std::size_t>(columna)] = caracteres;
}

bool LibroXlsx::Guardar(const std::string& ruta, std::string& error) {
  if (filaAbierta_) xml_ += "</row>";
  filaAbierta_ = false;
  xml_ += "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" "
          "header=\"0.3\" footer=\"0.3\"/></worksheet>";
  Comprimir(Z_FINISH);
  comprimido_.resize(z_.total_out);
  if (zIniciado_) deflateEnd(&z_);
  zIniciado_ = false;
  if (!fallo_.empty()) {
    error = fallo_;
    return false;
  }

  // The beginning of the sheet (its extent and column widths are known only now), deflated
  // on its own and left open at a byte boundary: the rows' deflate stream, which never looks
  // back past its own start, follows it as the rest of the same entry.
  std::string cabeza(kDeclaracion);
  cabeza += "<worksheet xmlns=\"";
  cabeza += kEspacioHoja;
  cabeza += "\" xmlns:r=\"";
  cabeza += kEspacioRelaciones;
  cabeza += "\"><dimension ref=\"A1";
  if (fila_ > 0 && ultimaColumna_ >= 0) {
    cabeza += ':';
    cabeza += LetrasColumna(ultimaColumna_);
    AnexarEntero(cabeza, static_cast<std::uint64_t>(fila_));
  }
  cabeza += "\"/><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews>"
            "<sheetFormatPr defaultRowHeight=\"15\"/>";
  bool columnas = false;
  for (std::size_t k = 0; k < anchos_.size(); ++k) {
    if (anchos_[k] <= 0) continue;
    if (!columnas) cabeza += "<cols>";
    columnas = true;
    // Stored with the 5 pixels of padding of a cell, in characters of the default font's
    // 7-pixel digit, cut to 1/256 of a character (ECMA-376, 18.3.1.13).
    const double ancho = std::trunc((std::min(anchos_[k], 255.0) * 7 + 5) / 7 * 256) / 256;
    cabeza += "<col min=\"";
    AnexarEntero(cabeza, k + 1);
    cabeza += "\" max=\"";
    AnexarEntero(cabeza, k + 1);
    cabeza += "\" width=\"";
    AnexarDoble(cabeza, ancho);
    cabeza += "\" customWidth=\"1\"/>";
  }
  if (columnas) cabeza += "</cols>";
  cabeza += "<sheetData>";
  const Desinflado inicio = Desinflar(cabeza, Z_SYNC_FLUSH);
  const std::uint32_t crcHoja = static_cast<std::uint32_t>(
      crc32_combine(inicio.crc, crc_, static_cast<z_off_t>(largo_)));

  const Desinflado partes[] = {Desinflar(TipoContenido(), Z_FINISH),
                               Desinflar(RelacionesPaquete(), Z_FINISH),
                               Desinflar(Libro(), Z_FINISH), Desinflar(RelacionesLibro(), Z_FINISH),
                               Desinflar(Estilos(aspectos_), Z_FINISH)};
  const char* nombres[] = {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml",
                           "xl/_rels/workbook.xml.rels", "xl/styles.xml"};
  bool bien = inicio.bien;
  for (const Desinflado& p : partes) bien = bien && p.bien;
  if (!bien) {
    error = "falló la compresión";
    return false;
  }

  ArchivoProvisional archivo(ruta);
  if (!archivo.Abierto()) {
    error = archivo.Error();
    return false;
  }
  Zip zip(archivo);
  for (std::size_t k = 0; k < std::size(partes); ++k)
    zip.Entrada(nombres[k], partes[k].crc, partes[k].largo, {partes[k].datos});
  zip.Entrada("xl/worksheets/sheet1.xml", crcHoja, inicio.largo + largo_, {inicio.datos, comprimido_});
  if (!zip.Terminar()) {
    archivo.Fallar("el libro pasa de los 4 GiB que admite el formato");
  }
  return archivo.Confirmar(error);
}

}  // namespace cauzal
