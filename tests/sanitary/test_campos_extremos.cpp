// Every numeric input field of both programs, set to 0, -1, NaN, +-infinity and 1e30 in the
// bundled example, then designed in two modes: each run ends with its message and code,
// never a crash, a hang or a value that is not a number in a result cell, a results
// table, the project file or the DXF plan. CI runs this under the sanitizers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "comun/interaccion_guion.h"
#include "drawing/plano_dxf.h"
#include "engine/calculo.h"
#include "engine/tabla_texto.h"
#include "engine/tablas_resultados.h"
#include "model/comandos_archivo.h"
#include "model/formato_proyecto.h"
#include "model/referencias.h"
#include "sanitary/programas.h"

namespace cauzal {
namespace {

using prueba::InteraccionGuion;

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kValores[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), kInf, -kInf,
                          1e30f};

struct Campo {
  std::string nombre;
  std::function<float&(Proyecto&)> celda;
};

// The example opened once per program; every case starts from a copy of it.
struct Ejemplo {
  InteraccionGuion ui;
  Sesion s;
  explicit Ejemplo(Variante v) : s(v, ui) {
    ConfigurarPrograma(s);
    std::string error, mensaje;
    auto bytes = LeerArchivoCompleto(std::string(CAUZAL_FUENTES) + "/data/REL_HDCS.DAT", error);
    s.relaciones = *TablaRelacionesDesde(std::nullopt, bytes, mensaje);
    s.DiametrosComerciales = DiametrosIncorporados(false);
    NuevoProyecto(s);
    const std::string archivo = v == Variante::Pluvial ? "red_pluvial.ALP" : "red_sanitaria.ALS";
    EXPECT_EQ(AbrirProyecto(s, std::string(CAUZAL_FUENTES) + "/examples/" + archivo),
              Resultado::Completado);
  }
};

// Words of a text that spell a value which is not a number.
bool TextoNoFinito(const std::string& texto) {
  std::string palabra;
  auto mala = [&] {
    std::string p = palabra;
    for (char& c : p) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    palabra.clear();
    return p == "nan" || p == "inf" || p == "-inf" || p == "-nan" || p == "infinity";
  };
  for (char c : texto) {
    if (c == ',' || c == '\t' || c == '\r' || c == '\n' || c == ' ' || c == '"') {
      if (mala()) return true;
    } else {
      palabra += c;
    }
  }
  return mala();
}

void Probar(Ejemplo& ejemplo, const std::vector<Campo>& campos) {
  const Proyecto original = ejemplo.s.proyecto;
  int caso = 0;
  for (const Campo& campo : campos) {
    for (float valor : kValores) {
      for (int modo : {kBateasYDiametros, kCalcularBateas}) {
        const std::string que = campo.nombre + " = " + std::to_string(valor) + ", modo " +
                                std::to_string(modo);
        Sesion& s = ejemplo.s;
        s.proyecto = original;
        ejemplo.ui.mostrados.clear();
        ejemplo.ui.respuestas.clear();
        s.config.ModoCalculo = modo;
        s.config.MetodoCalculo = ++caso % 2;
        float& celda = campo.celda(s.proyecto);
        celda = valor;
        Calcular(s, false);
        const Proyecto& p = s.proyecto;
        const int codigo = p.Calculo.EstadoCalculo;
        if (codigo != kSinFalla) {
          const Mensaje m = MensajeErrorCalculo(s);
          EXPECT_FALSE(m.texto.empty()) << que;
          EXPECT_EQ(m.texto.rfind("Error de cálculo", 0), std::string::npos) << que;
          EXPECT_FALSE(TextoNoFinito(m.texto)) << que << ": " << m.texto;
        }
        // Every cell but the one set (and the segments' copies of a chamber's cover level)
        // holds a number.
        const MapaColumnas& m = MapaDe(p.variante);
        for (int k = 1; k <= p.NumTramos(); ++k) {
          for (int c = 1; c <= p.TablaTramos.Columnas(); ++c) {
            if (&s.proyecto.TablaTramos(k, c) == &celda) continue;
            if (!std::isfinite(valor) && (c == m.tapaInicial || c == m.tapaFinal)) continue;
            ASSERT_TRUE(std::isfinite(p.TablaTramos(k, c)))
                << que << ": tramo " << k << " columna " << c;
          }
        }
        for (int k = 1; k <= p.CantidadesObra.Filas(); ++k)
          for (int c = 1; c <= p.CantidadesObra.Columnas(); ++c)
            ASSERT_TRUE(std::isfinite(p.CantidadesObra(k, c))) << que;
        if (!std::isfinite(valor)) continue;  // neither files nor typing can give one
        for (int tipo : {3, 4, 5}) {
          const std::string tabla = ComoTextoTabulado(ConstruirTabla(s, tipo, '.'));
          EXPECT_FALSE(TextoNoFinito(tabla)) << que << ", tabla " << tipo;
        }
        EXPECT_FALSE(TextoNoFinito(s.formato->escribir(p))) << que;
        EXPECT_FALSE(TextoNoFinito(PlanoDxf(p, OpcionesDxfDeSesion(s, 1)))) << que;
      }
    }
  }
}

Campo General(const char* nombre, float DatosGenerales::*m) {
  return {nombre, [m](Proyecto& p) -> float& { return p.Generales.*m; }};
}
Campo DelProyecto(const char* nombre, float Proyecto::*m) {
  return {nombre, [m](Proyecto& p) -> float& { return p.*m; }};
}

// Fields of the general data and the view that both programs keep.
std::vector<Campo> GeneralesComunes() {
  using G = DatosGenerales;
  return {General("Profundidad Mínima", &G::ProfundidadMinima),
          General("Fuerza de Arrastre Mínima", &G::FuerzaArrastreMinima),
          General("Velocidad Mínima", &G::VelocidadMinima),
          General("Velocidad Máxima", &G::VelocidadMaxima),
          General("q/Q máximo", &G::ProfundidadHidraulicaMaxima),
          General("Ancho de la Cámara", &G::AnchoCamara),
          General("Caída Batea", &G::CaidaBatea),
          General("N de Manning", &G::NManning),
          General("Diámetro Mínimo", &G::DiametroMinimo),
          General("Xi", &G::FondoXi), General("Yi", &G::FondoYi),
          General("Xf", &G::FondoXf), General("Yf", &G::FondoYf),
          DelProyecto("PlanoXmin", &Proyecto::PlanoXmin),
          DelProyecto("PlanoXmax", &Proyecto::PlanoXmax),
          DelProyecto("PlanoYmin", &Proyecto::PlanoYmin),
          DelProyecto("PlanoYmax", &Proyecto::PlanoYmax),
          DelProyecto("RadioCamaras", &Proyecto::RadioCamaras)};
}

// The input columns of a segment in the middle of the network, of its start and end
// chambers, and of the diameter table's row of the minimum diameter.
std::vector<Campo> DeLaRed(const Proyecto& p, std::initializer_list<int> columnasTramo) {
  const int fila = p.NumTramos() / 2;
  const MapaColumnas& m = MapaDe(p.variante);
  std::vector<Campo> campos;
  for (int c : columnasTramo)
    campos.push_back({"tramo columna " + std::to_string(c),
                      [fila, c](Proyecto& q) -> float& { return q.TablaTramos(fila, c); }});
  for (int extremo : {m.de, m.a}) {
    const int camara = static_cast<int>(p.TablaTramos(fila, extremo));
    for (int c = 1; c <= camara::kGuardadas; ++c)
      campos.push_back({"cámara " + std::to_string(camara) + " columna " + std::to_string(c),
                        [camara, c](Proyecto& q) -> float& { return q.TablaCamaras(camara, c); }});
  }
  int diametro = 1;
  for (int d = 1; d <= p.NumDiametros(); ++d)
    if (p.TablaDiametros(d, diametro::k01Nominal) == p.Generales.DiametroMinimo) diametro = d;
  for (int c : {diametro::k01Nominal, diametro::k02Interno})
    campos.push_back({"diámetro columna " + std::to_string(c),
                      [diametro, c](Proyecto& q) -> float& { return q.TablaDiametros(diametro, c); }});
  return campos;
}

TEST(CamposExtremos, DatosGeneralesPluviales) {
  Ejemplo e(Variante::Pluvial);
  using G = DatosGenerales;
  std::vector<Campo> campos = GeneralesComunes();
  for (Campo c : {General("Coeficiente de Impermeabilidad", &G::CoeficienteImpermeabilidad),
                  General("Coeficiente de Retardo", &G::CoeficienteRetardo),
                  General("Constante a", &G::ConstanteVSuperficial),
                  General("Tc mínimo inicial", &G::TcMinimoInicial),
                  General("Tc mínimo no inicial", &G::TcMinimoNoInicial),
                  General("Tc máximo", &G::TcMaximo), General("Te mínimo", &G::TeMinimo)})
    campos.push_back(c);
  campos.push_back({"Curva de Lluvia (10 min)", [](Proyecto& p) -> float& { return p.CurvaLluvia[19]; }});
  Probar(e, campos);
}

TEST(CamposExtremos, RedPluvial) {
  Ejemplo e(Variante::Pluvial);
  using namespace tramo;
  Probar(e, DeLaRed(e.s.proyecto, {k01CamaraDe, k02CamaraA, k03Inicial, k04Area, k06Longitud,
                                   k07Diametro, k08Manning, k11RestriccionInicial,
                                   k12RestriccionFinal, k13AnchoExcavacion}));
}

TEST(CamposExtremos, DatosGeneralesSanitarios) {
  Ejemplo e(Variante::Sanitario);
  using G = DatosGenerales;
  std::vector<Campo> campos = GeneralesComunes();
  for (Campo c : {General("Consumo por Habitante", &G::ConsumoPorHabitante),
                  General("Densidad de Población", &G::DensidadPoblacion),
                  General("Coeficiente de Retorno", &G::CoeficienteRetorno),
                  General("Contribución Industrial", &G::ContribucionIndustrial),
                  General("Contribución Comercial", &G::ContribucionComercial),
                  General("Contribución Institucional", &G::ContribucionInstitucional),
                  General("Conexiones Erradas", &G::AporteConexionesErradas),
                  General("Infiltración", &G::AporteInfiltracion)})
    campos.push_back(c);
  Probar(e, campos);
}

TEST(CamposExtremos, RedSanitaria) {
  Ejemplo e(Variante::Sanitario);
  using namespace tramo_sanitario;
  Probar(e, DeLaRed(e.s.proyecto,
                    {k01CamaraDe, k02CamaraA, k03Inicial, k04AreaDomestica, k05Densidad,
                     k06AreaIndustrial, k07AreaComercial, k08AreaInstitucional, k09Longitud,
                     k10Diametro, k11Manning, k14RestriccionInicial, k15RestriccionFinal,
                     k16AnchoExcavacion}));
}

}  // namespace
}  // namespace cauzal
