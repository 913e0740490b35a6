#include "model/comandos_archivo.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "model/archivos.h"
#include "model/avisos.h"
#include "model/formato_proyecto.h"
#include "model/numeros.h"
#include "model/registros.h"
#include "model/texto.h"

namespace cauzal {

namespace fs = std::filesystem;

namespace {

const char* kNombrePrograma = "Cauzal";

Respuesta Preguntar(Sesion& s, const std::string& texto, const std::string& titulo,
                    Botones botones = Botones::SiNo, Respuesta porDefecto = Respuesta::Si) {
  Mensaje m;
  m.texto = texto;
  m.titulo = titulo;
  m.icono = Icono::Pregunta;
  m.botones = botones;
  m.porDefecto = porDefecto;
  return s.ui->Mostrar(m);
}

bool MismaCarpeta(const std::string& a, const std::string& b) {
  std::error_code ec1, ec2;
  fs::path pa = fs::weakly_canonical(a.empty() ? "." : a, ec1);
  fs::path pb = fs::weakly_canonical(b.empty() ? "." : b, ec2);
  if (ec1 || ec2) return a == b;
  return pa == pb;
}

// A file named `nombre` in `carpeta`: the exact name, else one that differs only in letter
// case (projects copied from Windows keep the image name in capitals). Empty when none.
std::string BuscarEnCarpeta(const std::string& carpeta, const std::string& nombre) {
  std::string exacto = carpeta + nombre;
  if (ExisteArchivo(exacto)) return exacto;
  std::error_code ec;
  std::string buscado = Mayusculas(nombre);
  for (const auto& e : fs::directory_iterator(carpeta.empty() ? "." : carpeta, ec)) {
    std::string n = e.path().filename().string();
    if (Mayusculas(n) == buscado && e.is_regular_file(ec)) return carpeta + n;
  }
  return {};
}

// The first bytes of a file, fewer when it is shorter; nothing when it cannot be opened.
std::optional<std::string> LeerInicio(const std::string& ruta, std::size_t cantidad) {
  std::ifstream f(ruta, std::ios::binary);
  if (!f) return std::nullopt;
  std::string bytes(cantidad, '\0');
  f.read(bytes.data(), static_cast<std::streamsize>(cantidad));
  bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(f.gcount(), 0)));
  return bytes;
}

// Whether a file written at `destino` (in the project's folder) would replace the project
// file `proyecto`: the same name in any letter case, as the program treats extensions (and
// as a folder shared with Windows stores names), or the same file under another name.
bool EsElProyecto(const std::string& destino, const std::string& proyecto) {
  if (Mayusculas(NombreDe(destino)) == Mayusculas(NombreDe(proyecto))) return true;
  std::error_code ec1, ec2;
  fs::path a = fs::weakly_canonical(destino, ec1), b = fs::weakly_canonical(proyecto, ec2);
  return !ec1 && !ec2 && a == b;
}

// The warning of a background image left where it is, in the style of the other messages
// of the save.
std::string AvisoImagenNoCopiada(const std::string& ruta, const std::string& motivo) {
  return std::string("La imagen de Fondo ") + "\n" + "[" + ruta + "]" + "\n" + motivo + "\n" +
         "El proyecto se ha grabado haciendo referencia al archivo" + "\n" +
         "original; verifique la imagen en los Datos Generales" + "\n" + "del Proyecto." + "\n";
}

// Step 4 of the save, planned only: what ImagenFondo becomes and which copy puts the image
// beside the project (always referred to by name there). Nothing changes until the project
// file is written, so a failed save leaves the project and the folders as they were.
struct PlanImagen {
  std::string valor;   // the new ImagenFondo
  bool hallada = true; // false: the warning after the save is due
  std::string origen, destino;  // the copy to make, when origen is not empty
  std::string bytes;   // the image as read and checked, which is what the copy writes
  std::string aviso;   // why the image was not copied, shown after the save
};

// The image is copied only when it reads as a picture, never onto the project file, and
// onto another existing file only when it holds the same bytes or the user agrees; else the
// project keeps referring to the original file.
PlanImagen PlanearImagenFondo(Sesion& s, const std::string& anterior, bool como) {
  PlanImagen plan;
  std::string carpeta = CarpetaDe(s.proyecto.ArchivoProyecto);
  std::string ruta = RutaNativa(s.proyecto.Generales.ImagenFondo);
  if (CarpetaDe(ruta).empty()) {
    std::string origen = como ? CarpetaDe(anterior) : carpeta;
    std::string hallado = BuscarEnCarpeta(origen, ruta);
    ruta = hallado.empty() ? origen + ruta : hallado;
  }
  plan.valor = ruta;
  if (!ExisteArchivo(ruta)) {
    plan.hallada = false;
    return plan;
  }
  if (MismaCarpeta(CarpetaDe(ruta), carpeta)) {
    plan.valor = NombreDe(ruta);
    return plan;
  }
  const std::string destino = carpeta + Mayusculas(NombreDe(ruta));
  const std::string noImagen = AvisoImagenNoCopiada(
      ruta, std::string("no es un archivo de imagen (BMP, JPEG, PNG, GIF, WMF o EMF)") + "\n" +
                "y no se ha copiado a la carpeta del proyecto.");
  // The first bytes spare reading a large file that is no picture; the whole file, checked
  // again, is what gets written.
  if (std::optional<std::string> inicio = LeerInicio(ruta, 64); inicio && !EsImagen(*inicio)) {
    plan.aviso = noImagen;
    return plan;
  }
  if (EsElProyecto(destino, s.RutaProyecto())) {
    plan.aviso = AvisoImagenNoCopiada(
        ruta, std::string("tiene el mismo nombre que el archivo del proyecto") + "\n" +
                  "y no se ha copiado a la carpeta del proyecto.");
    return plan;
  }
  std::string error;
  std::optional<std::string> bytes = LeerArchivoCompleto(ruta, error);
  if (!bytes) {
    plan.aviso = AvisoImagenNoCopiada(
        ruta, "no se pudo leer y no se ha copiado a la carpeta del proyecto:\n" + error);
    return plan;
  }
  if (!EsImagen(*bytes)) {
    plan.aviso = noImagen;
    return plan;
  }
  std::error_code ec;
  if (fs::exists(fs::symlink_status(destino, ec))) {
    std::optional<std::string> existente;
    if (ExisteArchivo(destino)) existente = LeerArchivoCompleto(destino, error);
    if (existente && *existente == *bytes) {
      plan.valor = NombreDe(destino);  // already there: nothing to copy
      return plan;
    }
    if (Preguntar(s,
                  std::string("El archivo ") + "\n" + "[" + destino + "]" + "\n" +
                      "ya existe en la carpeta del proyecto y es distinto de la" + "\n" +
                      "imagen de Fondo " + "\n" + "[" + ruta + "]" + "\n" +
                      "Desea reemplazarlo por la imagen?" + "\n" +
                      "Si responde No, el proyecto hará referencia a la imagen" + "\n" +
                      "en su ubicación actual.",
                  "Grabar Proyecto", Botones::SiNo, Respuesta::No) != Respuesta::Si)
      return plan;
  }
  plan.origen = ruta;
  plan.destino = destino;
  plan.bytes = std::move(*bytes);
  plan.valor = NombreDe(destino);
  return plan;
}

}  // namespace

bool EsImagen(std::string_view b) {
  auto empieza = [&](std::string_view firma) { return b.substr(0, firma.size()) == firma; };
  auto entero32 = [&](std::size_t i) {  // little-endian
    std::uint32_t v = 0;
    for (std::size_t k = 4; k-- > 0;) v = (v << 8) | static_cast<unsigned char>(b[i + k]);
    return v;
  };
  if (empieza("\x89PNG\r\n\x1a\n") || empieza("\xFF\xD8\xFF") || empieza("GIF87a") ||
      empieza("GIF89a"))
    return true;
  // "BM" alone starts many a text; the size of the header that follows tells a bitmap.
  if (empieza("BM") && b.size() >= 18) {
    const std::uint32_t cabecera = entero32(14);
    for (std::uint32_t n : {12u, 16u, 40u, 52u, 56u, 64u, 108u, 124u})
      if (cabecera == n) return true;
    return false;
  }
  // Windows metafile: the placeable key, or the plain header (in memory or on disk, 9 words
  // long, version 1 or 3); enhanced metafile: record type 1 and " EMF" at byte 40.
  if (empieza("\xD7\xCD\xC6\x9A")) return true;
  if (b.size() >= 6 && (b[0] == 1 || b[0] == 2) && b[1] == 0 && b[2] == 9 && b[3] == 0 &&
      b[4] == 0 && (b[5] == 1 || b[5] == 3))
    return true;
  return b.size() >= 44 && entero32(0) == 1 && b.substr(40, 4) == " EMF";
}

std::string UbicarImagenFondo(const std::string& imagen, const std::string& archivo) {
  if (imagen.empty()) return {};
  std::string ruta = RutaNativa(imagen);
  if (CarpetaDe(ruta).empty()) return BuscarEnCarpeta(CarpetaDe(archivo), ruta);
  return ExisteArchivo(ruta) ? ruta : std::string();
}

bool GrabarCambiosPendientes(Sesion& s) {
  const Proyecto& p = s.proyecto;
  if (!p.ProyectoModificado || !HayProyecto(p)) return true;
  Respuesta r = Preguntar(s, "Se han realizado cambios, desea grabar el proyecto?", "",
                          Botones::SiNoCancelar);
  if (r == Respuesta::Cancelar) return false;
  // A save that did not complete keeps the changed project open, so nothing is lost.
  return r != Respuesta::Si || GrabarProyecto(s, false) == Resultado::Completado;
}

void NuevoProyecto(Sesion& s) {
  NuevoProyecto(s.proyecto, s.DiametrosComerciales, s.DiametrosEnMilimetros);
}

Proyecto ProyectoVacioComoElActual(const Sesion& s) {
  const Proyecto& actual = s.proyecto;
  Proyecto nuevo(s.variante);
  nuevo.IgnorarRestricciones = actual.IgnorarRestricciones;
  nuevo.DiametrosMinimos = actual.DiametrosMinimos;
  nuevo.Verificando = actual.Verificando;
  NuevoProyecto(nuevo, s.DiametrosComerciales, s.DiametrosEnMilimetros);
  return nuevo;
}

Resultado GrabarProyecto(Sesion& s, bool como) {
  Proyecto& p = s.proyecto;
  const FormatoProyecto& formato = FormatoDe(s);
  std::string anterior = p.ArchivoProyecto;
  std::string extensionAnterior = s.ExtensionProyecto;
  auto restaurar = [&] {
    p.ArchivoProyecto = anterior;
    s.ExtensionProyecto = extensionAnterior;
  };
  bool conDialogo = como || p.ArchivoProyecto.empty();
  if (conDialogo && !DialogoArchivo(s, ModoDialogo::GrabarProyecto)) {
    restaurar();
    return Resultado::Cancelado;
  }
  std::string ruta = s.RutaProyecto();
  if (ExisteArchivo(ruta)) {
    if (conDialogo) {
      // Also asked on the first save of a new project: the chosen file is someone else's.
      if (Preguntar(s, "El archivo ya existe, desea reemplazarlo?", "Reemplazar Archivo") !=
          Respuesta::Si) {
        restaurar();
        return Resultado::Cancelado;
      }
    } else if (p.VersionArchivo != formato.VersionActual()) {
      if (Preguntar(s,
                    std::string("Este proyecto fué creado con una versión anterior ") + "\n" +
                        "del programa y será convertido a la versión actual." + "\n" +
                        "Desea grabar el proyecto en este momento?" + "\n",
                    "Grabar Proyecto") != Respuesta::Si)
        return Resultado::Cancelado;
    }
  }
  const std::string imagenAnterior = p.Generales.ImagenFondo;
  PlanImagen imagen;
  if (!imagenAnterior.empty()) imagen = PlanearImagenFondo(s, anterior, como);
  const bool imagenHallada = imagen.hallada;

  std::string error;
  bool escrito;
  {
    Espera espera(*s.ui);
    if (!imagenAnterior.empty()) p.Generales.ImagenFondo = imagen.valor;
    escrito = EscribirArchivoAtomico(ruta, formato.escribir(p), error);
    std::string errorImagen;
    if (escrito && !imagen.origen.empty() &&
        !EscribirArchivoAtomico(imagen.destino, imagen.bytes, errorImagen)) {
      // The project keeps pointing at the original image; nothing is lost.
      p.Generales.ImagenFondo = imagen.origen;
      imagen.aviso = AvisoImagenNoCopiada(
          imagen.origen, "no se pudo copiar a la carpeta del proyecto:\n" + errorImagen);
      escrito = EscribirArchivoAtomico(ruta, formato.escribir(p), error);
    }
  }
  if (!escrito) {
    p.Generales.ImagenFondo = imagenAnterior;
    restaurar();
    Avisar(s, "No se pudo grabar el archivo " + ruta + "\n" + error + "\n\n" +
                  "El archivo anterior no se ha modificado.",
           Icono::Critico, "Grabar Proyecto");
    return Resultado::Error;
  }
  if (s.AlCompletarArchivo) s.AlCompletarArchivo(p.ArchivoProyecto);
  p.ProyectoModificado = false;
  if (!imagenHallada) {
    Avisar(s,
           std::string("La imagen de Fondo ") + "\n" + "[" + p.Generales.ImagenFondo + "]" +
               "\n" + "no se encontró. El proyecto se ha grabado de todas" + "\n" +
               "formas pero debe verificar y corregir la ubicación" + "\n" +
               "de la imagen en los Datos Generales del Proyecto." + "\n" + "\n",
           Icono::Ninguno, "Grabar Proyecto");
  }
  if (!imagen.aviso.empty()) Avisar(s, imagen.aviso, Icono::Exclamacion, "Grabar Proyecto");
  return Resultado::Completado;
}

std::string ResumenProyecto(const Proyecto& p, char separadorDecimal) {
  const DatosGenerales& g = p.Generales;
  std::string resumen = "Título:  " + g.Titulo + "\n" + "Subtítulo:  " + g.Subtitulo + "\n" +
                        "Cámaras:  " + std::to_string(p.NumCamaras()) + "\n" +
                        "Tramos: " + std::to_string(p.NumTramos()) + "\n";
  if (p.variante == Variante::Sanitario) {
    resumen += "Consumo Medio por Habitante:    " +
               TextoRegional(g.ConsumoPorHabitante, separadorDecimal) + " [L/hab.día]" + "\n" +
               "Densidad de Población:  " + TextoRegional(g.DensidadPoblacion, separadorDecimal) +
               " [hab/Ha]" + "\n";
  }
  return resumen + "\n" + "Revisión: " + p.VersionArchivo + "\n";
}

Resultado AbrirProyecto(Sesion& s, const std::string& ruta) {
  Proyecto& actual = s.proyecto;
  if (!GrabarCambiosPendientes(s)) return Resultado::Cancelado;
  std::string anterior = actual.ArchivoProyecto;
  std::string extensionAnterior = s.ExtensionProyecto;
  auto restaurar = [&] {
    actual.ArchivoProyecto = anterior;
    s.ExtensionProyecto = extensionAnterior;
  };
  // A path given relative to the current folder names the project from anywhere.
  std::string dado = RutaAbsoluta(Recortar(ruta));
  if (!dado.empty()) {
    std::string ext = ExtensionDe(dado);
    if (!ext.empty() && Mayusculas(ext) == s.Extension()) {
      actual.ArchivoProyecto = SinExtension(dado);
      s.ExtensionProyecto = ext;
    } else if (!ext.empty() && ExisteArchivo(dado) && !ExisteArchivo(ConExtension(dado, s.Extension()))) {
      // A file named with another extension (the other program's project, a copy renamed
      // ".bak") is read as named, so a refusal names the file the user gave.
      actual.ArchivoProyecto = SinExtension(dado);
      s.ExtensionProyecto = ext;
    } else {
      actual.ArchivoProyecto = dado;
      s.ExtensionProyecto.clear();
    }
  } else if (!DialogoArchivo(s, ModoDialogo::AbrirProyecto)) {
    restaurar();
    return Resultado::Cancelado;
  }

  std::string archivo = s.RutaProyecto();
  std::string error;
  std::optional<std::string> bytes;
  {
    Espera espera(*s.ui);
    bytes = LeerArchivoCompleto(archivo, error);
  }
  if (!bytes) {
    restaurar();
    Avisar(s, "No se pudo leer el archivo " + archivo + "\n" + error, Icono::Exclamacion,
           "Abrir Proyecto");
    return Resultado::Error;
  }
  LectorRegistros lector(std::move(*bytes));
  std::string version = lector.FinArchivo() ? std::string() : lector.Linea();
  const FormatoProyecto& formato = FormatoDe(s);
  auto conocida = std::find(formato.versiones.begin(), formato.versiones.end(), version);
  if (conocida == formato.versiones.end()) {
    s.ui->Pitido();
    Avisar(s, "El archivo " + actual.ArchivoProyecto + " no contiene datos de " + kNombrePrograma,
           Icono::Exclamacion);
    restaurar();
    return Resultado::Error;
  }

  Proyecto nuevo = ProyectoVacioComoElActual(s);
  nuevo.ArchivoProyecto = actual.ArchivoProyecto;
  nuevo.RadioCamaras = 0;
  nuevo.VersionArchivo = version;
  bool convertido = version != formato.VersionActual();
  try {
    if (!formato.leer(version, lector, nuevo)) {
      restaurar();
      Avisar(s, "El archivo " + archivo + " es de la versión \"" + version + "\"," + "\n" +
                    "que esta versión del programa todavía no puede leer.",
             Icono::Exclamacion, "Abrir Proyecto");
      return Resultado::Error;
    }
  } catch (const ErrorLectura& e) {
    restaurar();
    Avisar(s, "No se pudo leer el archivo " + archivo + "\n" + e.what() + "\n\n" +
                  "El proyecto abierto no se ha modificado.",
           Icono::Exclamacion, "Abrir Proyecto");
    return Resultado::Error;
  }
  // Never-saved view data get their defaults from the plan extents.
  if (nuevo.RadioCamaras == 0) nuevo.RadioCamaras = (nuevo.PlanoXmax - nuevo.PlanoXmin) / 100;
  RecalcularMaxNumeroCamara(nuevo);
  actual = std::move(nuevo);

  if (convertido) {
    AnchosExcavacionDesdeDiametros(actual);
    GrabarProyecto(s, false);
  }
  std::string imagen = UbicarImagenFondo(actual.Generales.ImagenFondo, actual.ArchivoProyecto);
  actual.ArchivoFondo = imagen;
  if (actual.Generales.DiametroMinimo <= 0)
    actual.Generales.DiametroMinimo = formato.diametroMinimoPorOmision;
  actual.ProyectoModificado = false;
  if (s.AlCompletarArchivo) s.AlCompletarArchivo(actual.ArchivoProyecto);

  Mensaje resumen;
  resumen.texto = ResumenProyecto(actual, s.SeparadorDecimal);
  resumen.titulo = actual.ArchivoProyecto;
  resumen.icono = Icono::Informacion;
  s.ui->Mostrar(resumen);
  Mensaje aviso = formato.avisoVersionAnterior(actual.VersionArchivo);
  if (!aviso.texto.empty()) s.ui->Mostrar(aviso);
  if (!actual.Generales.ImagenFondo.empty() && imagen.empty()) {
    Avisar(s, std::string("No se encontró la imagen de Fondo") + "\n" + "[" +
                  actual.Generales.ImagenFondo + "]" + "\n",
           Icono::Exclamacion);
  }
  return Resultado::Completado;
}

Resultado ComandoNuevoProyecto(Sesion& s) {
  Proyecto& p = s.proyecto;
  if (HayProyecto(p)) {
    if (Preguntar(s, "En realidad desea iniciar un nuevo proyecto?", "Nuevo Proyecto") !=
        Respuesta::Si)
      return Resultado::Cancelado;
    if (p.ProyectoModificado) {
      Respuesta r = Preguntar(s, "Se han realizado cambios, desea grabar el proyecto?",
                              "Cerrar Proyecto", Botones::SiNoCancelar);
      if (r == Respuesta::Cancelar) return Resultado::Cancelado;
      if (r == Respuesta::Si && GrabarProyecto(s, false) != Resultado::Completado)
        return Resultado::Cancelado;
    }
  }
  NuevoProyecto(s);
  p.ArchivoProyecto.clear();
  s.ExtensionProyecto.clear();
  return Resultado::Completado;
}

}  // namespace cauzal
