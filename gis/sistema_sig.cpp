/*
 * Looks up EPSG codes through GDAL's spatial-reference API and keeps the GIS exchange settings in
 * a per-program text file. ErrorEpsg and NombreEpsg each build a reference with Referencia and
 * destroy it before returning, so no handle outlives a call. Settings go out through
 * TextoAjustesSig as Windows-1252 with CR LF, and LeerTextoAjustesSig undoes both on the way back.
 * LeerAjustesSig and GrabarAjustesSig only add the path and the file access around that pair.
 */
#include "gis/sistema_sig.h"

#include <charconv>
#include <filesystem>
#include <ogr_srs_api.h>

#include "gis/gdal_comun.h"
#include "model/archivos.h"
#include "model/texto.h"

namespace cauzal {
namespace {

// Gives the shortest text that reads back to the same double (0.5 gives "0.5"), so a tolerance
// survives a save and a load unchanged; 32 chars hold any double's shortest form.
std::string Numero(double v) {
  char texto[32];
  auto r = std::to_chars(texto, texto + sizeof texto, v);
  return std::string(texto, r.ptr);
}

template <typename T>
bool Leer(const std::string& texto, T& destino) {
  T v{};
  auto r = std::from_chars(texto.data(), texto.data() + texto.size(), v);
  if (r.ec != std::errc() || r.ptr != texto.data() + texto.size()) return false;
  destino = v;
  return true;
}

// A spatial reference of PROJ's database, or null. Traditional axis order: x east, y north.
OGRSpatialReferenceH Referencia(int codigo) {
  // Codes 0 and below are refused before PROJ is asked, so the unset epsg 0 counts as unknown.
  if (codigo <= 0) return nullptr;
  OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
  if (OSRImportFromEPSG(srs, codigo) != OGRERR_NONE) {
    OSRDestroySpatialReference(srs);
    return nullptr;
  }
  return srs;
}

}  // namespace

std::string ErrorEpsg(int codigo) {
  SilencioGdal silencio;
  OGRSpatialReferenceH srs = Referencia(codigo);
  if (!srs) return "EPSG " + std::to_string(codigo) + " no es un sistema de coordenadas conocido";
  OSRDestroySpatialReference(srs);
  return {};
}

std::string NombreEpsg(int codigo) {
  SilencioGdal silencio;
  OGRSpatialReferenceH srs = Referencia(codigo);
  if (!srs) return {};
  const char* nombre = OSRGetName(srs);
  std::string r = nombre ? nombre : "";
  OSRDestroySpatialReference(srs);
  return r;
}

std::string ArchivoAjustesSig(const Carpetas& c, Variante v) {
  // c.usuario is joined with no separator, so it must already end in one; any variant other than
  // Pluvial gets the "cloacal" name.
  if (c.usuario.empty()) return {};
  return c.usuario + (v == Variante::Pluvial ? "tormen" : "cloacal") + "-sig.conf";
}

std::string TextoAjustesSig(const AjustesSig& a) {
  std::string t = "epsg = " + std::to_string(a.epsg) + "\n";
  t += "tolerancia = " + Numero(a.tolerancia) + "\n";
  t += std::string("crear_camaras = ") + (a.crearCamaras ? "1" : "0") + "\n";
  t += std::string("sentido_por_cotas = ") + (a.sentidoPorCotas ? "1" : "0") + "\n";
  // a.campos is an ordered map, so keys come out sorted and the same settings always give the same
  // text.
  for (const auto& [clave, campo] : a.campos) t += "campo." + clave + " = " + campo + "\n";
  return ConFinesDeLineaCrLf(Utf8ACp1252(t));
}

AjustesSig LeerTextoAjustesSig(const std::string& bytes) {
  AjustesSig a;
  const std::string texto = Cp1252AUtf8(bytes);
  for (std::size_t inicio = 0; inicio < texto.size();) {
    std::size_t fin = texto.find('\n', inicio);
    if (fin == std::string::npos) fin = texto.size();
    std::string linea = texto.substr(inicio, fin - inicio);
    // The file is written with CR LF; the CR is dropped here, before the key and value are
    // trimmed.
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    inicio = fin + 1;
    const std::size_t igual = linea.find('=');
    if (igual == std::string::npos) continue;
    const std::string clave = Recortar(linea.substr(0, igual)), valor = Recortar(linea.substr(igual + 1));
    int entero = 0;
    double real = 0;
    // An unreadable or out-of-range value keeps the default (tolerancia must lie in 0 to 1e6), and
    // a key repeated later in the file overrides the earlier one.
    if (clave == "epsg" && Leer(valor, entero) && entero >= 0) a.epsg = entero;
    else if (clave == "tolerancia" && Leer(valor, real) && real >= 0 && real <= 1e6) a.tolerancia = real;
    else if (clave == "crear_camaras") a.crearCamaras = valor != "0";
    else if (clave == "sentido_por_cotas") a.sentidoPorCotas = valor == "1";
    else if (EmpiezaCon(clave, "campo.") && !valor.empty()) a.campos[clave.substr(6)] = valor;
  }
  return a;
}

AjustesSig LeerAjustesSig(const Carpetas& c, Variante v) {
  const std::string ruta = ArchivoAjustesSig(c, v);
  std::string error;
  // A missing or unreadable file, like an empty path, gives the defaults; the read error is
  // dropped.
  std::optional<std::string> bytes = ruta.empty() ? std::nullopt : LeerArchivoCompleto(ruta, error);
  return bytes ? LeerTextoAjustesSig(*bytes) : AjustesSig{};
}

bool GrabarAjustesSig(const Carpetas& c, Variante v, const AjustesSig& a, std::string& error) {
  const std::string ruta = ArchivoAjustesSig(c, v);
  // With no config folder there is nothing to keep, and that is not a failure.
  if (ruta.empty()) return true;
  std::error_code ec;
  // A failure to create the folder stays in ec unchecked; the result returned is the write's.
  std::filesystem::create_directories(c.usuario, ec);
  return EscribirArchivoAtomico(ruta, TextoAjustesSig(a), error);
}

}  // namespace cauzal
