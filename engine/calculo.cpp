#include "engine/calculo.h"

#include <chrono>
#include <optional>
#include <cmath>

#include "engine/cantidades.h"
#include "engine/caudales_pluviales.h"
#include "engine/diseno.h"
#include "engine/linea_piezometrica.h"
#include "engine/preparacion.h"
#include "engine/programa.h"
#include "engine/red_incremental.h"
#include "engine/validacion.h"
#include "model/avisos.h"
#include "model/inicio.h"

namespace cauzal {

namespace {

std::string Etiqueta(const Proyecto& p, int k, int col) {
  int c = static_cast<int>(p.TablaTramos(k, col));
  return c >= 1 && c <= p.NumCamaras() ? p.Nombre(c) : std::string();
}

// Progress updates at most every 50 ms: a run over tens of thousands of segments would
// otherwise spend its time repainting.
class Avance {
 public:
  explicit Avance(Interaccion& ui) : ui_(ui) {}
  void Mostrar(const std::string& linea, int posicion, bool forzar = false) {
    using namespace std::chrono;
    auto ahora = steady_clock::now();
    if (!forzar && ahora - ultimo_ < milliseconds(50)) return;
    ultimo_ = ahora;
    ui_.ActualizarProgreso(linea, posicion);
  }
  // True at most every 20 ms: when to let the window look for an interruption.
  bool Toca() {
    auto ahora = std::chrono::steady_clock::now();
    if (ahora - revisado_ < std::chrono::milliseconds(20)) return false;
    revisado_ = ahora;
    return true;
  }

 private:
  Interaccion& ui_;
  std::chrono::steady_clock::time_point ultimo_{};
  std::chrono::steady_clock::time_point revisado_{};
};

}  // namespace

bool CalcularTramoPluvial(ContextoCalculo& c, int k, bool continuar) {
  // The storm flow depends on the slope through the entry time: repeat until the slope
  // search accepts the slope it started from. The search only steepens, by steps of 0.001
  // that single precision may store as 0.00099999; half a step tells a step from none.
  // It stops at kPendienteMaxima, so the passes are bounded; the count is a second guard.
  constexpr int kPasadasMaximas = static_cast<int>(kPendienteMaxima / 0.001) + 2;
  for (int pasada = 1;; ++pasada) {
    if (!CalcularCaudalesPluviales(c, k, continuar)) return false;
    float s0 = c.t(k, c.m.pendiente);
    if (!DisenarTramo(c, k, continuar)) return false;
    float s1 = c.t(k, c.m.pendiente);
    if (c.metodo == kMetodoEnergia) AjustarPorEnergia(c, k);
    CompletarTramo(c, k);
    if (std::fabs(double{s1} - double{s0}) < 0.0005) return true;
    if (pasada >= kPasadasMaximas) {
      c.FalloDeDatos(kPendienteSinSolucion, k);
      return false;
    }
  }
}

bool CalcularTramo(ContextoCalculo& c, int k, bool continuar) {
  const bool completo = c.programa.calcularTramo(c, k, continuar);
  // Absurd data (lengths or areas of 1e30) can overflow the single-precision cells: no
  // such value may stay in the table or reach a file, a table or a drawing.
  bool fueraDeRango = false;
  float* fila = c.t.Fila(k);
  for (int col = 0; col < c.t.Columnas(); ++col) {
    if (std::isfinite(fila[col])) continue;
    fila[col] = 0;
    fueraDeRango = true;
  }
  if (fueraDeRango) {
    c.FalloDeDatos(kResultadoFueraDeRango, k);
    return false;
  }
  return completo;
}

void CalcularRed(Sesion& s, bool progreso, bool continuar) {
  Proyecto& p = s.proyecto;
  EstadoDeCalculo& e = p.Calculo;
  e.TramoFalla = 0;
  e.TramoInsuficiente = 0;
  e.EstadoCalculo = kSinFalla;
  e.RedCalculada = false;
  Espera espera(*s.ui);
  ContextoCalculo c(s);
  const int n = p.NumTramos();
  Avance avance(*s.ui);
  if (progreso) s.ui->MostrarProgreso("Calculando...", 0, 100);
  auto detener = [&] {
    if (progreso) s.ui->CerrarProgreso();
  };

  for (int k = 1; k <= n; ++k) {
    if (progreso)
      avance.Mostrar("Tramo [" + Etiqueta(p, k, c.m.de) + "," + Etiqueta(p, k, c.m.a) + "]",
                     static_cast<int>(static_cast<double>(k) / n * 100));
    CotasIniciales(c, k);
    if (e.EstadoCalculo > 0 && !p.Verificando) return detener();
    if (!CalcularTramo(c, k, continuar)) return detener();
  }
  CamarasDeCaida(c);
  CalcularCantidades(p, c.m);
  e.RedCalculada = !c.programa.calculadaSoloSinFalla || e.EstadoCalculo == kSinFalla;
  detener();
}

float SiguienteDiametro(const Sesion& s, float d) {
  for (float v : s.DiametrosComerciales)
    if (v > d) return v;
  return d;
}

namespace {

// After a run that left the network calculated: every chamber where flow arrives and only
// initial segments leave, so that flow is carried nowhere. A warning; the results stand.
void AvisarCaudalSinSalida(Sesion& s) {
  if (!s.proyecto.Calculo.RedCalculada) return;
  const std::vector<std::string> avisos = CamarasSinSalida(s.proyecto, s.SeparadorDecimal);
  if (avisos.empty()) return;
  Mensaje m;
  m.titulo = "Caudal sin salida";
  m.icono = Icono::Exclamacion;
  m.lineasAparte = true;
  for (const std::string& aviso : avisos) m.texto += (m.texto.empty() ? "" : "\n") + aviso;
  s.ui->Mostrar(m);
}

}  // namespace

void CalcularSimple(Sesion& s) {
  Proyecto& p = s.proyecto;
  if (p.ProyectoModificado) p.Calculo.RedCalculada = false;
  const bool corre = !p.Calculo.RedCalculada && PrepararCalculo(s, false);
  if (corre) CalcularRed(s, true, false);
  MostrarErrorCalculo(s);
  if (corre) AvisarCaudalSinSalida(s);
}

namespace {

// The automatic run; `referencia` computes every repetition from the first segment.
void Automatico(Sesion& s, bool referencia) {
  Proyecto& p = s.proyecto;
  EstadoDeCalculo& e = p.Calculo;
  const bool corre = PrepararCalculo(s, true);
  if (corre) {
    s.ui->MostrarProgreso("Cálculo Automático", 0, p.NumTramos());
    Avance avance(*s.ui);
    // A verification records its zero slopes outside the first-failure rule: plain driver.
    std::optional<RedIncremental> red;
    if (!referencia && !p.Verificando) red.emplace(s);
    const int columnaDiametro = PasosDe(s).mapa->diametro;
    for (;;) {
      if (red) red->Repeticion();
      else CalcularRed(s, false, true);
      if (e.EstadoCalculo == kInterrumpido) break;
      if (e.TramoInsuficiente == 0) break;
      const int k = e.TramoInsuficiente;
      float& diametro = p.TablaTramos(k, columnaDiametro);
      float siguiente = SiguienteDiametro(s, diametro);
      if (siguiente == diametro) {
        e.TramoFalla = k;
        break;
      }
      diametro = siguiente;
      if (red) red->Marcar(k);
      avance.Mostrar("Tramo " + Etiqueta(p, k, tramo::k01CamaraDe) + " - " +
                         Etiqueta(p, k, tramo::k02CamaraA),
                     k);
      if (avance.Toca() && s.ui->Interrumpir()) {
        e.EstadoCalculo = kInterrumpido;
        break;
      }
    }
    s.ui->CerrarProgreso();
  }
  MostrarErrorCalculo(s);
  if (corre) AvisarCaudalSinSalida(s);
}

}  // namespace

void CalcularAutomatico(Sesion& s) { Automatico(s, false); }

void CalcularAutomaticoReferencia(Sesion& s) { Automatico(s, true); }

void Calcular(Sesion& s, bool mostrarMensaje) {
  Proyecto& p = s.proyecto;
  if (!HayProyecto(p)) {
    Avisar(s, "No se ha definido un proyecto", Icono::Exclamacion);
    return;
  }
  int modo = s.config.ModoCalculo;
  p.Verificando = modo == kVerificarRed;
  if (modo == kCalcularDiametros || modo == kBateasYDiametros) CalcularAutomatico(s);
  else CalcularSimple(s);
  if (mostrarMensaje && p.Calculo.EstadoCalculo == kSinFalla)
    Avisar(s, modo == kVerificarRed ? "La red se verificó exitósamente"
                                    : "El cálculo se realizó exitósamente",
           Icono::Informacion);
}

bool EditarTramoFalla(Sesion& s) {
  const Proyecto& p = s.proyecto;
  const int codigo = CodigoComun(s.variante, p.Calculo.EstadoCalculo);
  const int k = p.Calculo.TramoFalla;
  static const int kEditables[] = {3,  5,  6,  7,  10, 11, 12, 13, 14, 16,
                                   kDatosNegativos, kCaudalFueraDeRango, kValorNoValido,
                                   kPendienteSinSolucion, kResultadoFueraDeRango};
  bool editable = false;
  for (int e : kEditables) editable = editable || e == codigo;
  if (!editable || k < 1 || k > p.NumTramos() || !s.EditarTramo) return false;
  Mensaje m;
  m.texto = "Desea editar el tramo [" + Etiqueta(p, k, tramo::k01CamaraDe) + "," +
            Etiqueta(p, k, tramo::k02CamaraA) + "] ?";
  m.icono = Icono::Pregunta;
  m.botones = Botones::SiNo;
  m.porDefecto = Respuesta::Si;
  if (s.ui->Mostrar(m) != Respuesta::Si) return false;
  return s.EditarTramo(k);
}

namespace {

void OlvidarResultados(Proyecto& p) {
  p.Calculo.RedCalculada = false;
  p.Calculo.TramoFalla = 0;
  p.Calculo.TramoInsuficiente = 0;
  p.Calculo.EstadoCalculo = kSinFalla;
}

}  // namespace

void ElegirMetodo(Sesion& s, int metodo) {
  if (s.config.MetodoCalculo == metodo) return;
  s.config.MetodoCalculo = metodo;
  OlvidarResultados(s.proyecto);
  std::string error;
  GrabarConfiguracion(s, error);
}

void ElegirModo(Sesion& s, int modo) {
  s.config.ModoCalculo = modo;
  s.proyecto.Calculo.RedCalculada = false;
}

void Recalcular(Sesion& s) {
  OlvidarResultados(s.proyecto);
  Calcular(s, true);
  if (s.proyecto.Calculo.EstadoCalculo != kSinFalla && EditarTramoFalla(s)) Calcular(s, true);
}

bool PrepararTabla(Sesion& s, int tipo) {
  Proyecto& p = s.proyecto;
  if (!HayProyecto(p)) {
    Avisar(s, "No se ha definido un proyecto", Icono::Exclamacion);
    return false;
  }
  Calcular(s, false);
  if (tipo == 4) return p.Calculo.RedCalculada || p.Verificando;
  if (p.Calculo.EstadoCalculo != kSinFalla && EditarTramoFalla(s)) Calcular(s, false);
  return true;
}

}  // namespace cauzal
