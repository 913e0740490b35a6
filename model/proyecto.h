// The one open project: tables, general data, options and state flags.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/columnas.h"
#include "model/interaccion.h"
#include "model/tabla.h"
#include "model/variante.h"

namespace cauzal {

inline constexpr const char* kVersionPluvial = "Vadid Everizo 35b";
inline constexpr const char* kVersionSanitario = "Deruz Ivozoz 35c";
inline constexpr int kMaxFilas = 32767;  // the row counts are 16-bit in the file format
inline constexpr int kValoresCurva = 120;  // rain curve: value k for 0.5 x k minutes

// Peak-factor formulas of the sanitary program, in the order of their flags.
enum FormulaMayoracion : int {
  kHarmon = 0,
  kBabbit = 1,
  kFlores = 2,
  kLosAngeles = 3,
  kTchobanoglous = 4,
  kFormulasMayoracion = 5
};

// General design data, with the defaults of a new storm project (Proyecto's constructor
// gives a sanitary project its own). Each program uses the common fields and its own.
struct DatosGenerales {
  std::string Titulo = "Nuevo Proyecto";
  std::string Subtitulo = "Alcantarillado Pluvial";
  float ProfundidadMinima = 1.2f;           // m
  float FuerzaArrastreMinima = 0.12f;       // kg/m2
  float VelocidadMinima = 0.75f;            // m/s
  float ProfundidadHidraulicaMaxima = 0.85f;  // largest q/Q
  float AnchoCamara = 1.2f;                 // m
  float CaidaBatea = 0.05f;                 // m
  float NManning = 0.013f;
  float DiametroMinimo = 10;                // in, or mm in millimetre projects
  std::int16_t AcumularCaudales = 0;        // 1: accumulate before applying Qd >= 1.5 L/s
  std::string ImagenFondo;                  // file name, or full path outside the project folder
  float FondoXi = 0, FondoYi = 0, FondoXf = 0, FondoYf = 0;  // image corners, m

  // Storm program only.
  float CoeficienteImpermeabilidad = 0.8f;  // runoff coefficient C
  float VelocidadMaxima = 3.0f;             // m/s
  std::string FormulaTiempoEntrada;         // "FAA", "KERBY", "SCS" or empty
  float CoeficienteRetardo = 0;             // m of the KERBY formula
  float ConstanteVSuperficial = 0;          // a of the SCS formula
  float TcMinimoInicial = 10;               // min
  float TcMinimoNoInicial = 5;              // min
  float TcMaximo = 20;                      // min
  float TeMinimo = 5;                       // min

  // Sanitary program only.
  float ConsumoPorHabitante = 0;            // L/hab/day
  float DensidadPoblacion = 0;              // hab/ha; given to new segments
  float CoeficienteRetorno = 0;             // share of the consumption that reaches the sewer
  float ContribucionIndustrial = 0;         // L/s/ha
  float ContribucionComercial = 0;          // L/s/ha
  float ContribucionInstitucional = 0;      // L/s/ha
  std::array<bool, kFormulasMayoracion> FormulasMayoracion{};  // by FormulaMayoracion
  float AporteConexionesErradas = 0;        // L/s/ha
  float AporteInfiltracion = 0;             // L/s/ha
};

// Results of the last calculation run; cleared by a new project.
struct EstadoDeCalculo {
  bool Calculando = false;
  bool RedCalculada = false;
  int EstadoCalculo = 0;
  int TramoFalla = 0;
  int TramoInsuficiente = 0;
  bool SecuenciaCiclica = false;  // code 4 came from a closed loop, not from a refusal
  std::string Campo;  // the field a data failure names (its dialog label)
};

class Proyecto {
 public:
  // An empty project of one program: the segment table has that program's columns.
  explicit Proyecto(Variante programa = Variante::Pluvial);

  Variante variante;

  // --- Tables (1-based) ---
  Tabla TablaCamaras{camara::kColumnas};
  std::vector<std::string> NombresCamaras;  // index 0 = chamber row 1; use Nombre()
  Tabla TablaTramos;  // tramo:: columns (storm) or tramo_sanitario:: columns (sanitary)
  Tabla TablaDiametros{diametro::kColumnas};
  // Storm only: L/s/ha; index 0 = value 1 (0.5 min).
  std::array<float, kValoresCurva> CurvaLluvia{};
  DatosGenerales Generales;
  // Quantities of work per nominal diameter: 1 diameter, 2 length (m), 3 excavation (m3),
  // 4 mean depth (m), 5 number of segments; rebuilt by every complete run.
  Tabla CantidadesObra{5};
  struct {
    float Longitud = 0;          // m
    float Volumen = 0;           // m3
    float ProfundidadMedia = 0;  // m, mean of the rows' mean depths
  } TotalesObra;

  int NumCamaras() const { return TablaCamaras.Filas(); }
  int NumTramos() const { return TablaTramos.Filas(); }
  int NumDiametros() const { return TablaDiametros.Filas(); }
  const std::string& Nombre(int fila) const { return NombresCamaras.at(fila - 1); }
  std::string& Nombre(int fila) { return NombresCamaras.at(fila - 1); }
  void RedimensionarCamaras(int filas);  // keeps the chamber table and labels together

  // --- Options saved with the project ---
  float PlanoXmin = 0, PlanoXmax = 800, PlanoYmin = 0, PlanoYmax = 600;  // m
  float RadioCamaras = 8;  // m on the plan
  bool IgnorarRestricciones = false;
  bool DiametrosMinimos = false;
  bool Verificando = false;
  std::int16_t VerFondo = -1;

  // --- State not saved ---
  bool ProyectoModificado = false;
  std::string VersionArchivo = kVersionPluvial;
  std::string ArchivoProyecto;  // path without extension; empty when never saved
  std::string ArchivoFondo;     // background image the plan draws; empty when not found
  std::int32_t MaxNumeroCamara = 0;
  int ElementoElegido = 0;
  EstadoDeCalculo Calculo;
  // Which project this is: every newly built project (new, opened, imported) gets its own.
  // The edit history (edit/historial.h) keeps the steps of one identity only.
  std::shared_ptr<const char> Identidad = std::make_shared<const char>('\0');
};

// --- Operations on the open project ---

// Replaces the model by an empty project of the same program. The three run flags keep
// their values; ArchivoProyecto is not touched. `comerciales` fills TablaDiametros
// (nominal = internal).
void NuevoProyecto(Proyecto& p, const std::vector<float>& comerciales, bool diametrosEnMilimetros);

bool HayProyecto(const Proyecto& p);

// First chamber row whose label equals `etiqueta` exactly; 0 when there is none.
int BuscarCamara(const Proyecto& p, const std::string& etiqueta);

// The question asked before chamber row `fila` is removed with the segments that start or end
// at it (the edit command EliminarCamaraConTramos removes them); nothing when no segment does
// (the chamber goes without asking).
std::optional<Mensaje> PreguntaEliminarCamara(const Proyecto& p, int fila, Interaccion& ui);

// New chamber at (x, y) with the general defaults, labelled MaxNumeroCamara + 1.
// Returns the new row. The optional chamber dialog is the caller's, before this call.
struct NuevaCamara {
  std::string Etiqueta;
  float Valores[camara::kColumnas] = {};  // columns 1..8, index 0 = column 1
};
NuevaCamara PropuestaCamara(const Proyecto& p, double x, double y);
int AgregarCamara(Proyecto& p, const NuevaCamara& c);

// New segment from `de` to `a` (chamber rows) with the general Manning n, and in the
// sanitary program the general population density. Returns the row.
struct NuevoTramo {
  float Valores[tramo_sanitario::kColumnas] = {};  // the longer of the two programs' rows
};
NuevoTramo PropuestaTramo(const Proyecto& p, int de, int a);
int AgregarTramo(Proyecto& p, const NuevoTramo& t);

// The whole number a label begins with (point as decimal separator), rounded, 0 when none.
std::int32_t NumeroDeEtiqueta(const std::string& etiqueta);
// Largest NumeroDeEtiqueta over all labels, never below 0.
void RecalcularMaxNumeroCamara(Proyecto& p);

// Why a typed chamber label cannot be stored, or empty when it can. A comma or a leading
// double quote would split or swallow the label when the project is saved and opened.
std::string ErrorEtiquetaCamara(const std::string& etiqueta);

// A label as a project file gives it back: its writer turns line breaks into blanks and its
// reader drops the blanks (spaces, tabs) at the ends. Labels typed, pasted or imported are
// kept so from the start, so an opened and saved project is the one that was saved.
std::string EtiquetaComoSeLee(std::string_view texto);

}  // namespace cauzal
