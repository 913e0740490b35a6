#include "engine/programa.h"

#include "engine/calculo.h"
#include "engine/tablas_resultados.h"
#include "engine/validacion.h"

namespace cauzal {

namespace {

bool GeneralesPluvialesCompletos(const DatosGenerales& g) {
  return !(g.CoeficienteImpermeabilidad == 0 || g.NManning == 0 || g.ProfundidadMinima == 0 ||
           g.FormulaTiempoEntrada.empty() ||
           (g.FormulaTiempoEntrada == "KERBY" && g.CoeficienteRetardo <= 0) ||
           (g.FormulaTiempoEntrada == "SCS" && g.ConstanteVSuperficial <= 0));
}

const char* GeneralPluvialNoValido(const DatosGenerales& g) {
  using namespace rango;
  return Primero({
      {"Coeficiente de Impermeabilidad", g.CoeficienteImpermeabilidad, PositivoOCero},
      {"Coeficiente [m] de Retardo", g.CoeficienteRetardo, Finito},
      {"Constante [a] de V Superficial", g.ConstanteVSuperficial, Finito},
      {"Tc mínimo tramo inicial (min)", g.TcMinimoInicial, NoNegativo},
      {"Tc mínimo tramo no inicial (min)", g.TcMinimoNoInicial, NoNegativo},
      {"Tc máximo (min)", g.TcMaximo, NoNegativo},
      {"Te mínimo (min)", g.TeMinimo, NoNegativo},
  });
}

// A negative area would take flow away from every segment downstream.
const char* TramoPluvialNoValido(const Tabla& t, int k) {
  return rango::Primero({{"Área", t(k, tramo::k04Area), rango::NoNegativo}});
}

}  // namespace

const PasosPrograma& PasosPluviales() {
  // The storm completion sets the downstream invert; a run with failures still leaves the
  // network calculated (the failure is shown, the results stay).
  static const PasosPrograma pasos{&kMapaPluvial, CalcularTramoPluvial,
                                   GeneralesPluvialesCompletos, nullptr,
                                   false, false, true, &TablasPluviales(),
                                   GeneralPluvialNoValido, TramoPluvialNoValido};
  return pasos;
}

const PasosPrograma& PasosDe(const Sesion& s) {
  if (s.pasos) return *s.pasos;
  s.UsaPluvialPorOmision("pasos de cálculo");
  return PasosPluviales();
}

}  // namespace cauzal
