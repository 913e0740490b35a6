#include "model/archivo_pluvial.h"

#include <cmath>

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
  w.Real(p.PlanoXmin).Real(p.PlanoXmax).Real(p.PlanoYmin).Real(p.PlanoYmax)
      .Booleano(p.IgnorarRestricciones).Booleano(p.Verificando).FinRegistro();
  w.Booleano(p.DiametrosMinimos).FinRegistro();
  w.LineaTexto(g.ImagenFondo);
  w.Real(g.FondoXi).Real(g.FondoXf).Real(g.FondoYi).Real(g.FondoYf).FinRegistro();
  w.LineaEntero(p.NumDiametros());
  for (int t = 1; t <= p.NumTramos(); ++t)
    for (int c = 1; c <= tramo::kGuardadas; ++c) w.LineaReal(p.TablaTramos(t, c));
  for (int k = 1; k <= p.NumCamaras(); ++k) {
    for (int c = 1; c <= camara::kGuardadas; ++c) w.LineaReal(p.TablaCamaras(k, c));
    w.LineaTexto(p.Nombre(k));
  }
  for (int d = 1; d <= p.NumDiametros(); ++d) {
    w.LineaReal(p.TablaDiametros(d, diametro::k01Nominal));
    w.LineaReal(p.TablaDiametros(d, diametro::k02Interno));
  }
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

namespace {

int Cuenta(LectorRegistros& r, const char* que) {
  int linea = r.LineaActual();
  int n = r.Entero();
  if (n < 0 || n > kMaxFilas)
    throw ErrorLectura(std::string("Número de ") + que + " fuera de rango (" +
                           std::to_string(n) + ") en la línea " + std::to_string(linea),
                       linea);
  return n;
}

}  // namespace

void LeerVersion35(LectorRegistros& r, Proyecto& p) {
  DatosGenerales& g = p.Generales;
  g.Titulo = r.Linea();
  g.Subtitulo = r.Linea();
  int tramos = Cuenta(r, "tramos");
  int camaras = Cuenta(r, "cámaras");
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
  p.PlanoXmin = r.Real();
  p.PlanoXmax = r.Real();
  p.PlanoYmin = r.Real();
  p.PlanoYmax = r.Real();
  p.IgnorarRestricciones = r.Booleano();
  p.Verificando = r.Booleano();
  p.DiametrosMinimos = r.Booleano();
  g.ImagenFondo = r.Linea();
  g.FondoXi = r.Real();
  g.FondoXf = r.Real();
  g.FondoYi = r.Real();
  g.FondoYf = r.Real();
  int diametros = Cuenta(r, "diámetros");

  p.TablaTramos.Redimensionar(tramos);
  p.RedimensionarCamaras(camaras);
  p.TablaDiametros.Redimensionar(diametros);
  for (int t = 1; t <= tramos; ++t)
    for (int c = 1; c <= tramo::kGuardadas; ++c) p.TablaTramos(t, c) = r.Real();
  for (int k = 1; k <= camaras; ++k) {
    for (int c = 1; c <= camara::kGuardadas; ++c) p.TablaCamaras(k, c) = r.Real();
    p.Nombre(k) = r.Campo();
  }
  for (int d = 1; d <= diametros; ++d) {
    p.TablaDiametros(d, diametro::k01Nominal) = r.Real();
    p.TablaDiametros(d, diametro::k02Interno) = r.Real();
  }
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

void AnchosExcavacionDesdeDiametros(Proyecto& p) {
  for (int t = 1; t <= p.NumTramos(); ++t) {
    double x = static_cast<double>(p.TablaTramos(t, tramo::k07Diametro)) * 2.54;
    x = x > 0 ? std::floor(x) + 1 : std::floor(x);
    p.TablaTramos(t, tramo::k13AnchoExcavacion) = static_cast<float>(x / 100);
  }
}

}  // namespace cauzal
