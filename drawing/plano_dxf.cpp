#include "drawing/plano_dxf.h"

#include "drawing/dibujo_plano.h"
#include "drawing/dxf.h"
#include "drawing/geometria_plano.h"
#include "engine/mapa_columnas.h"
#include "model/archivos.h"
#include "model/avisos.h"
#include "model/numeros.h"

namespace cauzal {

namespace {

constexpr int kCapaDibujo = 0;
constexpr int kCapaNumeros = 1;
constexpr int kCapaDiametros = 3;
constexpr int kCapaCotas = 4;
constexpr int kCentrado = 1;

// A coordinate still as read from the table keeps single precision; a computed one is double.
NumeroDxf Coordenada(double v, bool deTabla) {
  return deTabla ? NumeroDxf(static_cast<float>(v)) : NumeroDxf(v);
}

}  // namespace

OpcionesDxf OpcionesDxfDeSesion(const Sesion& s, float factor) {
  OpcionesDxf o;
  o.radio = factor * s.proyecto.RadioCamaras;
  o.verCamaras = s.config.VerCamaras != 0;
  o.verNumCamaras = s.config.VerNumCamaras != 0;
  o.verDyS = s.config.VerDyS != 0;
  o.verCotas = s.config.VerCotas != 0;
  o.diametrosEnMm = s.DiametrosEnMilimetros;
  o.separador = s.SeparadorDecimal;
  return o;
}

std::string PlanoDxf(const Proyecto& p, const OpcionesDxf& o) {
  EscritorDxf dxf;
  // About 3 KB a segment with every label on (its arrow, texts and level leaders), a few
  // hundred bytes a chamber.
  dxf.Reservar(std::size_t{3200} * static_cast<std::size_t>(p.NumTramos()) +
               std::size_t{256} * static_cast<std::size_t>(p.NumCamaras()));
  const float r = o.radio;
  for (int i = 1; i <= p.NumCamaras(); ++i) {
    const float x = p.TablaCamaras(i, camara::k05X), y = p.TablaCamaras(i, camara::k06Y);
    if (o.verCamaras) dxf.Circulo(kCapaDibujo, x, y, 0, r);
    if (o.verNumCamaras)
      dxf.Texto(kCapaNumeros, x, y, 0, p.Nombre(i), r, kCentrado, AlineacionDxf::Medio);
  }

  const MapaColumnas& m = MapaDe(p.variante);
  for (int i = 1; i <= p.NumTramos(); ++i) {
    int de, a;
    if (!CamarasDeTramo(p, i, de, a)) continue;
    const float x1 = p.TablaCamaras(de, camara::k05X), y1 = p.TablaCamaras(de, camara::k06Y);
    const float x2 = p.TablaCamaras(a, camara::k05X), y2 = p.TablaCamaras(a, camara::k06Y);
    const bool inicial = p.TablaTramos(i, m.inicial) != 0;
    auto g = CalcularGeometriaTramo(x1, y1, x2, y2, inicial, r, o.verCamaras, true);
    if (!g) continue;  // both chambers at one point: no entity at all

    // The initial mark is a small circle where the line starts.
    if (g->marcaInicial) dxf.Circulo(kCapaDibujo, g->p1.x, g->p1.y, 0, r / 4);
    const NumeroDxf lx1 = Coordenada(g->p1.x, g->p1EnCentro), ly1 = Coordenada(g->p1.y, g->p1EnCentro);
    dxf.Linea(kCapaDibujo, lx1, ly1, 0, g->p2.x, g->p2.y, 0);
    dxf.Linea(kCapaDibujo, g->barba1.x, g->barba1.y, 0, g->p2.x, g->p2.y, 0);
    dxf.Linea(kCapaDibujo, g->barba2.x, g->barba2.y, 0, g->p2.x, g->p2.y, 0);

    if (o.verDyS) {
      dxf.Texto(kCapaDiametros, g->medio.x, g->medio.y, 0,
                TextoDiametroLongitud(p, i, o.diametrosEnMm, o.separador, true), r, kCentrado,
                AlineacionDxf::Base);
      dxf.Texto(kCapaDiametros, g->medio.x, g->medio.y, 0, TextoPendiente(p, i, o.separador, true),
                r, kCentrado, AlineacionDxf::Arriba);
    }

    if (o.verCotas) {
      const double paso = 0.7 * double{r};
      const auto guias = UbicarGuiasCota(x1, y1, x2, y2, inicial, r);
      const float tapas[2] = {p.TablaTramos(i, m.tapaInicial), p.TablaTramos(i, m.tapaFinal)};
      const float bateas[2] = {p.TablaTramos(i, m.bateaInicial), p.TablaTramos(i, m.bateaFinal)};
      for (int extremo = 0; extremo < 2; ++extremo) {
        const GuiaCota& guia = guias[extremo];
        // The leader starts at a single-precision point; every later vertex is computed.
        std::vector<Punto> v = VerticesGuiaCota({guia.x, guia.y}, paso, paso, guia.codigo);
        for (std::size_t k = 1; k < v.size(); ++k) {
          bool origen = k == 1 || k == 4;  // lines 1 and 4 start again at the leader's tip
          dxf.Linea(kCapaCotas, Coordenada(v[k - 1].x, origen), Coordenada(v[k - 1].y, origen), 0,
                    Coordenada(v[k].x, k == 3), Coordenada(v[k].y, k == 3), 0);
        }
        const Punto fin = v.back();
        dxf.Texto(kCapaCotas, fin.x, fin.y, 0, FormatoMascara(tapas[extremo], "Fixed", o.separador),
                  r, kCentrado, AlineacionDxf::Base);
        dxf.Texto(kCapaCotas, fin.x, fin.y, 0, FormatoMascara(bateas[extremo], "Fixed", o.separador),
                  r, kCentrado, AlineacionDxf::Arriba);
      }
    }
  }
  return dxf.Terminar();
}

Resultado ExportarPlano(Sesion& s, const PedirTexto& pedir) {
  const Proyecto& p = s.proyecto;
  if (!HayProyecto(p)) {
    s.ui->Pitido();
    Avisar(s, "No se ha definido un proyecto", Icono::Ninguno);
    return Resultado::Cancelado;
  }
  if (!(s.FactorTextos > 0)) s.FactorTextos = 1;
  std::optional<std::string> respuesta =
      pedir("Introduzca el factor de reducción de textos\n(Este factor afecta textos, cámaras y flechas)",
            "Factor Textos", TextoRegional(s.FactorTextos, s.SeparadorDecimal));
  if (!respuesta || respuesta->empty()) return Resultado::Cancelado;
  const char miles = s.SeparadorDecimal == ',' ? '.' : ',';
  s.FactorTextos = ValorNumerico(*respuesta, s.SeparadorDecimal, miles);
  if (!(s.FactorTextos > 0)) {
    Avisar(s, "El Factor de Reducción de Textos debe ser mayor que cero", Icono::Exclamacion);
    return Resultado::Cancelado;
  }
  const float factor = s.FactorTextos;
  if (!DialogoArchivo(s, ModoDialogo::ExportarDxf, "DXF", "Plano")) return Resultado::Cancelado;

  const std::string ruta = s.RutaDxf();
  std::string error;
  bool escrito;
  {
    Espera espera(*s.ui);
    escrito = EscribirArchivoAtomico(ruta, PlanoDxf(p, OpcionesDxfDeSesion(s, factor)), error);
  }
  if (!escrito) {
    Avisar(s,
             "No se pudo grabar el archivo " + ruta + "\n" + error + "\n\n" +
                 "El archivo anterior no se ha modificado.",
             Icono::Critico, "Exportar Plano DXF");
    return Resultado::Error;
  }
  s.ui->ArchivoEscrito(ruta);
  Avisar(s, "Se exportó exitosamente el archivo " + ruta, Icono::Informacion);
  return Resultado::Completado;
}

}  // namespace cauzal
