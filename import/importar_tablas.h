// The records of a delimited text file turned into the project's chamber or segment table,
// as one undoable step: the checks that refuse a file (naming its line and field), the
// segments re-joined to the imported chambers by label, and the plan fitted to the network.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "edit/comandos.h"
#include "import/definicion.h"
#include "model/proyecto.h"

namespace cauzal {

// A field whose text is not the value the table got: "100,5" read as 100 without the
// decimal comma, "nan" as 0, "12abc" as 12, "x" as an "Inicial" of 0, "1200.5" cut to a
// width of 5 as 1200. The reading stands (it is the program's); the user is told.
struct LecturaDistinta {
  int linea;          // of the file, from 1
  int campo;          // of the table, from 1
  std::string texto;  // the field as the file has it (before any cut to its width)
  float valor;        // what the table got
};

struct ImportacionPreparada {
  std::string error;  // why the file is refused; empty when it can be imported
  ReemplazarTablas::Estado despues;
  int registros = 0;
  // Chambers only: segments whose chamber rows change (re-joined by label or left without
  // a chamber), and of them those left without one.
  int tramosAfectados = 0;
  int tramosSinCamara = 0;
  // Fields read as another value: how many, and the first kLecturasMostradas in file order.
  int lecturasDistintas = 0;
  std::vector<LecturaDistinta> primerasLecturas;
};

inline constexpr int kLecturasMostradas = 3;

// The notice of the fields read as another value, empty when there are none:
// "3 campos se leyeron como otro valor: línea 2 campo 3 («100,5» como 100), línea 4
// campo 2 («nan» como 0), línea 5 campo 2 («12abc» como 12)", with ", …" when more
// were read so than are named. Values with the decimal separator of the file.
std::string TextoLecturasDistintas(const ImportacionPreparada& p, bool comaDecimal);

// The chamber table the records make: label = field 1, column 1 its numeric value,
// columns 2-7 the numbers of fields 2-7. Refused: more than 32767 records, two records with
// the same label once cut, a label that a project file cannot keep, a number out of range.
// The segments keep their chambers by label; those whose label is gone get 0.
ImportacionPreparada PrepararCamaras(const Proyecto& p, const DefinicionImportacion& d,
                                     const std::vector<RegistroImportado>& registros);

// The segment table the records make: fields 1 and 2 chamber labels looked up exactly,
// field 3 S/N or 1/0, field k a number in column k. Refused as a whole when any label is not
// a chamber of the project (the first such line and field are named).
ImportacionPreparada PrepararTramos(const Proyecto& p, const DefinicionImportacion& d,
                                    const std::vector<RegistroImportado>& registros);

// The step of the history: the table replaced and, when the project has chambers after it,
// the plan extents fitted to them. Undone as a whole.
std::unique_ptr<Comando> ComandoImportacion(const Proyecto& p, TablaImportada t,
                                            ImportacionPreparada preparada);

// The value of the "Inicial" field: S, Sí, SI, N, NO (any case) or a number (not 0 is 1).
float ValorInicial(const std::string& texto, bool comaDecimal);
// Whether the "Inicial" field shows its value: empty, one of those words, or wholly a number.
bool InicialReconocido(const std::string& texto, bool comaDecimal);

}  // namespace cauzal
