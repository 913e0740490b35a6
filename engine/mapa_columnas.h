// Where each quantity of the design lives in a segment row. The storm and the sanitary
// programs keep the same quantities in different columns; the checks, the ordering, the
// hydraulics and the design methods read and write through one of these maps.
#pragma once

#include "model/columnas.h"
#include "model/variante.h"

namespace cauzal {

struct MapaColumnas {
  int de, a, inicial;
  int longitud, diametro, manning;
  int tapaInicial, tapaFinal, restriccionInicial, restriccionFinal, anchoExcavacion;
  int qDiseno, pendiente, vLleno, qLleno, qQ, vV, vReal, dD, tirante;
  int area, anchoSuperficie, profHidraulica;  // 0 where the program keeps no such column
  int angulo, radioHidraulico;                // 0 where the program keeps no such column
  int froude, tao;
  int bateaInicial, bateaFinal, profInicial, profFinal, profMedia, excavacion, caida;
  int hp, gobernante;
  int columnasReordenadas;  // columns 1..n move with a row when the segments are reordered
};

inline constexpr MapaColumnas kMapaPluvial{
    tramo::k01CamaraDe, tramo::k02CamaraA, tramo::k03Inicial,
    tramo::k06Longitud, tramo::k07Diametro, tramo::k08Manning,
    tramo::k09CotaTapaInicial, tramo::k10CotaTapaFinal, tramo::k11RestriccionInicial,
    tramo::k12RestriccionFinal, tramo::k13AnchoExcavacion,
    tramo::k14QDiseno, tramo::k19Pendiente, tramo::k20VLleno, tramo::k21QLleno, tramo::k22qQ,
    tramo::k23vV, tramo::k24VReal, tramo::k25dD, tramo::k26Tirante,
    tramo::k27AreaMojada, tramo::k28AnchoSuperficie, tramo::k29ProfHidraulica,
    0, 0,
    tramo::k30Froude, tramo::k31Tao,
    tramo::k32BateaInicial, tramo::k33BateaFinal, tramo::k34ProfInicial, tramo::k35ProfFinal,
    tramo::k36ProfMedia, tramo::k37Excavacion, tramo::k38Caida,
    tramo::k42Hp, tramo::k43TramoReferencia,
    41};

// The sanitary segment table (58 columns) keeps the same quantities elsewhere; it has no
// wetted area, top width or hydraulic depth columns but keeps the angle and the radius.
inline constexpr MapaColumnas kMapaSanitario{
    tramo_sanitario::k01CamaraDe, tramo_sanitario::k02CamaraA, tramo_sanitario::k03Inicial,
    tramo_sanitario::k09Longitud, tramo_sanitario::k10Diametro, tramo_sanitario::k11Manning,
    tramo_sanitario::k12CotaTapaInicial, tramo_sanitario::k13CotaTapaFinal,
    tramo_sanitario::k14RestriccionInicial, tramo_sanitario::k15RestriccionFinal,
    tramo_sanitario::k16AnchoExcavacion,
    tramo_sanitario::k26QDiseno, tramo_sanitario::k27Pendiente, tramo_sanitario::k28VLleno,
    tramo_sanitario::k29QLleno, tramo_sanitario::k30qQ, tramo_sanitario::k31vV,
    tramo_sanitario::k32VReal, tramo_sanitario::k47dD, tramo_sanitario::k48Tirante,
    0, 0, 0,
    tramo_sanitario::k55Theta, tramo_sanitario::k56RadioHidraulico,
    tramo_sanitario::k46Froude, tramo_sanitario::k45Tao,
    tramo_sanitario::k34BateaInicial, tramo_sanitario::k35BateaFinal,
    tramo_sanitario::k36ProfInicial, tramo_sanitario::k37ProfFinal,
    tramo_sanitario::k38ProfMedia, tramo_sanitario::k39Excavacion, tramo_sanitario::k40Caida,
    tramo_sanitario::k33Hp, tramo_sanitario::k58TramoReferencia,
    50};

inline const MapaColumnas& MapaDe(Variante v) {
  return v == Variante::Pluvial ? kMapaPluvial : kMapaSanitario;
}

}  // namespace cauzal
