#include "sanitary/programas.h"

#include "engine/calculo.h"
#include "engine/diseno.h"
#include "engine/validacion.h"
#include "sanitary/archivo_sanitario.h"
#include "sanitary/archivo_sanitario_anterior.h"
#include "sanitary/calculo_sanitario.h"
#include "sanitary/tablas_sanitarias.h"

namespace cauzal {

namespace {

// The two newest layouts share the current reader; the older ones have readers of their own.
bool LeerSanitario(const std::string& version, LectorRegistros& r, Proyecto& p) {
  if (version != "Deruz Ivozoz 35c" && version != "Deruz Ivozoz 35b")
    return LeerVersionSanitariaAnterior(version, r, p);
  LeerVersion35c(r, p);
  return true;
}

constexpr FormatoProyecto kFormatoSanitario{"ALS", kVersionesSanitario, EscribirVersion35c,
                                            LeerSanitario, 8,
                                            AvisoVersionSanitariaAnterior};

// At least one peak-factor formula, and the consumption, the Manning n and the minimum
// depth not zero.
bool GeneralesSanitariosCompletos(const DatosGenerales& g) {
  bool formula = false;
  for (bool f : g.FormulasMayoracion) formula = formula || f;
  return formula && g.ConsumoPorHabitante != 0 && g.NManning != 0 && g.ProfundidadMinima != 0;
}

// A negative area or density makes the population, and the peak factor taken from it,
// meaningless (the square root of Harmon's formula has no value).
bool AreasNegativas(const Tabla& t, int k) {
  using namespace tramo_sanitario;
  for (int c : {k04AreaDomestica, k05Densidad, k06AreaIndustrial, k07AreaComercial,
                k08AreaInstitucional})
    if (t(k, c) < 0) return true;
  return false;
}

const char* GeneralSanitarioNoValido(const DatosGenerales& g) {
  using namespace rango;
  return Primero({
      {"Consumo Medio por Habitante", g.ConsumoPorHabitante, PositivoOCero},
      {"Coeficiente de Retorno", g.CoeficienteRetorno, NoNegativo},
      {"Contribución Industrial", g.ContribucionIndustrial, NoNegativo},
      {"Contribución Comercial", g.ContribucionComercial, NoNegativo},
      {"Contribución Institucional", g.ContribucionInstitucional, NoNegativo},
      {"Aporte por Conexiones Erradas", g.AporteConexionesErradas, NoNegativo},
      {"Aporte por Infiltración", g.AporteInfiltracion, NoNegativo},
  });
}

// Negative areas and densities have their own failure (AreasNegativas); here only what is
// no number at all.
const char* TramoSanitarioNoValido(const Tabla& t, int k) {
  using namespace tramo_sanitario;
  using rango::Finito;
  return rango::Primero({
      {"Área doméstica", t(k, k04AreaDomestica), Finito},
      {"Densidad de población", t(k, k05Densidad), Finito},
      {"Área industrial", t(k, k06AreaIndustrial), Finito},
      {"Área comercial", t(k, k07AreaComercial), Finito},
      {"Área institucional", t(k, k08AreaInstitucional), Finito},
  });
}

// The sanitary flow does not depend on the slope: one pass per segment.
bool CalcularTramoSanitario(ContextoCalculo& c, int k, bool continuar) {
  if (!CaudalSanitario(c, k, continuar)) return false;
  if (!DisenarTramo(c, k, continuar)) return false;
  if (c.metodo == kMetodoEnergia) AjustarPorEnergia(c, k);
  CompletarTramoSanitario(c, k);
  return true;
}

}  // namespace

const FormatoProyecto& FormatoSanitario() { return kFormatoSanitario; }

const PasosPrograma& PasosSanitarios() {
  // The sanitary completion leaves the inverts alone, so the slope search sets the
  // downstream one; a network counts as calculated only when nothing failed.
  static const PasosPrograma pasos{&kMapaSanitario, CalcularTramoSanitario,
                                   GeneralesSanitariosCompletos, AreasNegativas,
                                   true, true, false, &TablasSanitarias(),
                                   GeneralSanitarioNoValido, TramoSanitarioNoValido};
  return pasos;
}

void ConfigurarPrograma(Sesion& s) {
  const bool sanitario = s.variante == Variante::Sanitario;
  s.formato = sanitario ? &FormatoSanitario() : &FormatoPluvial();
  s.pasos = sanitario ? &PasosSanitarios() : &PasosPluviales();
}

}  // namespace cauzal
