// Where the program's files live. The program folder holds the shipped data; files the
// program writes (settings, a created diameter list, the export option) go there only
// when it is writable, otherwise to the user's config folder.
#pragma once

#include <string>

namespace cauzal {

struct Carpetas {
  std::string programa;  // folder of the executable, with its final "/"
  std::string usuario;   // $XDG_CONFIG_HOME/cauzal/ or ~/.config/cauzal/, with its final "/"
  bool programaEscribible = true;

  // Folder where the program writes its files (created when needed).
  std::string Escritura() const;
  // A data file: the copy in the writing folder when there is one, else the program
  // folder's. Empty when neither exists.
  std::string Buscar(const std::string& nombre) const;
};

// The folder of the picture set `nombre` (Configuracion::DirectorioSkin), with its final
// "/": the program folder's own folder of that name, spelt on disk in any letter case
// ("Skin02" finds "SKIN02"); the default set's when the name is no set's name
// (EsNombreEsquema) or there is no such folder; empty when neither is there.
std::string CarpetaEsquema(const Carpetas& c, const std::string& nombre);

// The folders of a program whose executable lies in `carpetaPrograma`.
Carpetas CarpetasDelPrograma(const std::string& carpetaPrograma);

// Folder of the running executable, with its final "/".
std::string CarpetaDelEjecutable();

// The program folder of a program whose executable lies in `carpetaEjecutable`: that
// folder itself when it holds the shipped data (a build), else the installed folder
// "../share/cauzal/" beside it when that holds them, else the executable's folder.
std::string CarpetaDelPrograma(const std::string& carpetaEjecutable);
inline std::string CarpetaDelPrograma() { return CarpetaDelPrograma(CarpetaDelEjecutable()); }

// True for the program folder of an installed copy ("share/cauzal/"), which the programs
// never write into, whoever runs them.
bool EsCarpetaInstalada(const std::string& carpetaPrograma);

}  // namespace cauzal
