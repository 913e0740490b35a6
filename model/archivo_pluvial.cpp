#include "model/archivo_pluvial.h"

namespace cauzal {

std::string EscribirVersion35(const Proyecto& p) {
  const DatosGenerales& g = p.Generales;
  EscritorRegistros w;
  w.LineaTexto(kVersionPluvial);
  w.LineaTexto(g.Titulo);
  w.LineaTexto(g.Subtitulo);
  w.Entero(p.NumTramos()).Entero(p.NumCamaras()).Real(g.CoeficienteImpermeabilidad)
      .Real(g.ProfundidadMinima).Real(g.FuerzaArrastreMinima).Real(g.VelocidadMinima)
      .Real(g.VelocidadMaxima).FinRegistro();
  w.Real(g.ProfundidadHidraulicaMaxima).Texto(g.FormulaTiempoEntrada).Real(g.CoeficienteRetardo)
      .Real(g.ConstanteVSuperficial).Real(g.AnchoCamara).Real(g.CaidaBatea).Real(g.NManning)
      .FinRegistro();
  EscribirVistaYFondo(w, p);
  w.LineaEntero(p.NumDiametros());
  EscribirTablas(w, p, tramo::kGuardadas);
  for (float v : p.CurvaLluvia) w.LineaVisualizacion(v);
  w.LineaEntero(g.AcumularCaudales);
  w.LineaReal(g.DiametroMinimo);
  w.LineaReal(p.RadioCamaras);
  w.LineaReal(g.TcMinimoInicial);
  w.LineaReal(g.TcMinimoNoInicial);
  w.LineaReal(g.TcMaximo);
  w.LineaReal(g.TeMinimo);
  w.LineaEntero(p.VerFondo);
  return w.Bytes();
}

void LeerDatosGeneralesPluviales(LectorRegistros& r, DatosGenerales& g) {
  g.CoeficienteImpermeabilidad = r.Real();
  g.ProfundidadMinima = r.Real();
  g.FuerzaArrastreMinima = r.Real();
  g.VelocidadMinima = r.Real();
  g.VelocidadMaxima = r.Real();
  g.ProfundidadHidraulicaMaxima = r.Real();
  g.FormulaTiempoEntrada = r.Campo();
  g.CoeficienteRetardo = r.Real();
  g.ConstanteVSuperficial = r.Real();
  g.AnchoCamara = r.Real();
  g.CaidaBatea = r.Real();
  g.NManning = r.Real();
}

void LeerVersion35(LectorRegistros& r, Proyecto& p) {
  DatosGenerales& g = p.Generales;
  g.Titulo = r.Linea();
  g.Subtitulo = r.Linea();
  int tramos = LeerCuenta(r, "tramos");
  int camaras = LeerCuenta(r, "cámaras");
  LeerDatosGeneralesPluviales(r, g);
  LeerVistaYFondo(r, p);
  int diametros = LeerCuenta(r, "diámetros");

  LeerTablas(r, p, tramos, camaras, diametros, tramo::kGuardadas);
  for (float& v : p.CurvaLluvia) {
    if (r.FinArchivo()) break;
    v = r.Real();
  }
  // Older saves end earlier: each trailing value is read only while the file goes on.
  if (!r.FinArchivo()) g.AcumularCaudales = static_cast<std::int16_t>(r.Entero());
  if (!r.FinArchivo()) g.DiametroMinimo = r.Real();
  if (!r.FinArchivo()) p.RadioCamaras = r.Real();
  if (!r.FinArchivo()) g.TcMinimoInicial = r.Real();
  if (!r.FinArchivo()) g.TcMinimoNoInicial = r.Real();
  if (!r.FinArchivo()) g.TcMaximo = r.Real();
  if (!r.FinArchivo()) g.TeMinimo = r.Real();
  if (!r.FinArchivo()) p.VerFondo = static_cast<std::int16_t>(r.Entero());
}

}  // namespace cauzal
