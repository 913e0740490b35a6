// A small storm network built by hand for the engine tests: chambers "1".."n" with cover
// levels and coordinates, segments by chamber rows, a flat rain curve and the shipped
// 100-row relation table.
#pragma once

#include <string>

#include "comun/interaccion_guion.h"
#include "model/archivos.h"
#include "model/referencias.h"
#include "model/sesion.h"

namespace cauzal::prueba {

struct RedPrueba {
  InteraccionGuion ui;
  Sesion s{Variante::Pluvial, ui};
  Proyecto& p = s.proyecto;

  explicit RedPrueba(float intensidad = 200) {
    std::string error, mensaje;
    auto bytes = LeerArchivoCompleto(std::string(CAUZAL_FUENTES) + "/data/REL_HDCS.DAT", error);
    s.relaciones = *TablaRelacionesDesde(std::nullopt, bytes, mensaje);
    s.DiametrosComerciales = DiametrosIncorporados(false);
    NuevoProyecto(p, s.DiametrosComerciales, false);
    p.Generales.FormulaTiempoEntrada = "FAA";
    p.CurvaLluvia.fill(intensidad);
  }
  int Camara(float cotaTapa, float x = 0, float y = 0) {
    int c = p.NumCamaras() + 1;
    p.RedimensionarCamaras(c);
    p.TablaCamaras(c, camara::k01Numero) = static_cast<float>(c);
    p.TablaCamaras(c, camara::k02CotaTapa) = cotaTapa;
    p.TablaCamaras(c, camara::k03ProfundidadMin) = 1.2f;
    p.TablaCamaras(c, camara::k04Ancho) = 1.2f;
    p.TablaCamaras(c, camara::k05X) = x;
    p.TablaCamaras(c, camara::k06Y) = y;
    p.Nombre(c) = std::to_string(c);
    return c;
  }
  int Tramo(int de, int a, bool inicial, float area = 0.05f, float longitud = 50,
            float diametro = 10) {
    p.TablaTramos.AgregarFila();
    int k = p.NumTramos();
    p.TablaTramos(k, tramo::k01CamaraDe) = static_cast<float>(de);
    p.TablaTramos(k, tramo::k02CamaraA) = static_cast<float>(a);
    p.TablaTramos(k, tramo::k03Inicial) = inicial ? 1.0f : 0.0f;
    p.TablaTramos(k, tramo::k04Area) = area;
    p.TablaTramos(k, tramo::k06Longitud) = longitud;
    p.TablaTramos(k, tramo::k07Diametro) = diametro;
    p.TablaTramos(k, tramo::k08Manning) = 0.013f;
    return k;
  }
  float& operator()(int k, int col) { return p.TablaTramos(k, col); }
  int Estado() const { return p.Calculo.EstadoCalculo; }
  // Text of the last message shown, or "" when none.
  std::string UltimoMensaje() const { return ui.mostrados.empty() ? "" : ui.mostrados.back().texto; }
};

}  // namespace cauzal::prueba
