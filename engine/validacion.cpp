#include "engine/validacion.h"

namespace cauzal {

using namespace rango;

std::string CampoGeneralNoValido(const DatosGenerales& g, int modo) {
  const bool diametroMinimo = modo == 1 || modo == 2;
  const char* campo = Primero({
      {"Profundidad Mínima", g.ProfundidadMinima, PositivoOCero},
      {"N de Manning", g.NManning, PositivoOCero},
      {"Fuerza de Arrastre Mínima (Tao)", g.FuerzaArrastreMinima, NoNegativo},
      {"Velocidad Mínima", g.VelocidadMinima, NoNegativo},
      {"Profundidad Hidráulica Máxima (q/Q)", g.ProfundidadHidraulicaMaxima, Positivo},
      {"Caída Batea", g.CaidaBatea, Finito},
      {"Diámetro Mínimo", diametroMinimo ? g.DiametroMinimo : 0, PositivoOCero},
  });
  return campo ? campo : "";
}

std::string CampoTramoNoValido(const Proyecto& p, const MapaColumnas& m, int k) {
  const Tabla& t = p.TablaTramos;
  if (const char* campo = Primero({
          {"Longitud", t(k, m.longitud), PositivoOCero},
          {"Diámetro", t(k, m.diametro), PositivoOCero},
          {"N de Manning", t(k, m.manning), PositivoOCero},
          {"Restricción inicial", t(k, m.restriccionInicial), Finito},
          {"Restricción final", t(k, m.restriccionFinal), Finito},
          {"Ancho de excavación", t(k, m.anchoExcavacion), Finito},
      }))
    return campo;
  for (int col : {m.de, m.a}) {
    const int c = static_cast<int>(t(k, col));
    if (const char* campo = Primero({
            {"Cota Tapa", p.TablaCamaras(c, camara::k02CotaTapa), Finito},
            {"Profundidad Mínima", p.TablaCamaras(c, camara::k03ProfundidadMin), Finito},
            {"Q adicional", p.TablaCamaras(c, camara::k07QAdicional), Finito},
        }))
      return std::string(campo) + " de la Cámara [" + p.Nombre(c) + "]";
  }
  return {};
}

bool CurvaNoValida(const Proyecto& p) {
  for (float v : p.CurvaLluvia)
    if (!std::isfinite(v)) return true;
  return false;
}

}  // namespace cauzal
