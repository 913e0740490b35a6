#include "engine/tablas_resultados.h"

#include <algorithm>
#include <cmath>

#include "model/numeros.h"

namespace cauzal {
namespace {

using A = Alineacion;
using P = Presentacion;
constexpr std::string_view kUD = kUnidadDiametro;

// --- Storm program ----------------------------------------------------------------------

constexpr DefinicionColumna kCalculoPluvial[] = {
    {" De", "", tramo::k01CamaraDe, "", A::Derecha, P::Camara},
    {"  A  ", "", tramo::k02CamaraA, "", A::Derecha, P::Camara},
    {" Inicial ", "", tramo::k03Inicial, "", A::Centro, P::SiNo},
    {" Area ", " (Ha) ", tramo::k04Area, "###0.000", A::Derecha},
    {" Longitud ", " (m) ", tramo::k06Longitud, "###0.00", A::Derecha},
    {"  Diam ", kUD, tramo::k07Diametro, "##0.00", A::Derecha},
    {"  N Manning ", "   ", tramo::k08Manning, "0.000", A::Derecha},
    {" Te ", " (min) ", tramo::k15Te, "####0.00", A::Derecha},
    {" Tt ", " (min) ", tramo::k16Tt, "####0.00", A::Derecha},
    {" Tc ", " (min) ", tramo::k05Tc, "##0.00", A::Derecha},
    {" Intensidad ", " (Lt.sg/Ha) ", tramo::k17Intensidad, "###0", A::Derecha},
    {" Q colector ", " (Lt/sg) ", tramo::k18QColector, "###0.00", A::Derecha},
    {" Q diseño ", " (Lt/sg) ", tramo::k14QDiseno, "###0.00", A::Derecha},
    {"   S   ", " (%) ", tramo::k19Pendiente, "#0.00", A::Derecha, P::Porcentaje},
    {" V lleno ", " (m/sg) ", tramo::k20VLleno, "####0.00", A::Derecha},
    {" Q lleno ", " (Lt/sg) ", tramo::k21QLleno, "###0.00", A::Derecha},
    {"  q/Q  ", "  ", tramo::k22qQ, "#0.00", A::Derecha},
    {"  v/V  ", "  ", tramo::k23vV, "#0.00", A::Derecha},
    {" V real ", " (m/sg) ", tramo::k24VReal, "#0.00", A::Derecha},
    {"  d/D  ", "  ", tramo::k25dD, "#0.00", A::Derecha},
    {" d ", " (m) ", tramo::k26Tirante, "#0.00", A::Derecha},
    {" Tao ", " (Kg/m²) ", tramo::k31Tao, "##0.00", A::Derecha},
    {" Número ", " Froud ", tramo::k30Froude, "##0.00", A::Derecha},
    {" Cota Tapa ", " Inicial (m) ", tramo::k09CotaTapaInicial, "####0.00", A::Derecha},
    {" Cota Tapa ", " Final (m) ", tramo::k10CotaTapaFinal, "####0.00", A::Derecha},
    {" Cota Batea ", " Inicial (m) ", tramo::k32BateaInicial, "####0.00", A::Derecha},
    {" Cota Batea ", " Final (m) ", tramo::k33BateaFinal, "####0.00", A::Derecha},
    {" Prof ", " Incial (m) ", tramo::k34ProfInicial, "#0.00", A::Derecha},
    {" Prof ", " Final (m) ", tramo::k35ProfFinal, "#0.00", A::Derecha},
    {" Prof ", " Media (m) ", tramo::k36ProfMedia, "#0.00", A::Derecha},
    {" Excav ", " (m) ", tramo::k13AnchoExcavacion, "#0.00", A::Derecha},
    {" Excav ", " (m3) ", tramo::k37Excavacion, "###0.00", A::Derecha},
    {" Restricc ", " Inicial (m) ", tramo::k11RestriccionInicial, "##0.00", A::Derecha},
    {" Restricc ", " Final (m) ", tramo::k12RestriccionFinal, "##0.00", A::Derecha},
    {" Cámara ", " Caída ", tramo::k38Caida, "####0.00", A::Derecha},
    {" Hp ", " (m) ", tramo::k42Hp, "###0.000", A::Derecha},
};

constexpr DefinicionColumna kResultadosPluvial[] = {
    {" De", "", tramo::k01CamaraDe, "", A::Derecha, P::Camara},
    {"  A  ", "", tramo::k02CamaraA, "", A::Derecha, P::Camara},
    {" Inicial ", "", tramo::k03Inicial, "", A::Centro, P::SiNo},
    {" Area ", " (Ha) ", tramo::k04Area, "###0.000", A::Derecha},
    {" Longitud ", " (m) ", tramo::k06Longitud, "###0.00", A::Derecha},
    {"  Diam ", kUD, tramo::k07Diametro, "##0.00", A::Derecha},
    {"  N Manning ", "  ", tramo::k08Manning, "0.000", A::Derecha},
    {" Te ", " (min) ", tramo::k15Te, "####0.00", A::Derecha},
    {" Tt ", " (min) ", tramo::k16Tt, "####0.00", A::Derecha},
    {" Tc ", " (min) ", tramo::k05Tc, "##0.00", A::Derecha},
    {" Intensidad ", " (Lt.sg/Ha) ", tramo::k17Intensidad, "###0", A::Derecha},
    {" Q colector ", " (Lt/sg) ", tramo::k18QColector, "###0.00", A::Derecha},
    {" Q diseño ", " (Lt/sg) ", tramo::k14QDiseno, "###0.00", A::Derecha},
    {"   S   ", " (%) ", tramo::k19Pendiente, "#0.00", A::Derecha, P::Porcentaje},
    {"  q/Q  ", "  ", tramo::k22qQ, "#0.00", A::Derecha},
    {" V real ", " (m/sg) ", tramo::k24VReal, "#0.00", A::Derecha},
    {" Cota Batea ", " Inicial (m) ", tramo::k32BateaInicial, "####0.00", A::Derecha},
    {" Cota Batea ", " Final (m) ", tramo::k33BateaFinal, "####0.00", A::Derecha},
    {" Cámara ", " Caída ", tramo::k38Caida, "####0.00", A::Derecha},
};

// The same four columns in both programs: CantidadesObra is laid out alike.
constexpr DefinicionColumna kCantidades[] = {
    {" Tubería ", kUD, 1, "##0.00", A::Centro},
    {" Longitud ", " Total (m) ", 2, "#####0.00", A::Derecha},
    {" Volumen Total de ", " Excavación (m3) ", 3, "#0.00", A::Derecha},
    {" Profundida media ", " de Cámara (m) ", 4, "###0.00", A::Derecha},
};

std::string Programa(const Sesion& s) {
  return s.variante == Variante::Sanitario ? "[Sanitario]" : "[Pluvial]";
}

std::vector<std::string> TitulosPluviales(const Sesion& s, int tipo, char sep) {
  const Proyecto& p = s.proyecto;
  const DatosGenerales& g = p.Generales;
  auto f = [sep](double v, std::string_view m) { return FormatoMascara(v, m, sep); };
  std::string profundidad = "Profundidad Media de Cámaras: " + f(p.TotalesObra.ProfundidadMedia, "##0.00");
  std::string volumen =
      "Volumen Total de Excavación: " + f(p.TotalesObra.Volumen, "######0.00") + " [m3]";
  if (tipo == kTablaCantidades)
    return {"Cantidades de Obra " + Programa(s), g.Titulo, g.Subtitulo, profundidad, volumen};
  return {
      (tipo == kTablaCalculo ? "Tabla de Cálculo " : "Tabla de Resultados ") + Programa(s),
      g.Titulo,
      g.Subtitulo,
      "Coeficiente de Impermeabilidad: " + f(g.CoeficienteImpermeabilidad, "##0.00"),
      "Profundidad Mínima: " + f(g.ProfundidadMinima, "##0.00") + " [m]",
      "Fuerza de Arrastre Mínima: " + f(g.FuerzaArrastreMinima, "##0.00") + " [Kg/m²]",
      "Velocidad Mínima: " + f(g.VelocidadMinima, "##0.00") + " [m/sg]",
      "N de Manning: " + f(g.NManning, "0.0000"),
      profundidad,
      volumen,
  };
}

constexpr DefinicionTablas kTablasPluviales{kCalculoPluvial, kResultadosPluvial, kCantidades,
                                            3.0, 1.6, TitulosPluviales,
                                            "CALCULO.TXT", "RESULTAD.TXT", "CANTOBRA.TXT"};

// --- Sanitary program -------------------------------------------------------------------

namespace ts = tramo_sanitario;

constexpr DefinicionColumna kCalculoSanitario[] = {
    {" De", "", ts::k01CamaraDe, "", A::Derecha, P::Camara},
    {"  A  ", "", ts::k02CamaraA, "", A::Derecha, P::Camara},
    {" Inicial ", "", ts::k03Inicial, "", A::Centro, P::SiNo},
    {" Densidad  ", " (hab/Ha) ", ts::k05Densidad, "####0.0", A::Derecha},
    {" Area Dom", " (Ha) ", ts::k04AreaDomestica, "###0.000", A::Derecha},
    {" Area Tot ", " Dom (Ha) ", ts::k17AreaDomAcumulada, "###0.000", A::Derecha},
    {" Area Ind ", " (Ha) ", ts::k06AreaIndustrial, "###0.000", A::Derecha},
    {" Area Tot ", " Ind (Ha) ", ts::k41AreaIndAcumulada, "###0.000", A::Derecha},
    {" Area Com ", " (Ha)", ts::k07AreaComercial, "###0.000", A::Derecha},
    {" Area Tot ", " Com (Ha)", ts::k42AreaComAcumulada, "###0.000", A::Derecha},
    {" Area Ins ", " (Ha)", ts::k08AreaInstitucional, "###0.000", A::Derecha},
    {" Area Tot ", " Ins (Ha)", ts::k43AreaInsAcumulada, "###0.000", A::Derecha},
    {" Area ", " Total (Ha)", ts::k44AreaTotal, "###0.000", A::Derecha},
    {" Longitud ", " Propia (m) ", ts::k09Longitud, "####0.00", A::Derecha},
    {" Longitud ", " Total (m) ", ts::k18LongitudAcumulada, "#####0.00", A::Derecha},
    {" Qdom ", " (Lt/sg) ", ts::k19QDomestico, "##0.00", A::Derecha},
    {" Qind ", " (Lt/sg) ", ts::k20QIndustrial, "##0.00", A::Derecha},
    {" Qcom ", " (Lt/sg) ", ts::k21QComercial, "##0.00", A::Derecha},
    {" Qins ", " (Lt/sg) ", ts::k22QInstitucional, "##0.00", A::Derecha},
    {" Población ", " Total (hab) ", ts::k51Poblacion, "######0.000000", A::Derecha},
    {" QmdT ", " (Lt/sg) ", ts::k52QmdTotal, "##0.00", A::Derecha},
    {" Factor ", " Mayorac ", ts::k23FactorMayoracion, "##0.00", A::Derecha},
    {" QMH ", " (Lt/sg) ", ts::k53QMH, "##0.0000", A::Derecha},
    {" QMHT ", " (Lt/sg) ", ts::k54QMHTotal, "##0.0000", A::Derecha},
    {" Cce ", " (Lt/sg) ", ts::k24QConexionesErradas, "##0.00", A::Derecha},
    {" Cinf ", " (Lt/sg) ", ts::k25QInfiltracion, "##0.00", A::Derecha},
    {" Q diseño ", " (Lt/sg) ", ts::k26QDiseno, "##0.00", A::Derecha},
    {"  Diam ", kUD, ts::k10Diametro, "##0.00", A::Derecha},
    {"  N Manning ", "  ", ts::k11Manning, "0.000", A::Derecha},
    {"   S   ", " (%) ", ts::k27Pendiente, "##0.00", A::Derecha, P::Porcentaje},
    {" V lleno ", " (m/sg) ", ts::k28VLleno, "##0.00", A::Derecha},
    {" Q lleno ", " (Lt/sg) ", ts::k29QLleno, "##0.00", A::Derecha},
    {"  q/Q  ", "  ", ts::k30qQ, "#0.00", A::Derecha},
    {"  v/V  ", "  ", ts::k31vV, "#0.00", A::Derecha},
    {" V real ", " (m/sg) ", ts::k32VReal, "#0.00", A::Derecha},
    {"  d/D  ", "  ", ts::k47dD, "#0.00", A::Derecha},
    {" d ", " (m) ", ts::k48Tirante, "#0.00", A::Derecha},
    {" Theta ", " radianes", ts::k55Theta, "##0.000", A::Derecha},
    {" R ", " hidráulico ", ts::k56RadioHidraulico, "##0.0000", A::Derecha},
    {" Tao ", " (Kg/m²) ", ts::k45Tao, "##0.00", A::Derecha},
    {" Número ", " Froud ", ts::k46Froude, "##0.00", A::Derecha},
    {" Cota Tapa ", " Inicial (m) ", ts::k12CotaTapaInicial, "####0.00", A::Derecha},
    {" Cota Tapa ", " Final (m) ", ts::k13CotaTapaFinal, "####0.00", A::Derecha},
    {" Cota Batea ", " Inicial (m) ", ts::k34BateaInicial, "####0.00", A::Derecha},
    {" Cota Batea ", " Final (m) ", ts::k35BateaFinal, "####0.00", A::Derecha},
    {" Prof ", " Incial (m) ", ts::k36ProfInicial, "#0.00", A::Derecha},
    {" Prof ", " Final (m) ", ts::k37ProfFinal, "#0.00", A::Derecha},
    {" Prof ", " Promedio (m) ", ts::k38ProfMedia, "#0.00", A::Derecha},
    {" Excav ", " (m) ", ts::k16AnchoExcavacion, "#0.00", A::Derecha},
    {" Excav ", " (m3) ", ts::k39Excavacion, "###0.00", A::Derecha},
    {" Restricc ", " Inicial (m) ", ts::k14RestriccionInicial, "##0.00", A::Derecha},
    {" Restricc ", " Final (m) ", ts::k15RestriccionFinal, "##0.00", A::Derecha},
    {" Cámara ", " Caída ", ts::k40Caida, "###0.00", A::Derecha},
    {" Hp ", " (m) ", ts::k33Hp, "###0.000", A::Derecha},
};

constexpr DefinicionColumna kResultadosSanitario[] = {
    {" De", "", ts::k01CamaraDe, "", A::Derecha, P::Camara},
    {"  A  ", "", ts::k02CamaraA, "", A::Derecha, P::Camara},
    {" Inicial ", "", ts::k03Inicial, "", A::Centro, P::SiNo},
    {" Area Tot ", " Dom (Ha) ", ts::k17AreaDomAcumulada, "###0.000", A::Derecha},
    {" Area Tot ", " Ind (Ha) ", ts::k41AreaIndAcumulada, "###0.000", A::Derecha},
    {" Area Tot ", " Com (Ha)", ts::k42AreaComAcumulada, "###0.000", A::Derecha},
    {" Area Tot ", " Ins (Ha)", ts::k43AreaInsAcumulada, "###0.000", A::Derecha},
    {" Area ", " Total (Ha)", ts::k44AreaTotal, "###0.000", A::Derecha},
    {" Longitud ", " Total (m) ", ts::k18LongitudAcumulada, "#####0.00", A::Derecha},
    {"  Diam ", kUD, ts::k10Diametro, "##0.00", A::Derecha},
    {"  N Manning ", "  ", ts::k11Manning, "0.000", A::Derecha},
    {" Factor ", " Mayorac ", ts::k23FactorMayoracion, "##0.00", A::Derecha},
    {" Q diseño ", " (Lt/sg) ", ts::k26QDiseno, "##0.00", A::Derecha},
    {"  q/Q  ", "  ", ts::k30qQ, "#0.00", A::Derecha},
    {"  v/V  ", "  ", ts::k31vV, "#0.00", A::Derecha},
    {"   S   ", " (%) ", ts::k27Pendiente, "##0.00", A::Derecha, P::Porcentaje},
    {" Cota Batea ", " Inicial (m) ", ts::k34BateaInicial, "####0.00", A::Derecha},
    {" Cota Batea ", " Final (m) ", ts::k35BateaFinal, "####0.00", A::Derecha},
    {" Cámara ", " Caída ", ts::k40Caida, "###0.00", A::Derecha},
};

// The unit of the dialog's contribution fields, "[L/sg.Ha] ", without its final blank.
constexpr std::string_view kUnidadAporte = "[L/sg.Ha]";

std::vector<std::string> TitulosSanitarios(const Sesion& s, int tipo, char sep) {
  const Proyecto& p = s.proyecto;
  const DatosGenerales& g = p.Generales;
  auto f = [sep](double v, std::string_view m) { return FormatoMascara(v, m, sep); };
  std::string profundidad =
      "Profundidad Media de Cámaras: " + f(p.TotalesObra.ProfundidadMedia, "##0.00");
  std::string volumen =
      "Volumen Total de Excavación: " + f(p.TotalesObra.Volumen, "######0.00") + " [m3]";
  if (tipo == kTablaCantidades)
    return {"Cantidades de Obra " + Programa(s), g.Titulo, g.Subtitulo, profundidad, volumen};
  // The results table is printed under the calculation table's title.
  return {
      "Tabla de Cálculo " + Programa(s),
      g.Titulo,
      g.Subtitulo,
      "Consumo Medio por Habitante: " + f(g.ConsumoPorHabitante, "##0.00") + " [L/hab.dia]",
      "Aporte por Conexiones Erradas: " + f(g.AporteConexionesErradas, "##0.00") + " " +
          std::string(kUnidadAporte),
      "Aporte por Infiltración: " + f(g.AporteInfiltracion, "##0.00") + " " +
          std::string(kUnidadAporte),
      "Fuerza de Arrastre Mínima: " + f(g.FuerzaArrastreMinima, "##0.00") + " [Kg/m²]",
      "Velocidad Mínima: " + f(g.VelocidadMinima, "##0.00") + " [m/sg]",
      "Profundidad Mínima: " + f(g.ProfundidadMinima, "##0.00") + " [m]",
      "Densidad de Población: " + f(g.DensidadPoblacion, "##0.00") + " [Hab/Ha]",
      "N de Manning (General): " + f(g.NManning, "0.0000"),
      profundidad,
      volumen,
  };
}

constexpr DefinicionTablas kTablasSanitarias{kCalculoSanitario, kResultadosSanitario,
                                             kCantidades, 3.5, 1.6, TitulosSanitarios,
                                             "", "", "CANTOBRA.TXT"};

// --- Shared builder ---------------------------------------------------------------------

int DecimalesDe(std::string_view formato) {
  std::size_t punto = formato.find('.');
  return punto == std::string_view::npos ? 0 : static_cast<int>(formato.size() - punto - 1);
}

std::string Encabezado(std::string_view texto, const Sesion& s) {
  if (texto == kUnidadDiametro) return s.DiametrosEnMilimetros ? " (mm) " : " (pulg) ";
  return std::string(texto);
}

void Encabezados(TablaTexto& t, std::span<const DefinicionColumna> columnas, const Sesion& s) {
  std::vector<std::string> fila1, fila2;
  for (const auto& c : columnas) {
    fila1.push_back(Encabezado(c.encabezado1, s));
    fila2.push_back(Encabezado(c.encabezado2, s));
    t.alineaciones.push_back(c.alineacion);
  }
  t.celdas.push_back(std::move(fila1));
  t.celdas.push_back(std::move(fila2));
}

std::string Etiqueta(const Proyecto& p, float fila) {
  if (!(fila >= 1 && fila <= static_cast<float>(p.NumCamaras()))) return "";
  return p.Nombre(static_cast<int>(fila));
}

void FilasDeTramos(TablaTexto& t, std::span<const DefinicionColumna> columnas, const Sesion& s,
                   char sep) {
  const Proyecto& p = s.proyecto;
  // The custom option: one mask for every numeric column. The settings dialog takes two
  // digits, so more than 99 decimals only comes from an edited settings file.
  std::string personal;
  if (s.config.UsarDecimalesPersonalizados != 0)
    personal = "###0." + std::string(static_cast<std::size_t>(
                                         std::clamp(s.config.NumeroDecimales, 1, 99)), '0');
  for (int i = 1; i <= p.NumTramos(); ++i) {
    std::vector<std::string> fila;
    for (const auto& c : columnas) {
      float v = p.TablaTramos(i, c.fuente);
      switch (c.presentacion) {
        case P::Camara:
          fila.push_back(Etiqueta(p, v));
          break;
        case P::SiNo:
          fila.push_back(v == 1 ? "S" : "N");
          break;
        case P::Porcentaje:
          // Multiplied in single precision, as the cell itself is.
          fila.push_back(TextoCelda(v * 100.0f, personal.empty() ? c.formato : personal, sep));
          break;
        case P::Valor:
          fila.push_back(TextoCelda(v, personal.empty() ? c.formato : personal, sep));
          break;
      }
    }
    t.celdas.push_back(std::move(fila));
  }

  // The segment where the run stopped: an arrow before its start label, and its data cells
  // highlighted.
  int falla = p.Calculo.TramoFalla;
  if (falla >= 1 && falla <= p.NumTramos()) {
    int fila = t.filasFijas + falla - 1;
    t.celdas[fila][0] = "=> " + t.celdas[fila][0];
    for (int j = t.columnasFijas; j < static_cast<int>(columnas.size()); ++j) {
      CeldaResaltada r{fila, j};
      r.alineacion = columnas[j].alineacion;
      t.resaltadas.push_back(r);
    }
  }
}

void FilasDeCantidades(TablaTexto& t, std::span<const DefinicionColumna> columnas,
                       const Proyecto& p, char sep) {
  const Tabla& c = p.CantidadesObra;
  for (int i = 1; i <= c.Filas(); ++i) {
    std::vector<std::string> fila;
    for (const auto& col : columnas) fila.push_back(TextoCelda(c(i, col.fuente), col.formato, sep));
    t.celdas.push_back(std::move(fila));
  }
  std::vector<std::string> total{"TOTAL", TextoCelda(p.TotalesObra.Longitud, "#####0.00", sep),
                                 TextoCelda(p.TotalesObra.Volumen, "#####0.00", sep),
                                 TextoCelda(p.TotalesObra.ProfundidadMedia, "#####0.00", sep)};
  total.resize(columnas.size());
  t.celdas.push_back(std::move(total));
}

}  // namespace

const DefinicionTablas& TablasPluviales() { return kTablasPluviales; }
const DefinicionTablas& TablasSanitarias() { return kTablasSanitarias; }

std::string TextoCelda(double v, std::string_view formato, char sep) {
  double escala = std::pow(10.0, DecimalesDe(formato));
  double redondeado = std::floor(0.5 + v * escala) / escala;
  // A cell that holds no number (an overflowed intermediate) shows blank.
  if (!std::isfinite(redondeado)) return "";
  return FormatoMascara(redondeado, formato, sep);
}

TablaTexto ConstruirTabla(const Sesion& s, int tipo, const DefinicionTablas& d, char sep) {
  TablaTexto t;
  t.tipo = tipo;
  t.filasFijas = 2;
  const char* metodo = s.config.MetodoCalculo == 1 ? "[Energía]" : "[Batea]";
  switch (tipo) {
    case kTablaCalculo:
    case kTablaResultados: {
      bool calculo = tipo == kTablaCalculo;
      auto columnas = calculo ? d.calculo : d.resultados;
      t.titulo = std::string(calculo ? "Tabla de Cálculo " : "Tabla de Resultados ") + metodo;
      t.columnasFijas = 2;
      t.altoTitulo = d.altoTituloCalculo;
      t.archivoExportacion = calculo ? d.archivoCalculo : d.archivoResultados;
      Encabezados(t, columnas, s);
      FilasDeTramos(t, columnas, s, sep);
      break;
    }
    case kTablaCantidades:
      t.titulo = "Cantidades de Obra";
      t.columnasFijas = 0;
      t.altoTitulo = d.altoTituloCantidades;
      t.archivoExportacion = d.archivoCantidades;
      Encabezados(t, d.cantidades, s);
      FilasDeCantidades(t, d.cantidades, s.proyecto, sep);
      break;
    default:
      return t;
  }
  t.lineasTitulo = d.lineasTitulo(s, tipo, sep);
  return t;
}

TablaTexto ConstruirTabla(const Sesion& s, int tipo, char sep) {
  return ConstruirTabla(s, tipo,
                        s.variante == Variante::Sanitario ? TablasSanitarias() : TablasPluviales(),
                        sep);
}

}  // namespace cauzal
