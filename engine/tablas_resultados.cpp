#include "engine/tablas_resultados.h"

#include <algorithm>
#include <cmath>

#include "engine/programa.h"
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

std::vector<std::string> TitulosPluviales(const Sesion& s, int tipo, char sep) {
  const Proyecto& p = s.proyecto;
  const DatosGenerales& g = p.Generales;
  auto f = [sep](double v, std::string_view m) { return FormatoMascara(v, m, sep); };
  std::string profundidad = "Profundidad Media de Cámaras: " + f(p.TotalesObra.ProfundidadMedia, "##0.00");
  std::string volumen =
      "Volumen Total de Excavación: " + f(p.TotalesObra.Volumen, "######0.00") + " [m3]";
  if (tipo == kTablaCantidades)
    return {"Cantidades de Obra " + std::string("[Pluvial]"), g.Titulo, g.Subtitulo, profundidad, volumen};
  return {
      (tipo == kTablaCalculo ? "Tabla de Cálculo " : "Tabla de Resultados ") + std::string("[Pluvial]"),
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
std::span<const DefinicionColumna> ColumnasCantidades() { return kCantidades; }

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
  return ConstruirTabla(s, tipo, *PasosDe(s).tablas,
                        sep);
}

}  // namespace cauzal
