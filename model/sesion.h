// What one running program holds besides the project: which program it is, the
// commercial diameters, the last paths of the file dialogs and who answers questions.
// Passed explicitly to every command; there is no global state.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/carpetas.h"
#include "model/configuracion.h"
#include "model/interaccion.h"
#include "model/opciones_piezometrica.h"
#include "model/proyecto.h"
#include "model/referencias.h"
#include "model/variante.h"

namespace cauzal {

struct FormatoProyecto;  // model/formato_proyecto.h
struct PasosPrograma;    // engine/programa.h

// The choices of the table print dialog that outlive one print (enlargement factors,
// shading, grid lines, repeated headers, preview layout 0/1/2).
struct PreferenciasImpresion {
  double ampliacionHorizontal = 1, ampliacionVertical = 1;
  bool sombreado = true, lineas = true, repetirCabeceras = true;
  bool repetirColumnas = true, ajustarAncho = false;
  int modo = 0;
};

struct Sesion {
  Sesion(Variante v, Interaccion& interaccion) : variante(v), ui(&interaccion), proyecto(v) {}

  Variante variante;
  Interaccion* ui;
  Proyecto proyecto;

  // What the running program does its own way: its project file and the steps of its design
  // runs. Empty means the storm program's; the sanitary program sets both at start
  // (ConfigurarPrograma, sanitary/programas.h), so the layers below never name it.
  const FormatoProyecto* formato = nullptr;
  const PasosPrograma* pasos = nullptr;

  // Program folders, settings and the reference data read at start-up.
  Carpetas carpetas;
  Configuracion config;
  TablaRelaciones relaciones;
  DatosPrograma datosPrograma;
  int ExportacionDirecta = -1;

  // Commercial diameters in the unit of DiametrosEnMilimetros (filled from the data files).
  std::vector<float> DiametrosComerciales;
  bool DiametrosEnMilimetros = false;

  // The user's decimal separator, for numbers shown in messages and tables.
  char SeparadorDecimal = '.';

  // Spelling of the project file's extension as found or typed ("ALP", "alp").
  std::string ExtensionProyecto;

  // Last paths of the other file dialogs; each dialog starts in its folder.
  std::string ArchivoOtroPrograma;  // the imported project of the other program
  std::string ArchivoDXF;     // without extension; shared by the plan and profile exports
  std::string ExtensionDXF;   // its extension as typed ("dxf", "DXF"); empty means "DXF"
  float FactorTextos = 1;     // text reduction factor of the last plan export
  std::string ArchivoExportacion;
  PreferenciasImpresion impresion;
  // The general data of the hydraulic grade line check, as last chosen.
  OpcionesPiezometrica piezometrica;
  // The folder of the last file written of each kind (by extension in lower case), and the
  // project it was written from: see RutaDeSalida.
  struct SalidaUsada {
    std::string carpeta, proyecto;
  };
  std::map<std::string, SalidaUsada> SalidasUsadas;

  // Called after every completed save and open with ArchivoProyecto: the recent-project
  // list and the settings file are kept by whoever owns them.
  std::function<void(const std::string&)> AlCompletarArchivo;

  // The segment property dialog on the failing segment of a run; true when the user
  // accepted a change. Empty until the program has such a dialog.
  std::function<bool(int tramo)> EditarTramo;

  const char* Extension() const { return variante == Variante::Pluvial ? "ALP" : "ALS"; }
  std::string RutaProyecto() const;  // ArchivoProyecto with its extension
  std::string RutaDxf() const;       // ArchivoDXF with its extension

  // True for a storm session left unconfigured (it uses the storm format and steps); aborts,
  // naming `que`, for a sanitary one: the sanitary program always configures its sessions,
  // so this is a programming error, never a user's.
  bool UsaPluvialPorOmision(const char* que) const;
};

// The common file dialog in one of its six uses. True when the user chose a file, which
// is then stored in the variable of the mode (see ModoDialogo). An export given the name of
// the `documento` it writes starts at RutaDeSalida, and its folder is remembered.
bool DialogoArchivo(Sesion& s, ModoDialogo modo, const std::string& extensionExportacion = "TXT",
                    const std::string& documento = "");

// The path a dialog proposes for a file written from the open project: "<project> -
// <documento>.<extension>" ("red_pluvial - Tabla de Resultados.xlsx"), just
// "<documento>.<extension>" for a project not yet saved, in the folder last used for that
// kind of file with this project, else the project's folder, else the folder last used for
// that kind, else the home folder. Characters a file name cannot hold are left out of
// `documento`. Never the name of another document.
std::string RutaDeSalida(const Sesion& s, const std::string& documento,
                         const std::string& extension);

// Keeps the folder of `ruta` as the last one used for its kind of file.
void RecordarSalida(Sesion& s, const std::string& ruta);

// The name of a document for its file: `titulo` without a bracketed qualifier ("Tabla de
// Resultados [Batea]" -> "Tabla de Resultados") and without the characters a file name
// cannot hold ("Perfil Longitudinal: 1-2" -> "Perfil Longitudinal 1-2").
std::string NombreDeDocumento(const std::string& titulo);

}  // namespace cauzal
