// Column numbers of the storm project tables. The project file stores the tables
// column by column, so these numbers are fixed; each name carries its number.
#pragma once

namespace cauzal {

// TablaCamaras: one row per chamber.
namespace camara {
inline constexpr int kColumnas = 8;
inline constexpr int k01Numero = 1;           // numeric value of the label (0 when not numeric)
inline constexpr int k02CotaTapa = 2;         // cover level, m
inline constexpr int k03ProfundidadMin = 3;   // minimum depth, m
inline constexpr int k04Ancho = 4;            // chamber width, m (> 0)
inline constexpr int k05X = 5;                // X coordinate, m
inline constexpr int k06Y = 6;                // Y coordinate, m
inline constexpr int k07QAdicional = 7;       // additional inflow at the chamber, L/s
inline constexpr int k08Salidas = 8;          // working: non-initial segments leaving; not saved
inline constexpr int kGuardadas = 7;          // columns written to the project file
}  // namespace camara

// TablaTramos of the storm program: columns 1-13 input, 14-43 calculated.
namespace tramo {
inline constexpr int kColumnas = 43;
inline constexpr int kGuardadas = 39;          // columns written to the project file
inline constexpr int k01CamaraDe = 1;          // upstream chamber row; 0 = not set
inline constexpr int k02CamaraA = 2;           // downstream chamber row; 0 = not set
inline constexpr int k03Inicial = 3;           // head segment: 1 yes, 0 no
inline constexpr int k04Area = 4;              // own drainage area, ha
inline constexpr int k05Tc = 5;                // time of concentration, min
inline constexpr int k06Longitud = 6;          // length, m
inline constexpr int k07Diametro = 7;          // nominal diameter, in or mm
inline constexpr int k08Manning = 8;           // Manning n
inline constexpr int k09CotaTapaInicial = 9;   // cover level upstream, m
inline constexpr int k10CotaTapaFinal = 10;    // cover level downstream, m
inline constexpr int k11RestriccionInicial = 11;  // required invert depth upstream, m; 0 = none
inline constexpr int k12RestriccionFinal = 12;    // the same downstream, m
inline constexpr int k13AnchoExcavacion = 13;  // trench width, m
inline constexpr int k14QDiseno = 14;          // design flow, L/s
inline constexpr int k15Te = 15;               // entry time, min
inline constexpr int k16Tt = 16;               // travel time in the segment, min
inline constexpr int k17Intensidad = 17;       // rainfall intensity, L/s/ha
inline constexpr int k18QColector = 18;        // flow collected by the segment, L/s
inline constexpr int k19Pendiente = 19;        // slope, fraction (shown x100 as %)
inline constexpr int k20VLleno = 20;           // full-pipe velocity, m/s
inline constexpr int k21QLleno = 21;           // full-pipe flow, L/s
inline constexpr int k22qQ = 22;               // q/Q
inline constexpr int k23vV = 23;               // v/V
inline constexpr int k24VReal = 24;            // actual velocity, m/s
inline constexpr int k25dD = 25;               // d/D
inline constexpr int k26Tirante = 26;          // water depth d, m
inline constexpr int k27AreaMojada = 27;       // wetted flow area, m2
inline constexpr int k28AnchoSuperficie = 28;  // water-surface width, m
inline constexpr int k29ProfHidraulica = 29;   // hydraulic depth (col 27 / col 28), m
inline constexpr int k30Froude = 30;           // Froude number
inline constexpr int k31Tao = 31;              // tractive force, kg/m2
inline constexpr int k32BateaInicial = 32;     // invert level upstream, m
inline constexpr int k33BateaFinal = 33;       // invert level downstream, m
inline constexpr int k34ProfInicial = 34;      // depth upstream (col 9 - col 32), m
inline constexpr int k35ProfFinal = 35;        // depth downstream (col 10 - col 33), m
inline constexpr int k36ProfMedia = 36;        // mean depth, m
inline constexpr int k37Excavacion = 37;       // excavation volume, m3
inline constexpr int k38Caida = 38;            // drop in the downstream chamber, m
inline constexpr int k39Reservada = 39;        // saved and read back, no meaning
inline constexpr int k40QSinMinimo = 40;       // design flow before the 1.5 L/s minimum; not saved
inline constexpr int k41NoUsada = 41;
inline constexpr int k42Hp = 42;               // head loss of the energy method, m; not saved
inline constexpr int k43TramoReferencia = 43;  // upstream segment row chosen by the flow step
}  // namespace tramo

// TablaDiametros: the pipes a design may use.
namespace diametro {
inline constexpr int kColumnas = 2;
inline constexpr int k01Nominal = 1;  // in or mm
inline constexpr int k02Interno = 2;  // in or mm
}  // namespace diametro

}  // namespace cauzal
