#include "model/inicio.h"

#include "model/archivos.h"
#include "model/comandos_archivo.h"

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
  if (auto bytes = LeerArchivoCompleto(ruta, error)) LeerConfiguracion(*bytes, s.variante, s.config);
  s.DiametrosEnMilimetros = s.config.DiametrosEnMm != 0;
  s.DiametrosComerciales = LeerDiametrosComerciales(s.carpetas, s.DiametrosEnMilimetros);
  s.ExportacionDirecta = LeerExportacionDirecta(s.carpetas);
  s.datosPrograma = LeerDatosPrograma(s.carpetas);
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
