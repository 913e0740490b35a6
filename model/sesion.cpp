#include "model/sesion.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <cstdlib>

#include "model/archivos.h"
#include "model/texto.h"

namespace cauzal {

std::string Sesion::RutaProyecto() const {
  const std::string& base = proyecto.ArchivoProyecto;
  if (!ExtensionProyecto.empty() && ExisteArchivo(base + "." + ExtensionProyecto))
    return base + "." + ExtensionProyecto;
  std::string ruta = ConExtension(base, Extension());
  if (!ExisteArchivo(ruta) && !ExtensionProyecto.empty()) return base + "." + ExtensionProyecto;
  return ruta;
}

bool Sesion::UsaPluvialPorOmision(const char* que) const {
  if (variante == Variante::Pluvial) return true;
  std::fprintf(stderr, "Sesión sanitaria sin %s\n", que);
  std::abort();
}

std::string Sesion::RutaDxf() const {
  return ArchivoDXF + "." + (ExtensionDXF.empty() ? std::string("DXF") : ExtensionDXF);
}

namespace {

std::string Minusculas(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string CarpetaPersonal() {
  const char* home = std::getenv("HOME");
  return home && *home ? std::string(home) + "/" : std::string();
}

}  // namespace

std::string NombreDeDocumento(const std::string& titulo) {
  std::string r;
  int corchetes = 0;
  for (char c : titulo) {
    if (c == '[') ++corchetes;
    else if (c == ']' && corchetes > 0) --corchetes;
    else if (corchetes == 0 && !std::strchr("/\\:*?\"<>|", c) && static_cast<unsigned char>(c) >= 0x20)
      r += c;
  }
  // Blanks left where a character went collapse into one.
  std::string limpio;
  for (char c : Recortar(r))
    if (c != ' ' || limpio.empty() || limpio.back() != ' ') limpio += c;
  return limpio;
}

std::string RutaDeSalida(const Sesion& s, const std::string& documento,
                         const std::string& extension) {
  const std::string proyecto = s.proyecto.ArchivoProyecto;
  const auto usada = s.SalidasUsadas.find(Minusculas(extension));
  std::string carpeta;
  if (usada != s.SalidasUsadas.end() && usada->second.proyecto == proyecto)
    carpeta = usada->second.carpeta;
  else if (!proyecto.empty())
    carpeta = CarpetaDe(RutaAbsoluta(proyecto));
  else if (usada != s.SalidasUsadas.end())
    carpeta = usada->second.carpeta;
  else
    carpeta = CarpetaPersonal();
  std::string nombre = NombreDeDocumento(documento);
  if (nombre.empty()) nombre = "Sin nombre";
  if (!proyecto.empty()) nombre = NombreDe(proyecto) + " - " + nombre;
  return carpeta + nombre + "." + extension;
}

void RecordarSalida(Sesion& s, const std::string& ruta) {
  s.SalidasUsadas[Minusculas(ExtensionDe(ruta))] = {CarpetaDe(RutaAbsoluta(ruta)),
                                                    s.proyecto.ArchivoProyecto};
}

namespace {

bool MismaExtension(const std::string& a, const std::string& b) {
  return Mayusculas(a) == Mayusculas(b);
}

}  // namespace

bool DialogoArchivo(Sesion& s, ModoDialogo modo, const std::string& extensionExportacion,
                    const std::string& documento) {
  bool pluvial = s.variante == Variante::Pluvial;
  const std::string filtroPluvial = "Alcantarillado Pluvial (*.ALP)|*.ALP";
  const std::string filtroSanitario = "Alcantarillado Sanitario (*.ALS)|*.ALS";
  PedidoArchivo p{modo, "", "", "", "", false};
  std::string* destino = nullptr;
  switch (modo) {
    case ModoDialogo::AbrirProyecto:
    case ModoDialogo::GrabarProyecto:
      p.titulo = modo == ModoDialogo::AbrirProyecto ? "Abrir Proyecto" : "Grabar Proyecto";
      p.rutaInicial = modo == ModoDialogo::AbrirProyecto ? "" : s.proyecto.ArchivoProyecto;
      p.extension = s.Extension();
      p.filtro = pluvial ? filtroPluvial : filtroSanitario;
      p.grabar = modo == ModoDialogo::GrabarProyecto;
      destino = &s.proyecto.ArchivoProyecto;
      break;
    case ModoDialogo::ImportarOtroPrograma:
      p.titulo = pluvial ? "Importar Alcantarillado Sanitario" : "Importar Alcantarillado Pluvial";
      p.rutaInicial = s.ArchivoOtroPrograma;
      p.extension = pluvial ? "ALS" : "ALP";
      p.filtro = pluvial ? filtroSanitario : filtroPluvial;
      destino = &s.ArchivoOtroPrograma;
      break;
    case ModoDialogo::ExportarDxf:
      p.titulo = pluvial ? "Exportar Plano DXF" : "Exportar a DXF";
      p.rutaInicial = s.ArchivoDXF;
      p.extension = "DXF";
      if (!documento.empty()) p.rutaInicial = SinExtension(RutaDeSalida(s, documento, "dxf"));
      p.filtro = "Archivo AutoCAD (*.DXF)|*.DXF";
      p.grabar = true;
      destino = &s.ArchivoDXF;
      break;
    case ModoDialogo::ExportarArchivo: {
      // The direct export writes an Excel workbook (.xlsx), the other the tab text.
      bool xls = MismaExtension(extensionExportacion, "XLSX") ||
                 MismaExtension(extensionExportacion, "XLS");
      p.titulo = "Exportar archivo";
      p.rutaInicial = s.ArchivoExportacion;
      p.extension = xls ? "xlsx" : "TXT";
      if (!documento.empty()) p.rutaInicial = RutaDeSalida(s, documento, p.extension);
      p.filtro = xls ? "Hoja Excel (*.xlsx)|*.xlsx" : "Archivo de texto (*.TXT)|*.TXT";
      p.grabar = true;
      destino = &s.ArchivoExportacion;
      break;
    }
    case ModoDialogo::ImportarTexto:
      p.titulo = "Importar archivo de Texto Delimitado";
      p.rutaInicial = s.ArchivoExportacion;
      p.extension = "TXT";
      p.filtro = "Archivos de Texto (*.TXT)|*.TXT|Valores Separados por Comas (*.CSV)|*.CSV";
      destino = &s.ArchivoExportacion;
      break;
    case ModoDialogo::ElegirImagenFondo:
      p.titulo = "Elegir Imagen de Fondo";
      p.rutaInicial = s.proyecto.Generales.ImagenFondo;
      p.extension = "bmp";
      p.filtro =
          "Imágenes (*.bmp;*.jpeg;*jpg;*.gif;*.wmf;*.emf)|*.bmp;*.jpeg;*jpg;*.gif;*.wmf;*.emf";
      p.grabar = true;
      destino = &s.proyecto.Generales.ImagenFondo;
      break;
    case ModoDialogo::CurvaLluvia:
      return false;  // the curve editor and "Aplicar Curva de Lluvia" ask for their files
  }
  auto elegido = s.ui->ElegirArchivo(p);
  if (!elegido || elegido->empty()) return false;
  const std::string& ruta = *elegido;
  if (!documento.empty()) RecordarSalida(s, ruta);
  if (modo == ModoDialogo::ElegirImagenFondo || modo == ModoDialogo::ImportarTexto) {
    *destino = ruta;
  } else if (modo == ModoDialogo::ExportarArchivo) {
    *destino = SinExtension(ruta) + "." + p.extension;
  } else {
    *destino = SinExtension(ruta);
    if (modo == ModoDialogo::ExportarDxf) {
      // "plano.dxf" stays "plano.dxf": on this system another spelling is another file.
      std::string ext = ExtensionDe(ruta);
      s.ExtensionDXF = MismaExtension(ext, p.extension) ? ext : p.extension;
    }
    if (modo == ModoDialogo::AbrirProyecto || modo == ModoDialogo::GrabarProyecto) {
      std::string ext = ExtensionDe(ruta);
      // Keep "alp" as typed; anything else (no extension, another one) gets the default.
      s.ExtensionProyecto = MismaExtension(ext, p.extension) ? ext : p.extension;
    }
  }
  return true;
}

}  // namespace cauzal
