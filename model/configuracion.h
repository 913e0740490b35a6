// The settings file ("TORMEN.INI" / "CLOACAL.INI") and the recent-project list.
#pragma once

#include <string>
#include <vector>

#include "model/variante.h"

namespace cauzal {

inline constexpr int kMaxRecientes = 4;

// Preferences kept between runs, with the defaults used when there is no file.
// Flags are -1 (on) or 0 (off), as the file stores them.
struct Configuracion {
  std::string NombreFuenteTablas = "Arial";
  int TamanoFuenteTablas = 9;
  std::string NombreFuentePlano = "Arial";
  int TamanoFuentePlano = 8;
  float MargenIzquierda = 0.5f;  // cm
  float MargenDerecha = 0.5f;
  float MargenSuperior = 0.5f;
  float MargenInferior = 0.5f;
  int MetodoCalculo = 0;  // 0 invert method, 1 energy method
  int ModoCalculo = 0;    // mode of the last run
  float AjusteX = 0;      // snapping spacing, m
  float AjusteY = 0;
  int AjustarEnCuadricula = 0;
  int VerDyS = -1;
  int VerCotas = -1;
  int VerNumCamaras = -1;
  int VerNumTramos = 0;
  int VerHilos = -1;
  int VerHerramientas = -1;
  int VerPanelHorizontal = -1;
  int VerCamaras = -1;
  int MostrarPistas = -1;
  std::string DirectorioSkin = "SKIN01";  // a folder of the program folder (EsNombreEsquema)
  int PedirDatosAlInsertar = 0;
  int CalcularLongitudes = 0;
  int UsarDecimalesPersonalizados = 0;
  int NumeroDecimales = 3;
  int TemaColor = 0;
  int DiametrosEnMm = 0;  // -1 millimetres, 0 inches
  std::vector<std::string> ArchivosRecientes;  // paths without extension, most recent first
};

const char* NombreArchivoConfiguracion(Variante v);  // "TORMEN.INI" / "CLOACAL.INI"

// Whether `nombre` can name a picture set of the tool palette ("SKIN01"): a folder directly
// in the program folder whose name starts with "SKIN" in any case, followed by letters,
// digits, "_" or "-" only. Nothing else (a path, "..") leads the program outside its folder.
bool EsNombreEsquema(const std::string& nombre);

// Reads the file's bytes into `c` (which holds the values before reading): the current
// layout and the older ones; a file cut short keeps the values it does not reach. A
// number its setting cannot hold (beyond single precision or a 32-bit integer, not finite)
// throws ErrorLectura naming the line. A picture set that is not a set's name reads as the
// default set.
void LeerConfiguracion(const std::string& bytes, Variante v, Configuracion& c);

// The whole file in the current layout (Windows-1252, CR LF).
std::string EscribirConfiguracion(const Configuracion& c, Variante v);

// Puts `ruta` at the head of the recent list (exact, case-sensitive match), at most four.
void ActualizarRecientes(Configuracion& c, const std::string& ruta);

// Takes `ruta` out of the recent list; false when it was not there.
bool QuitarReciente(Configuracion& c, const std::string& ruta);

}  // namespace cauzal
