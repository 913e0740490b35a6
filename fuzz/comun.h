// Shared by the fuzz targets: a session of either program with the shipped reference data
// built in, and the check that a project holds only finite numbers.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/interaccion_silenciosa.h"
#include "model/archivos.h"
#include "model/formato_proyecto.h"
#include "model/proyecto.h"
#include "model/referencias.h"
#include "model/registros.h"
#include "model/sesion.h"
#include "sanitary/programas.h"

namespace cauzal::fuzz {

// The shipped partial-flow relations, read once from the source tree: the fuzzers must not
// depend on the folder they run in.
inline const TablaRelaciones& RelacionesDePrueba() {
  static const TablaRelaciones t = [] {
    std::string error;
    std::string mensaje;
    auto tabla = TablaRelacionesDesde(std::nullopt,
                                      LeerArchivoCompleto(CAUZAL_FUENTES "/data/REL_HDCS.DAT", error),
                                      mensaje);
    if (!tabla) {
      std::fprintf(stderr, "REL_HDCS.DAT: %s\n", mensaje.c_str());
      std::abort();
    }
    return *tabla;
  }();
  return t;
}

struct SesionFuzz {
  InteraccionSilenciosa ui;
  Sesion s;
  explicit SesionFuzz(Variante v) : s(v, ui) {
    ConfigurarPrograma(s);
    s.relaciones = RelacionesDePrueba();
    s.DiametrosComerciales = DiametrosIncorporados(false);
    NuevoProyecto(s.proyecto, s.DiametrosComerciales, false);
  }
};

// Reads `bytes` as a project file of the session's program the way opening one does: the
// version line, then the reader of that version. False when the file is refused.
inline bool LeerProyecto(SesionFuzz& f, const std::string& bytes) {
  const FormatoProyecto& formato = FormatoDe(f.s);
  LectorRegistros lector(bytes);
  std::string version = lector.FinArchivo() ? std::string() : lector.Linea();
  bool conocida = false;
  for (const char* v : formato.versiones) conocida = conocida || version == v;
  if (!conocida) return false;
  Proyecto nuevo(f.s.variante);
  NuevoProyecto(nuevo, f.s.DiametrosComerciales, false);
  nuevo.VersionArchivo = version;
  try {
    if (!formato.leer(version, lector, nuevo)) return false;
  } catch (const ErrorLectura&) {
    return false;
  }
  RecalcularMaxNumeroCamara(nuevo);
  f.s.proyecto = std::move(nuevo);
  return true;
}

// Every table cell and general datum a reader accepted or a run wrote is a finite number.
inline void ExigirFinitos(const Proyecto& p, const char* donde) {
  auto revisar = [&](const Tabla& t, const char* tabla) {
    for (int i = 1; i <= t.Filas(); ++i)
      for (int j = 1; j <= t.Columnas(); ++j)
        if (!std::isfinite(t(i, j))) {
          std::fprintf(stderr, "%s: %s(%d,%d) no es un número finito\n", donde, tabla, i, j);
          std::abort();
        }
  };
  revisar(p.TablaTramos, "TablaTramos");
  revisar(p.TablaCamaras, "TablaCamaras");
  revisar(p.TablaDiametros, "TablaDiametros");
  revisar(p.CantidadesObra, "CantidadesObra");
}

}  // namespace cauzal::fuzz
