#include "sanitary/importar_proyecto.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "model/archivos.h"
#include "model/avisos.h"
#include "model/formato_proyecto.h"
#include "model/registros.h"
#include "model/texto.h"
#include "sanitary/programas.h"

namespace cauzal {

namespace {

namespace ts = tramo_sanitario;

const char* kNombrePrograma = "Cauzal";

// Input columns of the same meaning in both segment tables: {storm, sanitary}.
constexpr std::pair<int, int> kColumnasComunes[] = {
    {tramo::k01CamaraDe, ts::k01CamaraDe},
    {tramo::k02CamaraA, ts::k02CamaraA},
    {tramo::k03Inicial, ts::k03Inicial},
    {tramo::k06Longitud, ts::k09Longitud},
    {tramo::k07Diametro, ts::k10Diametro},
    {tramo::k08Manning, ts::k11Manning},
    {tramo::k09CotaTapaInicial, ts::k12CotaTapaInicial},
    {tramo::k10CotaTapaFinal, ts::k13CotaTapaFinal},
    {tramo::k11RestriccionInicial, ts::k14RestriccionInicial},
    {tramo::k12RestriccionFinal, ts::k15RestriccionFinal},
    // Also the trench width: left at 0, the excavation volumes of the next run would be 0.
    {tramo::k13AnchoExcavacion, ts::k16AnchoExcavacion},
};

void TraspasarTramos(const Proyecto& o, Proyecto& d) {
  const bool haciaSanitario = d.variante == Variante::Sanitario;
  d.TablaTramos.Redimensionar(o.NumTramos());
  for (int t = 1; t <= o.NumTramos(); ++t) {
    for (auto [pluvial, sanitario] : kColumnasComunes) {
      if (haciaSanitario) d.TablaTramos(t, sanitario) = o.TablaTramos(t, pluvial);
      else d.TablaTramos(t, pluvial) = o.TablaTramos(t, sanitario);
    }
    // The storm area drains as domestic land; a storm segment drains all its land uses.
    if (haciaSanitario) {
      d.TablaTramos(t, ts::k04AreaDomestica) = o.TablaTramos(t, tramo::k04Area);
    } else {
      d.TablaTramos(t, tramo::k04Area) =
          o.TablaTramos(t, ts::k04AreaDomestica) + o.TablaTramos(t, ts::k06AreaIndustrial) +
          o.TablaTramos(t, ts::k07AreaComercial) + o.TablaTramos(t, ts::k08AreaInstitucional);
    }
  }
}

// Refusal of a file that is not of the other program's current version.
std::string TextoRechazo(const FormatoProyecto& otro, const std::string& version,
                         const std::string& ruta, const char* modulo) {
  bool anterior = std::find(otro.versiones.begin(), otro.versiones.end(), version) !=
                  otro.versiones.end();
  if (!anterior) return "El archivo " + ruta + " no contiene datos de " + kNombrePrograma;
  return "El archivo " + ruta + " contiene datos de una versión " + "\n" + "anterior de " +
         kNombrePrograma + ". Debe convertirlo con el " + "\n" + "módulo " + modulo +
         " antes de importarlo" + "\n";
}

}  // namespace

void TraspasarProyecto(const Proyecto& o, Proyecto& d) {
  const DatosGenerales& go = o.Generales;
  DatosGenerales& gd = d.Generales;
  gd.Titulo = go.Titulo;
  gd.Subtitulo = go.Subtitulo;
  gd.ProfundidadMinima = go.ProfundidadMinima;
  gd.FuerzaArrastreMinima = go.FuerzaArrastreMinima;
  gd.VelocidadMinima = go.VelocidadMinima;
  gd.ProfundidadHidraulicaMaxima = go.ProfundidadHidraulicaMaxima;
  gd.AnchoCamara = go.AnchoCamara;
  gd.CaidaBatea = go.CaidaBatea;
  gd.NManning = go.NManning;
  gd.AcumularCaudales = go.AcumularCaudales;
  gd.ImagenFondo = go.ImagenFondo;
  gd.FondoXi = go.FondoXi;
  gd.FondoYi = go.FondoYi;
  gd.FondoXf = go.FondoXf;
  gd.FondoYf = go.FondoYf;
  // The return coefficient of a sanitary project is no retardation coefficient of the
  // KERBY formula: the storm general data get none of the sanitary-only values.

  d.PlanoXmin = o.PlanoXmin;
  d.PlanoXmax = o.PlanoXmax;
  d.PlanoYmin = o.PlanoYmin;
  d.PlanoYmax = o.PlanoYmax;
  d.RadioCamaras = o.RadioCamaras;
  d.IgnorarRestricciones = o.IgnorarRestricciones;
  d.Verificando = o.Verificando;
  d.DiametrosMinimos = o.DiametrosMinimos;
  d.VerFondo = o.VerFondo;

  d.RedimensionarCamaras(o.NumCamaras());
  for (int k = 1; k <= o.NumCamaras(); ++k) {
    for (int c = 1; c <= camara::kGuardadas; ++c) d.TablaCamaras(k, c) = o.TablaCamaras(k, c);
    d.Nombre(k) = o.Nombre(k);
  }
  d.TablaDiametros = o.TablaDiametros;
  TraspasarTramos(o, d);
}

Resultado ImportarProyecto(Sesion& s, const std::string& ruta) {
  const bool enPluvial = s.variante == Variante::Pluvial;
  const Variante otra = enPluvial ? Variante::Sanitario : Variante::Pluvial;
  const FormatoProyecto& formatoOtro = enPluvial ? FormatoSanitario() : FormatoPluvial();
  const char* titulo = enPluvial ? "Importar Sanitario" : "Importar Pluvial";

  if (!GrabarCambiosPendientes(s)) return Resultado::Cancelado;
  std::string dado = Recortar(ruta);
  std::string archivo;
  if (!dado.empty()) {
    bool conExtension = Mayusculas(ExtensionDe(dado)) == formatoOtro.extension;
    s.ArchivoOtroPrograma = conExtension ? SinExtension(dado) : dado;
    archivo = conExtension ? dado : ConExtension(dado, formatoOtro.extension);
  } else {
    if (!DialogoArchivo(s, ModoDialogo::ImportarOtroPrograma)) return Resultado::Cancelado;
    archivo = ConExtension(s.ArchivoOtroPrograma, formatoOtro.extension);
  }

  std::string error;
  std::optional<std::string> bytes;
  {
    Espera espera(*s.ui);
    bytes = LeerArchivoCompleto(archivo, error);
  }
  if (!bytes) {
    Avisar(s, "No se pudo leer el archivo " + archivo + "\n" + error, Icono::Exclamacion, titulo);
    return Resultado::Error;
  }
  LectorRegistros lector(std::move(*bytes));
  std::string version = lector.FinArchivo() ? std::string() : lector.Linea();
  if (version != formatoOtro.VersionActual()) {
    Avisar(s, TextoRechazo(formatoOtro, version, s.ArchivoOtroPrograma,
                           enPluvial ? "Sanitario" : "Pluvial"),
           Icono::Informacion);
    return Resultado::Error;
  }

  // The other program's own reader, then what this program has a place for.
  Proyecto origen(otra);
  origen.RadioCamaras = 0;  // a file without it gets the radius from the plan width
  try {
    formatoOtro.leer(version, lector, origen);
  } catch (const ErrorLectura& e) {
    Avisar(s, "No se pudo leer el archivo " + archivo + "\n" + e.what() + "\n\n" +
                  "El proyecto abierto no se ha modificado.",
           Icono::Exclamacion, titulo);
    return Resultado::Error;
  }
  Proyecto& actual = s.proyecto;
  Proyecto nuevo(s.variante);
  nuevo.IgnorarRestricciones = actual.IgnorarRestricciones;
  nuevo.DiametrosMinimos = actual.DiametrosMinimos;
  nuevo.Verificando = actual.Verificando;
  NuevoProyecto(nuevo, s.DiametrosComerciales, s.DiametrosEnMilimetros);
  TraspasarProyecto(origen, nuevo);
  if (nuevo.RadioCamaras == 0) nuevo.RadioCamaras = (nuevo.PlanoXmax - nuevo.PlanoXmin) / 100;
  RecalcularMaxNumeroCamara(nuevo);

  // A name without folder is beside the imported file; the project has no folder yet, so
  // it keeps the whole path and the first save copies the image beside the new project.
  nuevo.ArchivoFondo = UbicarImagenFondo(nuevo.Generales.ImagenFondo, s.ArchivoOtroPrograma);
  if (!nuevo.ArchivoFondo.empty()) nuevo.Generales.ImagenFondo = nuevo.ArchivoFondo;
  // It has no file until it is saved, so closing asks to save it.
  nuevo.ProyectoModificado = true;
  actual = std::move(nuevo);
  s.ExtensionProyecto.clear();

  const DatosGenerales& g = actual.Generales;
  if (!g.ImagenFondo.empty() && actual.ArchivoFondo.empty()) {
    Avisar(s, std::string("No se encontró la imagen de Fondo") + "\n" + "[" + g.ImagenFondo +
                  "]" + "\n",
           Icono::Exclamacion);
  }
  Avisar(s,
         std::string("El archivo ha sido interpretado exitosamente.") + "\n" +
             "Se han importado los datos de las cámaras y los" + "\n" +
             "tramos. Debe suministrar los Datos Generales" + "\n" + "del proyecto." + "\n",
         Icono::Informacion, titulo);
  return Resultado::Completado;
}

}  // namespace cauzal
