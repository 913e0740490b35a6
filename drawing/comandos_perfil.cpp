#include "drawing/comandos_perfil.h"

#include "drawing/perfil_longitudinal.h"
#include "engine/calculo.h"
#include "engine/mapa_columnas.h"
#include "engine/preparacion.h"
#include "model/avisos.h"
#include "model/texto.h"

namespace cauzal {

namespace {

bool SinAncho(Sesion& s, int camara, const std::string& etiqueta) {
  if (camara < 1 || camara > s.proyecto.NumCamaras()) return true;
  if (s.proyecto.TablaCamaras(camara, camara::k04Ancho) != 0) return false;
  Avisar(s, "No ha indicado el ancho de la cámara #" + etiqueta, Icono::Ninguno);
  return true;
}

bool NoDibujable(Sesion& s) {
  Avisar(s, "No es posible dibujar el perfil", Icono::Exclamacion);
  return false;
}

int Camara(const Proyecto& p, int fila, int columna) {
  return static_cast<int>(p.TablaTramos(fila, columna));
}

// The first segment in table order from chamber row `de` to chamber row `a`; 0 when none.
int TramoEntre(const Proyecto& p, int de, int a) {
  const MapaColumnas& m = MapaDe(p.variante);
  if (de == 0 || a == 0) return 0;
  for (int k = 1; k <= p.NumTramos(); ++k)
    if (Camara(p, k, m.de) == de && Camara(p, k, m.a) == a) return k;
  return 0;
}

}  // namespace

bool NivelesCalculados(const Proyecto& p, const std::vector<int>& filas) {
  const EstadoDeCalculo& e = p.Calculo;
  const int codigo = CodigoComun(p.variante, e.EstadoCalculo);
  if (codigo == kSinFalla) return true;
  const bool curva = p.variante == Variante::Pluvial &&
                     (codigo == kCurvaVacia || codigo == kFueraDeCurva || codigo == kIntensidadCero);
  if (codigo != kInsuficiencia && !curva) return false;
  // A verification goes on past a segment without capacity: every level is computed.
  if (codigo == kInsuficiencia && p.Verificando) return true;
  // The run stopped at TramoFalla (rows are in calculation order): the rows before it were
  // computed; that segment itself only when its capacity, not its flow, failed.
  for (int fila : filas) {
    if (fila > e.TramoFalla) return false;
    if (fila == e.TramoFalla && codigo != kInsuficiencia) return false;
  }
  return true;
}

std::optional<std::vector<int>> PrepararPerfilSecuencia(Sesion& s, const std::string& secuencia) {
  const Proyecto& p = s.proyecto;
  std::vector<int> filas = ArmarSecuencia(p, secuencia);
  if (filas.empty()) {
    Avisar(s, "La secuencia de tramos indicada no existe", Icono::Informacion, "Secuencia Errada",
           Botones::AceptarCancelar);
    return std::nullopt;
  }
  const MapaColumnas& m = MapaDe(p.variante);
  for (int fila : filas) {
    for (int columna : {m.de, m.a}) {
      const int c = Camara(p, fila, columna);
      if (SinAncho(s, c, c >= 1 && c <= p.NumCamaras() ? p.Nombre(c) : "")) return std::nullopt;
    }
  }
  // The run may put the segments in another order: the path is looked up again after it.
  Calcular(s, false);
  filas = ArmarSecuencia(p, secuencia);
  if (filas.empty() || !NivelesCalculados(p, filas)) {
    NoDibujable(s);
    return std::nullopt;
  }
  return filas;
}

std::vector<TramoPiezometrico> PiezometricaDelCamino(const Sesion& s,
                                                    const std::vector<int>& filas) {
  OpcionesPiezometrica o = s.piezometrica;
  o.diametrosEnMilimetros = s.DiametrosEnMilimetros;
  const LineaPiezometrica linea = CalcularLineaPiezometrica(s.proyecto, o);
  std::vector<TramoPiezometrico> r;
  r.reserve(filas.size());
  for (int fila : filas)
    r.push_back(fila >= 1 && static_cast<std::size_t>(fila) < linea.tramos.size()
                    ? linea.tramos[static_cast<std::size_t>(fila)]
                    : TramoPiezometrico{});
  return r;
}

bool PrepararCamaraElegida(Sesion& s, int camara, const std::string& comoEscrita) {
  if (SinAncho(s, camara, comoEscrita)) return false;
  Calcular(s, false);
  // The pipes at the chamber are what the scheme draws levels for.
  const Proyecto& p = s.proyecto;
  const MapaColumnas& m = MapaDe(p.variante);
  std::vector<int> filas;
  for (int k = 1; k <= p.NumTramos(); ++k)
    if (Camara(p, k, m.de) == camara || Camara(p, k, m.a) == camara) filas.push_back(k);
  return NivelesCalculados(p, filas) || NoDibujable(s);
}

std::optional<int> PrepararEsquemaCamara(Sesion& s, const std::string& respuesta) {
  const int c = BuscarCamara(s.proyecto, Recortar(respuesta));
  if (c == 0) {
    Avisar(s, "La cámara indicada no existe", Icono::Informacion, "Cámara Errada",
           Botones::AceptarCancelar);
    return std::nullopt;
  }
  s.proyecto.ElementoElegido = c;
  if (!PrepararCamaraElegida(s, c, respuesta)) return std::nullopt;
  return c;
}

std::optional<int> PrepararTramoElegido(Sesion& s, int fila) {
  const Proyecto& p = s.proyecto;
  if (fila < 1 || fila > p.NumTramos()) return std::nullopt;
  const MapaColumnas& m = MapaDe(p.variante);
  const int de = Camara(p, fila, m.de), a = Camara(p, fila, m.a);
  for (int c : {de, a})
    if (SinAncho(s, c, c >= 1 && c <= p.NumCamaras() ? p.Nombre(c) : "")) return std::nullopt;
  // The run may reorder the segments: the row is found again by its chambers.
  Calcular(s, false);
  const int ahora = TramoEntre(p, de, a);
  if (ahora == 0 || !NivelesCalculados(p, {ahora})) {
    NoDibujable(s);
    return std::nullopt;
  }
  s.proyecto.ElementoElegido = ahora;
  return ahora;
}

std::optional<int> PrepararEsquemaTramo(Sesion& s, const std::string& respuesta) {
  const std::size_t guion = respuesta.find('-');
  if (guion == std::string::npos) {
    Avisar(s, "El tramo indicado no existe", Icono::Informacion, "Tramo Errado",
           Botones::AceptarCancelar);
    return std::nullopt;
  }
  const Proyecto& p = s.proyecto;
  const int fila = TramoEntre(p, BuscarCamara(p, Recortar(respuesta.substr(0, guion))),
                              BuscarCamara(p, Recortar(respuesta.substr(guion + 1))));
  if (fila == 0) {
    Avisar(s, "El tramo " + respuesta + " No existe", Icono::Informacion);
    return std::nullopt;
  }
  s.proyecto.ElementoElegido = fila;
  return PrepararTramoElegido(s, fila);
}

std::string PropuestaEsquemaTramo(const Proyecto& p, int fila) {
  if (fila < 1 || fila > p.NumTramos()) return "";
  const MapaColumnas& m = MapaDe(p.variante);
  const int de = Camara(p, fila, m.de), a = Camara(p, fila, m.a);
  if (de < 1 || de > p.NumCamaras() || a < 1 || a > p.NumCamaras()) return "";
  return p.Nombre(de) + "-" + p.Nombre(a);
}

}  // namespace cauzal
