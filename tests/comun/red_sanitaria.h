// A small sanitary network built by hand for the tests: chambers "1".."n" with cover levels
// and coordinates, segments by chamber rows, the general data of a residential district
// (150 L/hab/day, 200 hab/ha, return 0.8, Harmon's formula only) and the shipped relation
// table.
#pragma once

#include <string>

#include "comun/interaccion_guion.h"
#include "model/archivos.h"
#include "model/referencias.h"
#include "model/sesion.h"
#include "sanitary/programas.h"

namespace cauzal::prueba {

struct RedSanitaria {
  InteraccionGuion ui;
  Sesion s{Variante::Sanitario, ui};
  bool configurada = (ConfigurarPrograma(s), true);
  Proyecto& p = s.proyecto;

  RedSanitaria() {
    std::string error, mensaje;
    auto bytes = LeerArchivoCompleto(std::string(CAUZAL_FUENTES) + "/data/REL_HDCS.DAT", error);
    s.relaciones = *TablaRelacionesDesde(std::nullopt, bytes, mensaje);
    s.DiametrosComerciales = DiametrosIncorporados(false);
    NuevoProyecto(p, s.DiametrosComerciales, false);
    DatosGenerales& g = p.Generales;
    g.ConsumoPorHabitante = 150;
    g.DensidadPoblacion = 200;
    g.CoeficienteRetorno = 0.8f;
    g.FormulasMayoracion[kHarmon] = true;
  }
  int Camara(float cotaTapa, float x = 0, float y = 0) {
    NuevaCamara c = PropuestaCamara(p, x, y);
    c.Valores[camara::k02CotaTapa - 1] = cotaTapa;
    return AgregarCamara(p, c);
  }
  // A segment with the project's density on `areaDomestica` and the general Manning n.
  int Tramo(int de, int a, bool inicial, float areaDomestica = 0, float longitud = 60,
            float diametro = 8) {
    NuevoTramo t = PropuestaTramo(p, de, a);
    t.Valores[tramo_sanitario::k03Inicial - 1] = inicial ? 1.0f : 0.0f;
    t.Valores[tramo_sanitario::k04AreaDomestica - 1] = areaDomestica;
    t.Valores[tramo_sanitario::k09Longitud - 1] = longitud;
    t.Valores[tramo_sanitario::k10Diametro - 1] = diametro;
    t.Valores[tramo_sanitario::k16AnchoExcavacion - 1] = 0.6f;
    return AgregarTramo(p, t);
  }
  float& operator()(int k, int col) { return p.TablaTramos(k, col); }
  int Estado() const { return p.Calculo.EstadoCalculo; }
};

}  // namespace cauzal::prueba
