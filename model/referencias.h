// Reference data that ships with the programs: commercial diameters, the partial-flow
// relation table, the lookup tables of the general data, the export option and the
// program's addresses.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/carpetas.h"

namespace cauzal {

// The commercial diameters used when no diameter file exists: inches, or millimetres.
std::vector<float> DiametrosIncorporados(bool milimetros);

const char* ArchivoDiametros(bool milimetros);  // "DCOMERCM.DAT" / "DCOMERC.DAT"

// Values of a diameter file: 6-character records with no separators, count = length / 6
// rounded half to even; each record's value is the number it begins with.
std::vector<float> LeerRegistrosDiametros(const std::string& bytes);
// The file a list of diameters makes (each value left-aligned in 6 characters).
std::string EscribirRegistrosDiametros(const std::vector<float>& valores);
// The records as commercial diameters: nothing, with `mensaje` naming the file `nombre` and
// the record, when one is not a positive number within single precision.
std::optional<std::vector<float>> DiametrosDesdeRegistros(const std::string& bytes,
                                                          const char* nombre,
                                                          std::string& mensaje);

// The commercial diameters of the unit; a missing file is created from the built-in list.
// Nothing, with `mensaje` naming the file and record, when a record is not a positive
// number within single precision.
std::optional<std::vector<float>> LeerDiametrosComerciales(const Carpetas& carpetas,
                                                           bool milimetros,
                                                           std::string& mensaje);

// Partial-flow relations of a circular pipe: rows of (v/V, d/D, q/Q); q/Q is only
// present in the 199-row table (Modo 1); in the 100-row table (Modo 0) row r is q/Q = r/100.
struct TablaRelaciones {
  int Modo = 0;
  std::vector<std::array<float, 3>> Filas;  // index 0 = row 1
};

// Reads the selector and the chosen table. Nothing, with `mensaje` set to the text of the
// fatal message, when the table is missing, holds fewer numbers than it needs, or holds
// values no design can use (not positive, d/D above 1 or not rising, q/Q not rising up to
// its largest value), naming the file and the record (row).
std::optional<TablaRelaciones> LeerTablaRelaciones(const Carpetas& carpetas, std::string& mensaje);
// The same from the files' bytes (selector may be absent); used by the reader above.
std::optional<TablaRelaciones> TablaRelacionesDesde(const std::optional<std::string>& selector,
                                                    const std::optional<std::string>& tabla,
                                                    std::string& mensaje);

// "EXPORDDE.DAT": -1 (on, also when the file is missing) or 0.
int LeerExportacionDirecta(const Carpetas& carpetas);
bool GrabarExportacionDirecta(const Carpetas& carpetas, int valor, std::string& error);

// "PROGRAMA.DAT": the web address and the support e-mail address (empty when missing).
struct DatosPrograma {
  std::string Web;
  std::string Correo;
};
DatosPrograma LeerDatosPrograma(const Carpetas& carpetas);

// A table of fixed-length records (record length counts the CR LF), listed by the
// reference window: each field is a character range of the record.
struct CampoReferencia {
  int Inicio;        // 1-based
  int Longitud;
  std::string Encabezado;
  int Ancho = 0;     // column width in pixels, 0 = the window's choice
  bool Derecha = false;
};
struct TablaReferencia {
  std::string Archivo;
  int LongitudRegistro;
  std::string Titulo;
  std::vector<CampoReferencia> Campos;  // the first is the value handed back
};

// The records of a reference table as the texts of its fields (blanks at the ends removed).
std::vector<std::vector<std::string>> LeerTablaReferencia(const std::string& bytes,
                                                          const TablaReferencia& t);

// The reference tables of the storm general data, and those of the sanitary general data.
std::vector<TablaReferencia> TablasReferenciaPluvial(bool milimetros);
std::vector<TablaReferencia> TablasReferenciaSanitario(bool milimetros);

}  // namespace cauzal
