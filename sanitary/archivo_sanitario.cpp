#include "sanitary/archivo_sanitario.h"

namespace cauzal {

std::string EscribirVersion35c(const Proyecto& p) {
  const DatosGenerales& g = p.Generales;
  EscritorRegistros w;
  w.LineaTexto(kVersionSanitario);
  w.LineaTexto(g.Titulo);
  w.LineaTexto(g.Subtitulo);
  w.Entero(p.NumTramos()).Entero(p.NumCamaras()).Real(g.ConsumoPorHabitante)
      .Real(g.DensidadPoblacion).Real(g.CoeficienteRetorno).Real(g.ContribucionIndustrial)
      .Real(g.ContribucionComercial).Real(g.ContribucionInstitucional).FinRegistro();
  for (bool formula : g.FormulasMayoracion) w.Booleano(formula).FinRegistro();
  w.Real(g.AporteConexionesErradas).Real(g.AporteInfiltracion).Real(g.ProfundidadMinima)
      .Real(g.FuerzaArrastreMinima).Real(g.VelocidadMinima).Real(g.ProfundidadHidraulicaMaxima)
      .Real(g.AnchoCamara).Real(g.CaidaBatea).Real(g.NManning).FinRegistro();
  EscribirVistaYFondo(w, p);
  w.LineaEntero(p.NumDiametros());
  EscribirTablas(w, p, tramo_sanitario::kGuardadas);
  w.LineaEntero(g.AcumularCaudales);
  w.LineaReal(g.DiametroMinimo);
  w.LineaReal(p.RadioCamaras);
  w.LineaEntero(p.VerFondo);
  return w.Bytes();
}

void LeerAportesSanitarios(LectorRegistros& r, DatosGenerales& g) {
  g.ConsumoPorHabitante = r.Real();
  g.DensidadPoblacion = r.Real();
  g.CoeficienteRetorno = r.Real();
  g.ContribucionIndustrial = r.Real();
  g.ContribucionComercial = r.Real();
  g.ContribucionInstitucional = r.Real();
}

void LeerCriteriosSanitarios(LectorRegistros& r, DatosGenerales& g) {
  g.AporteConexionesErradas = r.Real();
  g.AporteInfiltracion = r.Real();
  g.ProfundidadMinima = r.Real();
  g.FuerzaArrastreMinima = r.Real();
  g.VelocidadMinima = r.Real();
  g.ProfundidadHidraulicaMaxima = r.Real();
  g.AnchoCamara = r.Real();
  g.CaidaBatea = r.Real();
  g.NManning = r.Real();
}

void LeerVersion35c(LectorRegistros& r, Proyecto& p) {
  DatosGenerales& g = p.Generales;
  g.Titulo = r.Linea();
  g.Subtitulo = r.Linea();
  int tramos = LeerCuenta(r, "tramos");
  int camaras = LeerCuenta(r, "cámaras");
  LeerAportesSanitarios(r, g);
  for (bool& formula : g.FormulasMayoracion) formula = r.Booleano();
  LeerCriteriosSanitarios(r, g);
  LeerVistaYFondo(r, p);
  int diametros = LeerCuenta(r, "diámetros");
  LeerTablas(r, p, tramos, camaras, diametros, tramo_sanitario::kGuardadas);
  // Older saves end earlier: each trailing value is read only while the file goes on.
  if (!r.FinArchivo()) g.AcumularCaudales = static_cast<std::int16_t>(r.Entero());
  if (!r.FinArchivo()) g.DiametroMinimo = r.Real();
  if (!r.FinArchivo()) p.RadioCamaras = r.Real();
  if (!r.FinArchivo()) p.VerFondo = static_cast<std::int16_t>(r.Entero());
}

}  // namespace cauzal
