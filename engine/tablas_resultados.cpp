#include "engine/tablas_resultados.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/mapa_columnas.h"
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

std::string Etiqueta(const Proyecto& p, float fila) {
  if (!(fila >= 1 && fila <= static_cast<float>(p.NumCamaras()))) return "";
  return p.Nombre(static_cast<int>(fila));
}

// A digit-for-digit likeness of a text: every digit as "0". Texts alike are equally wide in
// a font whose digits are.
std::string Semejanza(std::string t) {
  for (char& c : t)
    if (c >= '0' && c <= '9') c = '0';
  return t;
}

// The tables of kinds 3, 4 and 5 over the project. Each cell is written when asked: a row
// of segments holds no text until a window shows, searches, copies or prints it.
class CeldasResultados : public FuenteTabla {
 public:
  CeldasResultados(const Sesion& s, int tipo, const DefinicionTablas& d, char sep)
      : s_(s), sep_(sep) {
    forma_.tipo = tipo;
    forma_.filasFijas = 2;
    const char* metodo = s.config.MetodoCalculo == 1 ? "[Energía]" : "[Batea]";
    const Proyecto& p = s.proyecto;
    switch (tipo) {
      case kTablaCalculo:
      case kTablaResultados: {
        bool calculo = tipo == kTablaCalculo;
        definicion_ = calculo ? d.calculo : d.resultados;
        forma_.titulo = std::string(calculo ? "Tabla de Cálculo " : "Tabla de Resultados ") + metodo;
        forma_.columnasFijas = 2;
        forma_.altoTitulo = d.altoTituloCalculo;
        forma_.archivoExportacion = calculo ? d.archivoCalculo : d.archivoResultados;
        tramos_ = p.NumTramos();
        // The custom option: one mask for every numeric column. The settings dialog takes
        // two digits, so more than 99 decimals only comes from an edited settings file.
        if (s.config.UsarDecimalesPersonalizados != 0)
          personal_ = "###0." + std::string(static_cast<std::size_t>(
                                                std::clamp(s.config.NumeroDecimales, 1, 99)), '0');
        // The segment where the run stopped: an arrow before its start label, and its data
        // cells highlighted.
        int falla = p.Calculo.TramoFalla;
        if (falla >= 1 && falla <= tramos_) {
          filaFalla_ = forma_.filasFijas + falla - 1;
          for (int j = forma_.columnasFijas; j < static_cast<int>(definicion_.size()); ++j) {
            CeldaResaltada r{filaFalla_, j};
            r.alineacion = definicion_[static_cast<std::size_t>(j)].alineacion;
            forma_.resaltadas.push_back(r);
          }
        }
        filas_ = forma_.filasFijas + tramos_;
        break;
      }
      case kTablaCantidades:
        definicion_ = d.cantidades;
        forma_.titulo = "Cantidades de Obra";
        forma_.columnasFijas = 0;
        forma_.altoTitulo = d.altoTituloCantidades;
        forma_.archivoExportacion = d.archivoCantidades;
        filas_ = forma_.filasFijas + p.CantidadesObra.Filas() + 1;  // and the total row
        break;
      default:
        return;
    }
    columnas_ = static_cast<int>(definicion_.size());
    for (const auto& c : definicion_) {
      encabezados_[0].push_back(Encabezado(c.encabezado1, s));
      encabezados_[1].push_back(Encabezado(c.encabezado2, s));
      forma_.alineaciones.push_back(c.alineacion);
    }
    forma_.lineasTitulo = d.lineasTitulo(s, tipo, sep);
  }

  std::string Celda(int fila, int columna) const override {
    if (fila < 0 || fila >= filas_ || columna < 0 || columna >= columnas_) return {};
    const auto c = static_cast<std::size_t>(columna);
    if (fila < forma_.filasFijas) return encabezados_[fila][c];
    const Proyecto& p = s_.proyecto;
    const DefinicionColumna& col = definicion_[c];
    const int i = fila - forma_.filasFijas + 1;
    if (forma_.tipo == kTablaCantidades) {
      const Tabla& q = p.CantidadesObra;
      if (i <= q.Filas()) return TextoCelda(q(i, col.fuente), col.formato, sep_);
      switch (columna) {
        case 0: return "TOTAL";
        case 1: return TextoCelda(p.TotalesObra.Longitud, "#####0.00", sep_);
        case 2: return TextoCelda(p.TotalesObra.Volumen, "#####0.00", sep_);
        case 3: return TextoCelda(p.TotalesObra.ProfundidadMedia, "#####0.00", sep_);
        default: return {};
      }
    }
    if (i > p.NumTramos()) return {};  // rows taken away since the table was made
    std::string texto = TextoTramo(i, col);
    return fila == filaFalla_ && columna == 0 ? "=> " + texto : texto;
  }

  std::vector<std::string> CandidatosAncho(int columna, bool cifrasIguales) const override {
    if (!cifrasIguales || forma_.tipo == kTablaCantidades || columna < 0 ||
        columna >= columnas_)
      return FuenteTabla::CandidatosAncho(columna, cifrasIguales);
    const DefinicionColumna& col = definicion_[static_cast<std::size_t>(columna)];
    const std::string_view formato = personal_.empty() ? col.formato : personal_;
    // Masks that drop trailing decimals ("#" after the point) make no width order.
    std::size_t punto = formato.find('.');
    if (punto != std::string_view::npos && formato.find('#', punto) != std::string_view::npos)
      return FuenteTabla::CandidatosAncho(columna, cifrasIguales);
    const auto c = static_cast<std::size_t>(columna);
    std::vector<std::string> textos{encabezados_[0][c], encabezados_[1][c]};
    const Proyecto& p = s_.proyecto;
    const int n = std::min(tramos_, p.NumTramos());
    if (filaFalla_ >= 0 && columna == 0) textos.push_back(Celda(filaFalla_, 0));
    switch (col.presentacion) {
      case P::Camara: {
        std::unordered_set<std::string> vistas;
        for (int i = 1; i <= n; ++i) {
          std::string t = Etiqueta(p, p.TablaTramos(i, col.fuente));
          if (vistas.insert(Semejanza(t)).second) textos.push_back(std::move(t));
        }
        break;
      }
      case P::SiNo:
        for (int i = 1; i <= n; ++i) {
          std::string t = TextoTramo(i, col);
          if (std::find(textos.begin(), textos.end(), t) == textos.end()) textos.push_back(t);
        }
        break;
      case P::Valor:
      case P::Porcentaje: {
        // Every text of the column has the mask's decimals: the one with most integer
        // digits (and a sign) is the widest, and rounding keeps the order of the values.
        int menor = 0, mayor = 0;
        float vMenor = 0, vMayor = 0;
        for (int i = 1; i <= n; ++i) {
          float v = Valor(i, col);
          if (!std::isfinite(v)) continue;
          if (menor == 0 || v < vMenor) menor = i, vMenor = v;
          if (mayor == 0 || v > vMayor) mayor = i, vMayor = v;
        }
        if (menor) textos.push_back(TextoTramo(menor, col));
        if (mayor) textos.push_back(TextoTramo(mayor, col));
        break;
      }
    }
    return textos;
  }

 private:
  // The value a numeric column shows: the slope x 100 in single precision, as the cell is.
  float Valor(int i, const DefinicionColumna& col) const {
    float v = s_.proyecto.TablaTramos(i, col.fuente);
    return col.presentacion == P::Porcentaje ? v * 100.0f : v;
  }

  std::string TextoTramo(int i, const DefinicionColumna& col) const {
    const Proyecto& p = s_.proyecto;
    switch (col.presentacion) {
      case P::Camara: return Etiqueta(p, p.TablaTramos(i, col.fuente));
      case P::SiNo: return p.TablaTramos(i, col.fuente) == 1 ? "S" : "N";
      case P::Porcentaje:
      case P::Valor: return TextoCelda(Valor(i, col), personal_.empty() ? col.formato : personal_, sep_);
    }
    return {};
  }

  const Sesion& s_;
  char sep_;
  std::span<const DefinicionColumna> definicion_;
  std::vector<std::string> encabezados_[2];
  std::string personal_;
  int tramos_ = 0;
  int filaFalla_ = -1;
};

// --- Hydraulic grade line check -----------------------------------------------------------

// The table of the check, its cells written from the check's results when asked.
class CeldasPiezometricas : public FuenteTabla {
 public:
  enum Columna { kDe, kA, kHglInicial, kHglFinal, kEglInicial, kEglFinal, kRegimen, kEstado,
                 kColumnas };

  CeldasPiezometricas(const Sesion& s, LineaPiezometrica linea, const OpcionesPiezometrica& o,
                      char sep)
      : s_(s), sep_(sep), linea_(std::move(linea)), mapa_(MapaDe(s.proyecto.variante)) {
    const Proyecto& p = s.proyecto;
    forma_.tipo = kTablaPiezometrica;
    forma_.titulo = "Línea Piezométrica";
    forma_.filasFijas = 2;
    forma_.columnasFijas = 2;
    forma_.altoTitulo = 1.6;  // four lines, as the quantities' block holds five
    forma_.archivoExportacion = "PIEZOMET.TXT";
    forma_.alineaciones = {A::Derecha, A::Derecha, A::Derecha, A::Derecha,
                           A::Derecha, A::Derecha, A::Centro,  A::Izquierda};
    forma_.lineasTitulo = {
        std::string("Línea Piezométrica ") +
            (p.variante == Variante::Pluvial ? "[Pluvial]" : "[Sanitario]"),
        p.Generales.Titulo, p.Generales.Subtitulo, LineaOpcionesPiezometrica(o, sep)};
    // Rows the check did not size (a project changed between the check and the table) are
    // left out rather than read past the results.
    tramos_ = std::min(p.NumTramos(), static_cast<int>(linea_.tramos.size()) - 1);
    tramos_ = std::max(tramos_, 0);
    for (int i = 1; i <= tramos_; ++i)
      if (Senalado(Tramo(i))) {
        CeldaResaltada r{forma_.filasFijas + i - 1, kEstado};
        r.alineacion = A::Izquierda;
        forma_.resaltadas.push_back(r);
      }
    filas_ = forma_.filasFijas + tramos_;
    columnas_ = kColumnas;
  }

  std::string Celda(int fila, int columna) const override {
    static constexpr const char* kEncabezados[2][kColumnas] = {
        {"De", "A", "Cota Piezométrica", "Cota Piezométrica", "Cota Energía", "Cota Energía",
         "Régimen", "Estado"},
        {"", "", "Inicial (m)", "Final (m)", "Inicial (m)", "Final (m)", "", ""}};
    if (fila < 0 || fila >= filas_ || columna < 0 || columna >= columnas_) return {};
    if (fila < forma_.filasFijas) return kEncabezados[fila][columna];
    const int i = fila - forma_.filasFijas + 1;
    const Proyecto& p = s_.proyecto;
    if (i > p.NumTramos()) return {};  // rows taken away since the table was made
    const TramoPiezometrico& t = Tramo(i);
    switch (columna) {
      case kDe: return Etiqueta(p, p.TablaTramos(i, mapa_.de));
      case kA: return Etiqueta(p, p.TablaTramos(i, mapa_.a));
      case kRegimen: return t.calculado ? TextoRegimen(t.regimen) : "";
      case kEstado: return TextoEstado(t);
      default: break;
    }
    if (!t.calculado) return {};
    const float nivel = columna == kHglInicial   ? t.hglInicial
                        : columna == kHglFinal   ? t.hglFinal
                        : columna == kEglInicial ? t.eglInicial
                                                 : t.eglFinal;
    return TextoCelda(nivel, "###0.00", sep_);
  }

 private:
  const TramoPiezometrico& Tramo(int i) const { return linea_.tramos[static_cast<std::size_t>(i)]; }

  const Sesion& s_;
  char sep_;
  LineaPiezometrica linea_;
  const MapaColumnas& mapa_;
  int tramos_ = 0;
};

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
  return CeldasResultados(s, tipo, d, sep).Completa();
}

TablaTexto ConstruirTabla(const Sesion& s, int tipo, char sep) {
  return ConstruirTabla(s, tipo, *PasosDe(s).tablas, sep);
}

std::unique_ptr<FuenteTabla> FuenteResultados(const Sesion& s, int tipo, const DefinicionTablas& d,
                                              char sep) {
  return std::make_unique<CeldasResultados>(s, tipo, d, sep);
}

std::unique_ptr<FuenteTabla> FuenteResultados(const Sesion& s, int tipo, char sep) {
  return FuenteResultados(s, tipo, *PasosDe(s).tablas, sep);
}

std::string LineaOpcionesPiezometrica(const OpcionesPiezometrica& o, char sep) {
  std::string perdidas;
  switch (o.perdidas) {
    case OpcionesPiezometrica::Perdidas::Hec22:
      perdidas = "HEC-22";
      // The flat floor, the default, goes unsaid.
      if (o.banqueta != Banqueta::PisoPlano) perdidas += std::string(" (") + TextoBanqueta(o.banqueta) + ")";
      break;
    case OpcionesPiezometrica::Perdidas::Coeficiente:
      perdidas = "Coeficiente K = " + FormatoMascara(o.k, "#0.00", sep);
      break;
    case OpcionesPiezometrica::Perdidas::Ninguna: perdidas = "Ninguna"; break;
  }
  const std::string descarga =
      o.nivelDescarga ? "Nivel " + FormatoMascara(*o.nivelDescarga, "###0.00", sep) + " [m]"
                      : std::string("Libre");
  return "Pérdidas en Cámaras: " + perdidas + "; Descarga: " + descarga +
         "; Revancha: " + FormatoMascara(o.revancha, "##0.00", sep) + " [m]";
}

std::unique_ptr<FuenteTabla> FuentePiezometrica(const Sesion& s, LineaPiezometrica linea,
                                                const OpcionesPiezometrica& o, char sep) {
  return std::make_unique<CeldasPiezometricas>(s, std::move(linea), o, sep);
}

std::unique_ptr<FuenteTabla> FuentePiezometrica(const Sesion& s, const OpcionesPiezometrica& o,
                                                char sep) {
  OpcionesPiezometrica conUnidad = o;
  conUnidad.diametrosEnMilimetros = s.DiametrosEnMilimetros;
  return FuentePiezometrica(s, CalcularLineaPiezometrica(s.proyecto, conUnidad), conUnidad, sep);
}

}  // namespace cauzal
