#include "engine/preparacion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/calculo.h"
#include "engine/programa.h"
#include "engine/validacion.h"
#include "model/numeros.h"

namespace cauzal {

namespace {

std::string EtiquetaCamara(const Proyecto& p, float fila) {
  // Compared before the conversion: a value beyond int has no row (and no defined cast).
  if (!(fila >= 1 && fila < static_cast<float>(p.NumCamaras()) + 1)) return std::string();
  return p.Nombre(static_cast<int>(fila));
}

// "Tramo [A,B]" of segment k.
std::string TextoTramo(const Proyecto& p, int k) {
  if (k < 1 || k > p.NumTramos()) return "Tramo [,]";
  return "Tramo [" + EtiquetaCamara(p, p.TablaTramos(k, tramo::k01CamaraDe)) + "," +
         EtiquetaCamara(p, p.TablaTramos(k, tramo::k02CamaraA)) + "]";
}

bool CamaraValida(const Proyecto& p, float fila) {
  return fila >= 1 && fila <= static_cast<float>(p.NumCamaras()) && fila == std::floor(fila);
}

// Failures the sanitary program numbers differently; the others keep their number there.
// It has no rain curve, so codes 9 to 11 of the storm program never occur in it.
struct Equivalencia {
  int comun, sanitario;
};
constexpr Equivalencia kCodigosSanitarios[] = {
    {kCurvaVacia, -1},           {kFueraDeCurva, -1},        {kIntensidadCero, -1},
    {kSinRestriccionInicial, 9}, {kSinRestriccionFinal, 10}, {kPendienteNula, 11},
    {kManningCero, 13},          {kMasDeUnContinuo, 14},     {kDatosNegativos, 15},
    {kCaudalFueraDeRango, 16},
};

}  // namespace

int CodigoDelPrograma(Variante v, int codigo) {
  if (v == Variante::Pluvial) return codigo;
  for (const auto& e : kCodigosSanitarios)
    if (e.comun == codigo) return e.sanitario;
  return codigo;
}

int CodigoComun(Variante v, int estado) {
  if (v == Variante::Pluvial) return estado;
  for (const auto& e : kCodigosSanitarios)
    if (e.sanitario == estado) return e.comun;
  // A number the sanitary program gives no failure, or gives another one above.
  for (const auto& e : kCodigosSanitarios)
    if (e.comun == estado) return -1;
  return estado;
}

bool OrdenarTramos(Sesion& s) {
  Proyecto& p = s.proyecto;
  Tabla& t = p.TablaTramos;
  const MapaColumnas& m = MapaDe(s.variante);
  const int n = p.NumTramos();
  std::vector<int> orden(static_cast<std::size_t>(n) + 1, 0);
  int contador = 0;
  bool bloqueo = false;
  p.Calculo.TramoFalla = 0;
  p.Calculo.SecuenciaCiclica = false;

  // Segments that end at each chamber, so a pass looks only at the arriving ones.
  std::vector<std::vector<int>> llegan(static_cast<std::size_t>(p.NumCamaras()) + 1);
  for (int i = 1; i <= n; ++i) llegan[static_cast<int>(t(i, m.a))].push_back(i);

  for (;;) {
    bool bloqueadoEnPasada = false;
    int primeroBloqueado = 0;
    int asignados = 0;
    for (int k = 1; k <= n; ++k) {
      if (orden[k] != 0) continue;
      bool libre = t(k, m.inicial) == 1;
      if (!libre) {
        libre = true;
        for (int i : llegan[static_cast<int>(t(k, m.de))])
          if (orden[i] == 0) {
            libre = false;
            break;
          }
      }
      if (libre) {
        orden[k] = ++contador;
        ++asignados;
      } else {
        bloqueadoEnPasada = bloqueo = true;
        if (primeroBloqueado == 0) primeroBloqueado = k;
        if (p.Calculo.TramoFalla == 0) p.Calculo.TramoFalla = k;
      }
    }
    if (!bloqueadoEnPasada) break;
    if (asignados == 0) {
      // Continuous segments in a closed loop can never be ordered.
      p.Calculo.TramoFalla = primeroBloqueado;
      p.Calculo.SecuenciaCiclica = true;
      return false;
    }
  }
  if (!bloqueo) return true;

  int f = p.Calculo.TramoFalla;
  Mensaje pregunta;
  pregunta.titulo = "Reordenamiento de Tramos";
  pregunta.icono = Icono::Pregunta;
  pregunta.botones = Botones::SiNo;
  pregunta.porDefecto = Respuesta::Si;
  pregunta.texto = std::string("El orden actual de los tramos no permite calcular") + "\n" +
                   " la red a partir del Tramo [" + EtiquetaCamara(p, t(f, m.de)) + "," +
                   EtiquetaCamara(p, t(f, m.a)) + "]." + "\n" +
                   "Sin embargo, Cauzal puede reordenarlos correctamente" + "\n" +
                   "de forma automática y continuar con el cálculo." + "\n" + "\n" +
                   "Desea que Cauzal reordene los tramos?" + "\n";
  if (s.ui->Mostrar(pregunta) != Respuesta::Si) return false;

  // The rows in order-number order. The numbers are distinct, so any sort gives the
  // arrangement of a selection sort; only the first columns move with a row.
  const int cols = m.columnasReordenadas;
  std::vector<int> fuente(static_cast<std::size_t>(n) + 1);
  for (int k = 1; k <= n; ++k) fuente[orden[k]] = k;
  Tabla copia = t;
  for (int pos = 1; pos <= n; ++pos)
    std::copy(copia.Fila(fuente[pos]), copia.Fila(fuente[pos]) + cols, t.Fila(pos));
  return true;
}

void LongitudesDesdeCoordenadas(Proyecto& p) {
  const MapaColumnas& m = MapaDe(p.variante);
  for (int k = 1; k <= p.NumTramos(); ++k) {
    int a = static_cast<int>(p.TablaTramos(k, m.de));
    int b = static_cast<int>(p.TablaTramos(k, m.a));
    double dx = double{p.TablaCamaras(a, camara::k05X)} - double{p.TablaCamaras(b, camara::k05X)};
    double dy = double{p.TablaCamaras(a, camara::k06Y)} - double{p.TablaCamaras(b, camara::k06Y)};
    double d2 = dx * dx + dy * dy;
    if (d2 > 0) {
      // Rounded to two decimals through the same format the tables show.
      p.TablaTramos(k, m.longitud) =
          static_cast<float>(NumeroInicial(FormatoMascara(std::sqrt(d2), "###0.00")));
    }
  }
}

void CopiarCotasTapa(Proyecto& p) {
  const MapaColumnas& m = MapaDe(p.variante);
  for (int k = 1; k <= p.NumTramos(); ++k) {
    int a = static_cast<int>(p.TablaTramos(k, m.de));
    int b = static_cast<int>(p.TablaTramos(k, m.a));
    p.TablaTramos(k, m.tapaInicial) = p.TablaCamaras(a, camara::k02CotaTapa);
    p.TablaTramos(k, m.tapaFinal) = p.TablaCamaras(b, camara::k02CotaTapa);
  }
}

bool PrepararCalculo(Sesion& s, bool automatico) {
  Proyecto& p = s.proyecto;
  EstadoDeCalculo& e = p.Calculo;
  Tabla& t = p.TablaTramos;
  const PasosPrograma& programa = PasosDe(s);
  const MapaColumnas& m = *programa.mapa;
  const DatosGenerales& g = p.Generales;
  const int modo = s.config.ModoCalculo;
  e.TramoFalla = 0;
  e.EstadoCalculo = kSinFalla;
  e.SecuenciaCiclica = false;
  e.Campo.clear();
  auto fallar = [&](int codigo, int tramo) {
    e.EstadoCalculo = CodigoDelPrograma(s.variante, codigo);
    if (tramo) e.TramoFalla = tramo;
    return false;
  };

  if (p.NumTramos() == 0) return fallar(kSinTramos, 0);
  if (!programa.generalesCompletos(g))
    return fallar(kDatosIncompletos, 0);
  e.Campo = CampoGeneralNoValido(g, modo);
  if (e.Campo.empty() && programa.generalNoValido)
    if (const char* campo = programa.generalNoValido(g)) e.Campo = campo;
  if (!e.Campo.empty()) return fallar(kGeneralNoValido, 0);

  Espera espera(*s.ui);
  for (int c = 1; c <= p.NumCamaras(); ++c) p.TablaCamaras(c, camara::k08Salidas) = 0;
  for (int k = 1; k <= p.NumTramos(); ++k) {
    // A row outside the chamber table counts as unassigned (never read past the table).
    if (!CamaraValida(p, t(k, m.de)) || !CamaraValida(p, t(k, m.a)))
      return fallar(kAsignacionCamaras, k);
    if (t(k, m.inicial) != 1) {
      float& salidas = p.TablaCamaras(static_cast<int>(t(k, m.de)), camara::k08Salidas);
      salidas += 1;
      if (salidas > 1) return fallar(kMasDeUnContinuo, k);
    }
  }
  if (!OrdenarTramos(s)) return fallar(kSecuenciaIlogica, 0);
  if (s.config.CalcularLongitudes != 0) LongitudesDesdeCoordenadas(p);
  CopiarCotasTapa(p);

  const float primerComercial = s.DiametrosComerciales.empty() ? 0 : s.DiametrosComerciales[0];
  // The plain checks stop at the first zero diameter; the automatic run then gives the first
  // commercial size to the zero diameters and starts, so the minimum diameter had replaced
  // only the diameters up to that segment. Here the checks go on, as if they had not stopped.
  bool diametroCero = false;
  for (int k = 1; k <= p.NumTramos(); ++k) {
    int codigo = kSinFalla;
    if (t(k, m.longitud) == 0) {
      codigo = kLongitudCero;
    } else if (!(t(k, m.longitud) > 0 && std::isfinite(t(k, m.longitud)))) {
      e.Campo = "Longitud";
      codigo = kValorNoValido;
    } else {
      if ((modo == kCalcularDiametros || modo == kBateasYDiametros) && !diametroCero)
        t(k, m.diametro) = g.DiametroMinimo;
      if (t(k, m.diametro) == 0 && automatico) {
        diametroCero = true;
        t(k, m.diametro) = primerComercial;
      }
      if (t(k, m.diametro) == 0) codigo = kDiametroCero;
      else if (t(k, m.manning) == 0) codigo = kManningCero;
      else if (e.Campo = CampoTramoNoValido(p, m, k); !e.Campo.empty())
        codigo = kValorNoValido;
      else if (const char* propio = programa.tramoNoValido ? programa.tramoNoValido(t, k) : nullptr) {
        e.Campo = propio;
        codigo = kValorNoValido;
      }
      else if ((modo == kCalcularDiametros || modo == kVerificarRed) &&
               t(k, m.restriccionInicial) == 0)
        codigo = kSinRestriccionInicial;
      else if ((modo == kCalcularDiametros || modo == kVerificarRed) &&
               t(k, m.restriccionFinal) == 0)
        codigo = kSinRestriccionFinal;
      else if (programa.datosInvalidos && programa.datosInvalidos(t, k))
        codigo = kDatosNegativos;
    }
    if (codigo != kSinFalla) return fallar(codigo, k);
    t(k, m.bateaInicial) = -1;
    t(k, m.bateaFinal) = -1;
  }
  if (programa.curvaLluvia) {
    if (CurvaNoValida(p)) {
      e.Campo = "Curva de Lluvia";
      return fallar(kGeneralNoValido, 0);
    }
    bool curvaVacia = true;
    for (float v : p.CurvaLluvia)
      if (v != 0) curvaVacia = false;
    if (curvaVacia) return fallar(kCurvaVacia, 0);
  }
  return true;
}

bool PrepararCalculo(Sesion& s) { return PrepararCalculo(s, false); }

Mensaje MensajeErrorCalculo(const Sesion& s) {
  const Proyecto& p = s.proyecto;
  const EstadoDeCalculo& e = p.Calculo;
  Mensaje m;
  m.icono = Icono::Exclamacion;
  m.titulo = "Error de Datos";
  const std::string tramo = TextoTramo(p, e.TramoFalla);
  auto numero = [&](float v) { return TextoRegional(v, s.SeparadorDecimal); };
  float tc = s.variante == Variante::Pluvial && e.TramoFalla >= 1 && e.TramoFalla <= p.NumTramos()
                 ? p.TablaTramos(e.TramoFalla, tramo::k05Tc) : 0.0f;
  switch (CodigoComun(s.variante, e.EstadoCalculo)) {
    case kSinFalla: break;
    case kSinTramos: m.texto = "No se ha introducido el Número de tramos"; break;
    case kDatosIncompletos: m.texto = "Los Datos Generales del proyecto no están completos"; break;
    case kAsignacionCamaras: m.texto = "Asignación de cámaras: " + tramo; break;
    case kSecuenciaIlogica:
      m.texto = "La secuencia de los tramos no es lógica. Imposible continuar con el cálculo";
      if (e.SecuenciaCiclica) m.texto += "\nLos tramos continuos forman un circuito cerrado: " + tramo;
      m.titulo = "Error en el Cálculo";
      break;
    case kLongitudCero: m.texto = "Longitud cero: " + tramo; break;
    case kDiametroCero: m.texto = "Diámetro cero: " + tramo; break;
    case kInsuficiencia:
      m.texto = "Relación q/Q mayor que " + numero(p.Generales.ProfundidadHidraulicaMaxima) +
                ": " + tramo;
      m.titulo = "Insuficiencia en la red";
      break;
    case kInterrumpido: m.texto = "Proceso de cálculo interrumpido"; break;
    case kCurvaVacia:
      m.texto = "La curva de datos no contiene información;\nDebe elegir una curva de lluvias.\n";
      break;
    case kFueraDeCurva:
      m.texto = "La curva de lluvias no incluye el tiempo " + numero(tc) + " [min]";
      break;
    case kIntensidadCero:
      m.texto = "La intensidad es cero para un tiempo de " + numero(tc) + " [min]";
      break;
    case kSinRestriccionInicial:
      m.texto = "No se han indicado las restricciones iniciales: " + tramo;
      break;
    case kSinRestriccionFinal:
      m.texto = "No se han indicado las restricciones finales: " + tramo;
      break;
    case kPendienteNula: m.texto = "Pendiente menor o igual a cero: " + tramo; break;
    case kManningCero: m.texto = "N manning cero: " + tramo; break;
    case kDatosNegativos:
      m.texto = "Área o densidad de población negativa: " + tramo;
      break;
    case kCaudalFueraDeRango:
      m.texto = "Caudales fuera de rango, revise áreas, densidades y aportes: " + tramo;
      break;
    case kValorNoValido:
      m.texto = "Valor no válido de " + e.Campo + ": " + tramo;
      break;
    case kGeneralNoValido:
      m.texto = "Valor no válido en los Datos Generales: " + e.Campo;
      break;
    case kPendienteSinSolucion:
      m.texto = "Ninguna pendiente hasta el " + numero(static_cast<float>(kPendienteMaxima * 100)) +
                " % cumple los criterios de diseño: " + tramo;
      m.titulo = "Error en el Cálculo";
      break;
    case kResultadoFueraDeRango:
      m.texto = "Resultados fuera de rango, revise los datos: " + tramo;
      break;
    case kMasDeUnContinuo:
      m.texto = "En la Cámara [" +
                (e.TramoFalla ? EtiquetaCamara(p, p.TablaTramos(e.TramoFalla, tramo::k01CamaraDe))
                              : std::string()) +
                "] se origina más de un Tramo continuo";
      break;
    default: m.texto = "Error de cálculo " + std::to_string(e.EstadoCalculo); break;
  }
  return m;
}

void MostrarErrorCalculo(Sesion& s) {
  Mensaje m = MensajeErrorCalculo(s);
  if (!m.texto.empty()) s.ui->Mostrar(m);
}

}  // namespace cauzal
