// The plan's coordinate system for the exchange with GIS, as an EPSG code, and the other
// choices of that exchange a program remembers: kept per program in a small settings file
// of its own in the user's config folder ("~/.config/cauzal/tormen-sig.conf"), never in
// the project file, whose layout does not change.
#pragma once

#include <map>
#include <string>

#include "model/carpetas.h"
#include "model/variante.h"

namespace cauzal {

// Why `codigo` is no coordinate system PROJ knows ("EPSG 123456 no es un sistema de
// coordenadas conocido"), or empty when it is one.
std::string ErrorEpsg(int codigo);
// The system's name as PROJ gives it ("WGS 84 / UTM zone 19S"); empty when unknown.
std::string NombreEpsg(int codigo);

struct AjustesSig {
  int epsg = 0;               // the plan's system; 0 = not yet asked
  double tolerancia = 0.5;    // m: a line's end this close to a chamber joins it
  bool crearCamaras = true;   // an end far from every chamber makes one (else it is reported)
  bool sentidoPorCotas = false;  // segment direction from the levels, not the line's
  // Attribute names chosen in the field form, by "camaras.N" / "tramos.N" (field N from 1).
  std::map<std::string, std::string> campos;
};

// The settings file's path ("" for a session without a config folder).
std::string ArchivoAjustesSig(const Carpetas& c, Variante v);
// The remembered settings, the defaults for anything missing or unreadable.
AjustesSig LeerAjustesSig(const Carpetas& c, Variante v);
// Written atomically, Windows-1252 with CR LF, one "clave = valor" a line.
bool GrabarAjustesSig(const Carpetas& c, Variante v, const AjustesSig& a, std::string& error);

// The file's text and its reading (unknown lines ignored), for the tests.
std::string TextoAjustesSig(const AjustesSig& a);
AjustesSig LeerTextoAjustesSig(const std::string& bytes);

}  // namespace cauzal
