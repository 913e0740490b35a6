// What an import expects of a file: the fields of the table (header and width), how the
// file's columns are matched to them, and the records read with that matching.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "import/texto_delimitado.h"
#include "model/variante.h"

namespace cauzal {

enum class TablaImportada { Camaras, Tramos };

struct CampoImportacion {
  std::string encabezado;  // shown above its column in the form (" Cota Tapa ")
  int ancho;               // characters kept of the file's value
};

struct DefinicionImportacion {
  TablaImportada tabla = TablaImportada::Camaras;
  std::vector<CampoImportacion> campos;
  OpcionesTexto opciones;
  int lineasMuestra = 8;  // file lines shown in the form
  int Campos() const { return static_cast<int>(campos.size()); }
  int LongitudRegistro() const;
};

// The seven chamber fields of both programs.
DefinicionImportacion DefinicionCamaras();
// The segment fields of the program: 13 in tormen, 16 in cloacal.
DefinicionImportacion DefinicionTramos(Variante v);
DefinicionImportacion Definicion(TablaImportada t, Variante v);

// For each column shown in the form (c from 1): the file column whose values go to field c,
// and whether column c is active. Only columns 1..field count can be active.
struct AsignacionColumnas {
  std::vector<int> columna;  // index c - 1
  std::vector<bool> activa;

  // Column c takes file column c, active when c is a field.
  static AsignacionColumnas Inicial(int mostradas, int campos);
  int Mostradas() const { return static_cast<int>(columna.size()); }
  int Activas() const;
  // The file columns of shown columns a and b change places.
  void Intercambiar(int a, int b);
  // Column c active or ignored; nothing for a column beyond the fields.
  void Alternar(int c, int campos);
};

// Columns shown in the form: the larger of the field count and the columns of the file's
// first line.
int ColumnasMostradas(const DefinicionImportacion& d, const ArchivoTexto& a);

// The initial matching. With a header line whose names match fields (accents, case, blanks
// and punctuation aside; "X", "Este", "De", "Hasta", "Longitud" and the like too), each
// such field takes its column and the fields left take the columns left, ignored; without
// one, the plain initial state.
AsignacionColumnas ProponerColumnas(const DefinicionImportacion& d, const ArchivoTexto& a);

// The text of field c of a line: the assigned file column trimmed and without its quotes,
// or empty when the line is shorter; not yet cut to the field's width.
std::string TextoCampo(const std::vector<std::string>& columnas, const AsignacionColumnas& as, int c);

// One record: the line it came from and the text of every field, cut to the field's width
// by characters (an ignored field is empty).
struct RegistroImportado {
  int linea;
  std::vector<std::string> campos;  // index k - 1 = field k
  // The fields that lost characters to their width: field k and its whole text, to tell
  // the user when the cut changed the value read.
  std::vector<std::pair<int, std::string>> cortados = {};
};

// Every data line that gives a field some text, in file order; lines that give only blanks
// are skipped.
std::vector<RegistroImportado> LeerRegistros(const DefinicionImportacion& d, const ArchivoTexto& a,
                                             const AsignacionColumnas& as);

// The form's table: row 0 the headers (field header, or "????" beyond the fields), then up
// to lineasMuestra data lines, each text with one blank before it.
std::vector<std::vector<std::string>> TablaMuestra(const DefinicionImportacion& d,
                                                   const ArchivoTexto& a,
                                                   const AsignacionColumnas& as);

}  // namespace cauzal
