// What the data dialogs (general data of both programs, chamber and segment properties, the
// element counts and the decimals) check and store, without any window: the dialog hands in
// the texts of its boxes, gets back the first message that refuses them, or the one undoable
// command that stores what changed (none when nothing did).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "edit/comandos.h"
#include "edit/tabla_editor.h"
#include "model/interaccion.h"

namespace cauzal {

// --- General data ----------------------------------------------------------------------------

// Boxes of the general-data dialog, as typed (numbers in the user's locale).
//   storm:    criterios[0..16] = Text3(0..16) (impermeability ... Te mínimo); [6] is the
//             entry-time formula, a text.
//   sanitary: criterios[0..5] consumption ... institutional, [7..16] connections ...
//             minimum diameter; [6] unused.
struct FormularioGenerales {
  std::string titulo, subtitulo, imagen;
  std::array<std::string, 4> fondo;  // Xi, Yi, Xf, Yf
  std::array<std::string, 17> criterios;
  std::array<bool, kFormulasMayoracion> formulas{};  // sanitary only
  bool acumular = false;
};

// Indices of the storm boxes.
namespace generales_pluvial {
inline constexpr int kImpermeabilidad = 0, kProfundidadMinima = 1, kFuerzaArrastre = 2,
                     kVelocidadMinima = 3, kVelocidadMaxima = 4, kQSobreQ = 5, kFormula = 6,
                     kRetardo = 7, kConstanteA = 8, kAnchoCamara = 9, kCaidaBatea = 10,
                     kManning = 11, kDiametroMinimo = 12, kTcInicial = 13, kTcNoInicial = 14,
                     kTcMaximo = 15, kTeMinimo = 16;
}
// Indices of the sanitary boxes.
namespace generales_sanitario {
inline constexpr int kConsumo = 0, kDensidad = 1, kRetorno = 2, kIndustrial = 3, kComercial = 4,
                     kInstitucional = 5, kErradas = 7, kInfiltracion = 8, kProfundidadMinima = 9,
                     kFuerzaArrastre = 10, kVelocidadMinima = 11, kQSobreQ = 12, kAnchoCamara = 13,
                     kCaidaBatea = 14, kManning = 15, kDiametroMinimo = 16;
}

// The boxes as the dialog opens them on the project's general data.
FormularioGenerales FormularioDe(const Proyecto& p, Separadores s);

// The checks of "&Aceptar", in order; the first that fails, or nothing. Every message has
// the exclamation icon and no title.
std::optional<Mensaje> ValidarGenerales(Variante v, const FormularioGenerales& f, Separadores s);

// The general data with every field whose box differs from it replaced (numbers compared in
// single precision, texts as texts); the other fields untouched.
DatosGenerales GeneralesDesde(const DatosGenerales& antes, Variante v, const FormularioGenerales& f,
                              Separadores s);

// New general data (and the background image the plan draws) as one step.
class CambiarGenerales : public Comando {
 public:
  CambiarGenerales(const Proyecto& p, DatosGenerales despues, std::string archivoFondo);
  void Hacer(Proyecto& p) override;
  void Deshacer(Proyecto& p) override;

 private:
  DatosGenerales antes_, despues_;
  std::string fondoAntes_, fondoDespues_;
};

// The command of an accepted dialog, or null when nothing changed. `rutaProyecto` places an
// image given without folder.
std::unique_ptr<Comando> ComandoGenerales(const Proyecto& p, const FormularioGenerales& f,
                                          Separadores s, const std::string& rutaProyecto);

// --- Chamber and segment properties ----------------------------------------------------------

// The first of the messages of "&Aceptar" of the chamber dialog (an empty or unstorable
// label, a label of another chamber, a width of 0 or less), or nothing. `fila` is the chamber
// edited, 0 for a new one; `textos` the seven boxes (label, cover, depth, width, X, Y, Q).
std::optional<Mensaje> ValidarCamara(const Proyecto& p, int fila, const std::array<std::string, 7>& textos,
                                     Separadores s);

// The buffer the boxes give: columns 1-7 by ValorNumerico, the label trimmed. `cambio` is
// true for a new chamber or when a value or the label differs from `antes`.
NuevaCamara CamaraDesde(const NuevaCamara& antes, const std::array<std::string, 7>& textos, Separadores s,
                        bool nueva, bool& cambio);

// The buffer stored: CambiarCeldas on chamber `fila`, or a new chamber at the end (fila 0).
std::unique_ptr<Comando> ComandoCamara(const Proyecto& p, int fila, const NuevaCamara& c);

// Input columns of a segment: 13 in the storm program, 16 in the sanitary one.
int ColumnasEntradaTramo(Variante v);
// Column (1-based) of the diameter, length, trench width and cover levels of a segment.
int ColumnaLongitud(Variante v);
int ColumnaCotaInicial(Variante v);

// The first message of "&Aceptar" of the segment dialog, or nothing: a chamber label that
// names no chamber, a segment from a chamber to itself, a second segment between the same
// two chambers. `fila` is the segment edited (0: new); `textos` its boxes (13 or 16).
std::optional<Mensaje> ValidarTramo(const Proyecto& p, int fila, const std::vector<std::string>& textos,
                                    Separadores s);

// The buffer the boxes give (chamber rows from the labels, "S"/"N" as 1/0, numbers by
// ValorNumerico); `cambio` true for a new segment or when a column differs (the chambers
// compared as rows).
NuevoTramo TramoDesde(const Proyecto& p, const NuevoTramo& antes, const std::vector<std::string>& textos,
                      Separadores s, bool nuevo, bool& cambio);

// The buffer stored: CambiarCeldas on the input columns of segment `fila`, or a new segment
// at the end (fila 0) with the defaults of a new one for the other columns.
std::unique_ptr<Comando> ComandoTramo(const Proyecto& p, int fila, const NuevoTramo& t,
                                      bool diametrosEnMilimetros);

// The buffers of an existing chamber or segment.
NuevaCamara FilaCamaraDe(const Proyecto& p, int fila);
NuevoTramo FilaTramoDe(const Proyecto& p, int fila);

// --- Element counts --------------------------------------------------------------------------

// The count a box gives: the number its text begins with, made whole; -1 when it is beyond
// what a project holds (kMaxFilas).
int CuentaDesde(const std::string& texto);
// Segments (rows up to `tramos`) that refer to a chamber row beyond `camaras`.
int TramosAfectados(const Proyecto& p, int camaras, int tramos);
// The question asked before the count of chambers (or segments) goes down; `afectados`
// segments lose a chamber.
Mensaje PreguntaDisminuir(bool camaras, int afectados);
// The tables resized to `camaras` and `tramos` rows as one step: segments beyond the count
// dropped, references to dropped chambers set to 0 (an unset chamber), chambers dropped or
// added (numbered from one above the highest number, with the general minimum depth and
// width), segments added (general Manning n and the general chamber width as trench width).
// Null when both counts stay.
std::unique_ptr<Comando> ComandoNumero(const Proyecto& p, int camaras, int tramos);

// --- Decimals --------------------------------------------------------------------------------

// "Debe indicar al menos un (1) decimal" (information icon) when custom decimals are chosen
// with fewer than one.
std::optional<Mensaje> ValidarDecimales(bool personalizados, const std::string& texto);

}  // namespace cauzal
