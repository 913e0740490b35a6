/*
 * Runs the import of chambers or segments from a delimited text file and keeps the text options
 * between imports. ImportarTexto follows a fixed order: remembered options, the file path, the
 * whole file read, options guessed from it, the caller's form, the records read and prepared, a
 * confirmation when chambers change segments' ends, and last the change run as a command through
 * Historial, followed by its messages. Any step that stops returns Cancelado or Error before the
 * command runs. The options file holds one [Camaras] and one [Tramos] section per program variant,
 * written and read back with the same value names.
 */
#include "import/comando_importar.h"

#include <filesystem>

#include "import/adivinar_opciones.h"
#include "import/importar_tablas.h"
#include "model/archivos.h"
#include "model/avisos.h"
#include "model/texto.h"

namespace cauzal {

namespace {

bool ExisteCarpeta(const std::string& ruta) {
  std::string carpeta = CarpetaDe(ruta);
  if (carpeta.empty()) return true;  // a bare name lies in the current folder
  std::error_code ec;
  // ec keeps an unreadable path from throwing; it then counts as a missing folder.
  return std::filesystem::is_directory(carpeta, ec);
}

}  // namespace

Resultado ImportarTexto(Sesion& s, Historial& h, const PedidoImportacion& pedido) {
  Proyecto& p = s.proyecto;
  const bool camaras = pedido.tabla == TablaImportada::Camaras;
  const std::string titulo = camaras ? "Importar Cámaras" : "Importar Tramos";
  DefinicionImportacion d = Definicion(pedido.tabla, s.variante);
  // The remembered options replace the definition's own only when the request asks for them.
  if (pedido.recordar) d.opciones = LeerOpcionesImportacion(s.carpetas, s.variante, pedido.tabla);

  std::string ruta = pedido.archivo;
  if (ruta.empty()) {
    // The dialog leaves the chosen path in s.ArchivoExportacion, which is read back just below.
    if (!DialogoArchivo(s, ModoDialogo::ImportarTexto)) return Resultado::Cancelado;
    ruta = s.ArchivoExportacion;
  }
  if (!ExisteCarpeta(ruta)) {
    Avisar(s, "La carpeta indicada no existe", Icono::Informacion);
    return Resultado::Cancelado;
  }
  // Kept as given: on this system another spelling is another file.
  s.ArchivoExportacion = ruta;
  std::string error;
  std::optional<std::string> bytes = LeerArchivoCompleto(ruta, error);
  if (!bytes) {
    Avisar(s, "No se pudo leer el archivo " + ruta + ": " + error, Icono::Exclamacion, titulo);
    return Resultado::Error;
  }

  // Guessing comes after the remembered options so what the file shows wins, and before the form
  // so the user sees the guesses; what the file does not show keeps the earlier value.
  if (pedido.adivinar) d.opciones = ConAdivinadas(d.opciones, AdivinarOpciones(*bytes));
  AsignacionColumnas as;
  // A request without a form counts as a cancel; the form may change d's options and fills as, the
  // column matching LeerRegistros uses.
  if (!pedido.formulario || !pedido.formulario(*bytes, d, as)) return Resultado::Cancelado;
  // Saved as soon as the form is accepted, so the options are kept even when the import fails
  // further on.
  if (pedido.recordar) GrabarOpcionesImportacion(s.carpetas, s.variante, d.opciones, d.opciones, error);

  std::vector<RegistroImportado> registros;
  ImportacionPreparada preparada;
  {
    // The wait lasts only for reading and preparing; its scope closes before any message or
    // question is shown.
    Espera espera(*s.ui);
    ArchivoTexto archivo = LeerArchivoTexto(*bytes, d.opciones);
    registros = LeerRegistros(d, archivo, as);
    // No records means nothing to import, and it ends quietly as a cancel.
    if (registros.empty()) return Resultado::Cancelado;
    preparada = camaras ? PrepararCamaras(p, d, registros) : PrepararTramos(p, d, registros);
  }
  if (!preparada.error.empty()) {
    // A line read with the wrong separator fails on a field that holds the whole line.
    if (const std::string causa = CausaProbable(*bytes, d.opciones); !causa.empty())
      preparada.error = causa + "\n\n" + preparada.error;
    Avisar(s, preparada.error, Icono::Exclamacion, titulo);
    return Resultado::Error;
  }
  if (camaras && preparada.tramosAfectados > 0) {
    Mensaje m;
    m.titulo = titulo;
    m.icono = Icono::Pregunta;
    m.botones = Botones::SiNo;
    m.porDefecto = Respuesta::Si;
    // Each affected segment either joins the imported chamber of its numbering or loses its
    // chamber: with 5 affected and 2 without a chamber, 3 are reported as joined.
    const int unidos = preparada.tramosAfectados - preparada.tramosSinCamara;
    m.texto = "Las cámaras importadas reemplazarán a todas las del proyecto, y " +
              std::to_string(preparada.tramosAfectados) + " tramos cambiarán de cámara:\n";
    if (unidos > 0)
      m.texto += std::to_string(unidos) + " se unirán a la cámara importada de la misma numeración\n";
    if (preparada.tramosSinCamara > 0)
      m.texto += std::to_string(preparada.tramosSinCamara) +
                 " quedarán sin cámara porque su numeración no está en el archivo\n";
    m.texto += "\nDesea importar las cámaras?";
    if (s.ui->Mostrar(m) != Respuesta::Si) return Resultado::Cancelado;
  }

  // Both are taken before preparada is moved into the command.
  const int n = preparada.registros;
  const std::string lecturas = TextoLecturasDistintas(preparada, d.opciones.comaDecimal);
  // Refused (with its message) only past the rows a project file holds.
  if (!h.Ejecutar(ComandoImportacion(p, pedido.tabla, std::move(preparada)))) return Resultado::Error;
  // Reached only when the command ran: the calculation state and the chosen element are cleared
  // once the tables have changed.
  p.Calculo = EstadoDeCalculo{};
  p.ElementoElegido = 0;
  Avisar(s, "Se importaron exitosamente " + std::to_string(n) + (camaras ? " Cámaras" : " Tramos"),
         Icono::Informacion);
  // After the import, not instead of it: the values read stand, the user checks them.
  if (!lecturas.empty()) Avisar(s, lecturas, Icono::Exclamacion, titulo);
  return Resultado::Completado;
}

// --- Options kept between imports ---------------------------------------------------------

const char* NombreArchivoOpcionesImportacion(Variante v) {
  // Any variant other than Pluvial shares the cloacal file.
  return v == Variante::Pluvial ? "IMPORTAR_TORMEN.INI" : "IMPORTAR_CLOACAL.INI";
}

namespace {

// These are the names LeerOpcionesImportacion accepts; Tabulacion, the fallthrough, is written
// "tab".
const char* NombreSeparador(Separador s) {
  switch (s) {
    case Separador::Coma: return "coma";
    case Separador::PuntoYComa: return "punto-y-coma";
    case Separador::Tabulacion: break;
  }
  return "tab";
}

// UTF-16 is written as "automatica", so reading it back lets the file's mark decide again.
const char* NombreCodificacion(Codificacion c) {
  switch (c) {
    case Codificacion::Windows1252: return "windows-1252";
    case Codificacion::Utf8: return "utf-8";
    case Codificacion::Automatica:
    case Codificacion::Utf16LE:  // found by the file's mark, never an option
    case Codificacion::Utf16BE: break;
  }
  return "automatica";
}

// A header line, then one Clave=valor line per option with no blanks around "=", because the
// reader compares keys and values exactly.
std::string Seccion(const char* nombre, const OpcionesTexto& o) {
  std::string t = std::string("[") + nombre + "]\n";
  t += std::string("Separador=") + NombreSeparador(o.separador) + "\n";
  t += std::string("ComaDecimal=") + (o.comaDecimal ? "1" : "0") + "\n";
  t += std::string("Codificacion=") + NombreCodificacion(o.codificacion) + "\n";
  t += std::string("Encabezado=") + (o.encabezado ? "1" : "0") + "\n";
  t += std::string("Comillas=") + (o.comillas ? "1" : "0") + "\n";
  return t;
}

}  // namespace

std::string EscribirOpcionesImportacion(const OpcionesTexto& camaras, const OpcionesTexto& tramos) {
  // Both sections go into one file, with CR LF line ends.
  return ConFinesDeLineaCrLf(Seccion("Camaras", camaras) + Seccion("Tramos", tramos));
}

void LeerOpcionesImportacion(const std::string& bytes, OpcionesTexto& camaras, OpcionesTexto& tramos) {
  OpcionesTexto* o = nullptr;
  std::size_t inicio = 0;
  // "<=" reads a last line that has no newline; a trailing newline adds one empty line, which
  // matches nothing.
  while (inicio <= bytes.size()) {
    std::size_t fin = bytes.find('\n', inicio);
    if (fin == std::string::npos) fin = bytes.size();
    std::string linea = Recortar(bytes.substr(inicio, fin - inicio));
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    inicio = fin + 1;
    // Lines before the first section header are skipped; a header line has no "=" and goes no
    // further.
    if (linea == "[Camaras]") o = &camaras;
    else if (linea == "[Tramos]") o = &tramos;
    if (!o) continue;
    std::size_t igual = linea.find('=');
    if (igual == std::string::npos) continue;
    // Key and value are compared as they stand: "Separador = coma" matches no key, and an unknown
    // value leaves the option as it was.
    std::string clave = linea.substr(0, igual), valor = linea.substr(igual + 1);
    if (clave == "Separador") {
      if (valor == "coma") o->separador = Separador::Coma;
      else if (valor == "punto-y-coma") o->separador = Separador::PuntoYComa;
      else if (valor == "tab") o->separador = Separador::Tabulacion;
    } else if (clave == "Codificacion") {
      if (valor == "windows-1252") o->codificacion = Codificacion::Windows1252;
      else if (valor == "utf-8") o->codificacion = Codificacion::Utf8;
      else if (valor == "automatica") o->codificacion = Codificacion::Automatica;
    } else if (clave == "ComaDecimal") {
      // Any value but "1" reads as false.
      o->comaDecimal = valor == "1";
    } else if (clave == "Encabezado") {
      o->encabezado = valor == "1";
    } else if (clave == "Comillas") {
      o->comillas = valor == "1";
    }
  }
}

OpcionesTexto LeerOpcionesImportacion(const Carpetas& c, Variante v, TablaImportada t) {
  OpcionesTexto camaras, tramos;
  // Without the file, or when it cannot be read, both sections stay at the default options.
  std::string ruta = c.Buscar(NombreArchivoOpcionesImportacion(v));
  std::string error;
  if (!ruta.empty())
    if (auto bytes = LeerArchivoCompleto(ruta, error)) LeerOpcionesImportacion(*bytes, camaras, tramos);
  return t == TablaImportada::Camaras ? camaras : tramos;
}

bool GrabarOpcionesImportacion(const Carpetas& c, Variante v, const OpcionesTexto& camaras,
                               const OpcionesTexto& tramos, std::string& error) {
  std::string carpeta = c.Escritura();
  // No writable folder is a failure, with error left as it was.
  if (carpeta.empty()) return false;
  return EscribirArchivoAtomico(carpeta + NombreArchivoOpcionesImportacion(v),
                                EscribirOpcionesImportacion(camaras, tramos), error);
}

bool GrabarOpcionesImportacion(const Carpetas& c, Variante v, TablaImportada t,
                               const OpcionesTexto& o, std::string& error) {
  // Both sections are read first and one is replaced, so saving one table's options keeps the
  // other's.
  OpcionesTexto camaras = LeerOpcionesImportacion(c, v, TablaImportada::Camaras);
  OpcionesTexto tramos = LeerOpcionesImportacion(c, v, TablaImportada::Tramos);
  (t == TablaImportada::Camaras ? camaras : tramos) = o;
  return GrabarOpcionesImportacion(c, v, camaras, tramos, error);
}

}  // namespace cauzal
