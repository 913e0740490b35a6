#include "model/inicio.h"

#include "model/archivos.h"
#include "model/comandos_archivo.h"
#include "model/direcciones.h"
#include "model/registros.h"

namespace cauzal {

bool IniciarSesion(Sesion& s, const std::string& carpetaPrograma, std::string& mensajeFatal) {
  s.carpetas = CarpetasDelPrograma(carpetaPrograma);
  auto relaciones = LeerTablaRelaciones(s.carpetas, mensajeFatal);
  if (!relaciones) return false;
  s.relaciones = std::move(*relaciones);

  const Carpetas& c = s.carpetas;
  std::string ruta = (c.programaEscribible ? c.programa : c.usuario) +
                     NombreArchivoConfiguracion(s.variante);
  std::string error;
  if (auto bytes = LeerArchivoCompleto(ruta, error)) {
    try {
      LeerConfiguracion(*bytes, s.variante, s.config);
    } catch (const ErrorLectura& e) {
      // Never started on half-read settings, and never overwritten by the next save.
      mensajeFatal = "El Archivo " + ruta + " está dañado: " + e.what() + "\n" +
                     "Corríjalo o elimínelo para empezar con la configuración inicial.";
      return false;
    }
  }
  s.DiametrosEnMilimetros = s.config.DiametrosEnMm != 0;
  auto diametros = LeerDiametrosComerciales(s.carpetas, s.DiametrosEnMilimetros, mensajeFatal);
  if (!diametros) return false;
  s.DiametrosComerciales = std::move(*diametros);
  s.ExportacionDirecta = LeerExportacionDirecta(s.carpetas);
  // An address that is not a plain web or mail one is dropped: the help menu then opens
  // the program's own.
  s.datosPrograma = LeerDatosPrograma(s.carpetas);
  s.datosPrograma.Web = DireccionWeb(s.datosPrograma.Web);
  s.datosPrograma.Correo = DireccionCorreo(s.datosPrograma.Correo);
  NuevoProyecto(s);
  s.AlCompletarArchivo = [&s](const std::string& r) { RegistrarArchivoReciente(s, r); };
  return true;
}

bool GrabarConfiguracion(const Sesion& s, std::string& error) {
  std::string ruta = s.carpetas.Escritura() + NombreArchivoConfiguracion(s.variante);
  return EscribirArchivoAtomico(ruta, EscribirConfiguracion(s.config, s.variante), error);
}

void RegistrarArchivoReciente(Sesion& s, const std::string& ruta) {
  // Absolute, so that the entry opens from any folder and a project opened by a
  // relative name is not listed twice.
  ActualizarRecientes(s.config, RutaAbsoluta(ruta));
  std::string error;
  GrabarConfiguracion(s, error);  // preferences are a convenience: never stop a save for them
}

}  // namespace cauzal
