#include "sanitary/tablas_sanitarias.h"

#include "model/numeros.h"

namespace cauzal {
namespace {

using A = Alineacion;
using P = Presentacion;
constexpr std::string_view kUD = kUnidadDiametro;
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
    return {"Cantidades de Obra " + std::string("[Sanitario]"), g.Titulo, g.Subtitulo, profundidad, volumen};
  // The results table is printed under the calculation table's title.
  return {
      "Tabla de Cálculo " + std::string("[Sanitario]"),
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

const DefinicionTablas kTablasSanitarias{kCalculoSanitario, kResultadosSanitario,
                                             ColumnasCantidades(), 3.5, 1.6, TitulosSanitarios,
                                             "", "", "CANTOBRA.TXT"};

}  // namespace

const DefinicionTablas& TablasSanitarias() { return kTablasSanitarias; }

}  // namespace cauzal
