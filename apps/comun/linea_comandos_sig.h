// The command-line options of the exchange with GIS, CAD and LandXML: --exportar-sig,
// --importar-sig, --exportar-landxml and --importar-landxml.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "model/sesion.h"

namespace cauzal {

// What these options need of the console run of linea_comandos.cpp.
struct ConsolaSig {
  std::function<int(const std::string&)> errorUso;   // says it on stderr, gives 2
  std::function<void(const std::string&)> error;      // one line on stderr
  // The input project opened for a design run (its questions then answered), or false.
  std::function<bool(const std::string& ruta)> abrirParaCalcular;
  std::function<void(int modo, int metodo)> disenar;  // the run, in that mode and method
  std::function<bool(const std::string& opcion, const std::string& valor, int& modo, int& metodo)> modoMetodo;
  // The imported project given the general data of `generales` (a `clave = valor` file;
  // none when empty) and saved as `ruta`, the import's notice said first; the exit code.
  std::function<int(const std::string& ruta, const std::string& generales)> grabarImportado;
};

// True when `orden` is one of these options; then `codigo` is its exit code.
bool EjecutarOpcionSig(Sesion& s, const ConsolaSig& c, const std::vector<std::string>& args, int& codigo);

// Their lines of --help.
void AyudaSig(std::ostream& o, const char* extension);

}  // namespace cauzal
