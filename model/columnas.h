// Column numbers of the project tables. The project file stores the tables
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

// TablaTramos of the sanitary program: columns 1-16 input, 17-58 calculated.
namespace tramo_sanitario {
inline constexpr int kColumnas = 58;
inline constexpr int kGuardadas = 48;          // columns written to the project file
inline constexpr int kEntrada = 16;            // columns the user types
inline constexpr int k01CamaraDe = 1;          // upstream chamber row; 0 = not set
inline constexpr int k02CamaraA = 2;           // downstream chamber row; 0 = not set
inline constexpr int k03Inicial = 3;           // head segment: 1 yes, 0 no
inline constexpr int k04AreaDomestica = 4;     // own domestic area, ha
inline constexpr int k05Densidad = 5;          // population density of that area, hab/ha
inline constexpr int k06AreaIndustrial = 6;    // own industrial area, ha
inline constexpr int k07AreaComercial = 7;     // own commercial area, ha
inline constexpr int k08AreaInstitucional = 8; // own institutional area, ha
inline constexpr int k09Longitud = 9;          // length, m
inline constexpr int k10Diametro = 10;         // nominal diameter, in or mm
inline constexpr int k11Manning = 11;          // Manning n
inline constexpr int k12CotaTapaInicial = 12;  // cover level upstream, m
inline constexpr int k13CotaTapaFinal = 13;    // cover level downstream, m
inline constexpr int k14RestriccionInicial = 14;  // required invert depth upstream, m; 0 = none
inline constexpr int k15RestriccionFinal = 15;    // the same downstream, m
inline constexpr int k16AnchoExcavacion = 16;  // trench width, m (never changed by a run)
inline constexpr int k17AreaDomAcumulada = 17; // domestic area drained, own and upstream, ha
inline constexpr int k18LongitudAcumulada = 18;  // m
inline constexpr int k19QDomestico = 19;       // accumulated domestic mean flow Qdom, L/s
inline constexpr int k20QIndustrial = 20;      // accumulated industrial flow Qind, L/s
inline constexpr int k21QComercial = 21;       // accumulated commercial flow Qcom, L/s
inline constexpr int k22QInstitucional = 22;   // accumulated institutional flow Qins, L/s
inline constexpr int k23FactorMayoracion = 23; // peak factor of the segment
inline constexpr int k24QConexionesErradas = 24;  // accumulated wrong-connection flow, L/s
inline constexpr int k25QInfiltracion = 25;    // accumulated infiltration flow, L/s
inline constexpr int k26QDiseno = 26;          // design flow, L/s
inline constexpr int k27Pendiente = 27;        // slope, fraction (shown x100 as %)
inline constexpr int k28VLleno = 28;           // full-pipe velocity, m/s
inline constexpr int k29QLleno = 29;           // full-pipe flow, L/s
inline constexpr int k30qQ = 30;               // q/Q
inline constexpr int k31vV = 31;               // v/V
inline constexpr int k32VReal = 32;            // actual velocity, m/s
inline constexpr int k33Hp = 33;               // head loss of the energy method, m
inline constexpr int k34BateaInicial = 34;     // invert level upstream, m
inline constexpr int k35BateaFinal = 35;       // invert level downstream, m
inline constexpr int k36ProfInicial = 36;      // depth upstream (col 12 - col 34), m
inline constexpr int k37ProfFinal = 37;        // depth downstream (col 13 - col 35), m
inline constexpr int k38ProfMedia = 38;        // mean depth, m
inline constexpr int k39Excavacion = 39;       // excavation volume, m3
inline constexpr int k40Caida = 40;            // drop in the downstream chamber, m
inline constexpr int k41AreaIndAcumulada = 41; // ha
inline constexpr int k42AreaComAcumulada = 42; // ha
inline constexpr int k43AreaInsAcumulada = 43; // ha
inline constexpr int k44AreaTotal = 44;        // cols 17 + 41 + 42 + 43, ha
inline constexpr int k45Tao = 45;              // tractive force, kg/m2
inline constexpr int k46Froude = 46;           // Froude number
inline constexpr int k47dD = 47;               // d/D
inline constexpr int k48Tirante = 48;          // water depth d, m
inline constexpr int k49QSinMinimo = 49;       // design flow before the 1.5 L/s minimum; not saved
inline constexpr int k50NoUsada = 50;
inline constexpr int k51Poblacion = 51;        // accumulated population, hab; not saved
inline constexpr int k52QmdTotal = 52;         // accumulated mean daily flow QmdT, L/s; not saved
inline constexpr int k53QMH = 53;              // peak hourly flow of the own land, L/s; not saved
inline constexpr int k54QMHTotal = 54;         // accumulated own peak hourly flows, L/s; not saved
inline constexpr int k55Theta = 55;            // central angle of the water surface, rad; not saved
inline constexpr int k56RadioHidraulico = 56;  // m; not saved
inline constexpr int k57QAguasArriba = 57;     // upstream flows taken in, L/s; not saved
inline constexpr int k58TramoReferencia = 58;  // governing arriving row (0 = none); not saved
}  // namespace tramo_sanitario

// TablaDiametros: the pipes a design may use.
namespace diametro {
inline constexpr int kColumnas = 2;
inline constexpr int k01Nominal = 1;  // in or mm
inline constexpr int k02Interno = 2;  // in or mm
}  // namespace diametro

}  // namespace cauzal
