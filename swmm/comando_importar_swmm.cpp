#include "swmm/comando_importar_swmm.h"

#include "drawing/geometria_plano.h"
#include "edit/comandos_plano.h"
#include "model/archivos.h"
#include "model/avisos.h"
#include "swmm/importar_inp.h"

namespace cauzal {
namespace {

constexpr const char* kTitulo = "Importar SWMM 5";
constexpr std::size_t kMostradas = 15;  // objects listed in a question before "y N más"

std::string Lista(const std::vector<OmisionSwmm>& omisiones, std::size_t hasta) {
  std::string t;
  for (std::size_t i = 0; i < omisiones.size() && i < hasta; ++i) t += TextoOmision(omisiones[i]) + "\n";
  if (omisiones.size() > hasta) t += "y " + std::to_string(omisiones.size() - hasta) + " más\n";
  return t;
}

// True when the import goes on without the objects; false when the file is refused.
bool AceptarOmisiones(Sesion& s, const std::vector<OmisionSwmm>& omisiones, std::optional<bool> omitir,
                      const std::string& ruta) {
  if (omisiones.empty()) return true;
  const std::string cuantos = std::to_string(omisiones.size());
  if (omitir.has_value()) {
    if (*omitir) return true;
    Mensaje m;
    m.titulo = kTitulo;
    m.icono = Icono::Exclamacion;
    m.lineasAparte = true;
    m.texto = "El archivo " + ruta + " no se importa: tiene " + cuantos +
              " objetos que el programa no puede representar\n" + Lista(omisiones, omisiones.size());
    m.texto.pop_back();
    s.ui->Mostrar(m);
    return false;
  }
  Mensaje m;
  m.titulo = kTitulo;
  m.icono = Icono::Pregunta;
  m.botones = Botones::SiNo;
  m.porDefecto = Respuesta::No;
  m.texto = "El archivo tiene " + cuantos + " objetos que el programa no puede representar:\n\n" +
            Lista(omisiones, kMostradas) + "\n¿Desea importar la red sin ellos?";
  return s.ui->Mostrar(m) == Respuesta::Si;
}

}  // namespace

Resultado ImportarSwmm(Sesion& s, Historial& h, const std::string& ruta, std::optional<bool> omitir) {
  if (!GrabarCambiosPendientes(s)) return Resultado::Cancelado;
  std::string archivo = ruta;
  if (archivo.empty()) {
    PedidoArchivo pedido;
    pedido.modo = ModoDialogo::ImportarTexto;
    pedido.titulo = kTitulo;
    pedido.extension = "inp";
    pedido.filtro = "Modelo SWMM 5 (*.inp)|*.inp";
    std::optional<std::string> elegido = s.ui->ElegirArchivo(pedido);
    if (!elegido || elegido->empty()) return Resultado::Cancelado;
    archivo = *elegido;
  }

  std::string error;
  std::optional<std::string> bytes = LeerArchivoCompleto(archivo, error);
  if (!bytes) {
    Avisar(s, "No se pudo leer el archivo " + archivo + ": " + error, Icono::Exclamacion, kTitulo);
    return Resultado::Error;
  }
  Proyecto& actual = s.proyecto;
  Proyecto nuevo = ProyectoVacioComoElActual(s);
  std::optional<RedImportadaSwmm> red;
  {
    Espera espera(*s.ui);
    red = LeerRedSwmm(*bytes, nuevo, s.DiametrosEnMilimetros, error);
  }
  if (!red) {
    Avisar(s, "No se puede importar el archivo " + archivo + ": " + error, Icono::Exclamacion, kTitulo);
    return Resultado::Error;
  }
  if (!AceptarOmisiones(s, red->omisiones, omitir, archivo)) return Resultado::Cancelado;

  // The file's title lines, as far as the project's title and subtitle take them.
  if (!red->titulo.empty()) nuevo.Generales.Titulo = red->titulo[0];
  if (red->titulo.size() > 1) nuevo.Generales.Subtitulo = red->titulo[1];
  const int camaras = red->tablas.camaras.Filas(), tramos = red->tablas.tramos.Filas();
  const LimitesPlano l = LimitesAjustados(red->tablas.camaras);
  const OpcionesPlano plano = ConExtensiones(nuevo, l.xmin, l.xmax, l.ymin, l.ymax);
  actual = std::move(nuevo);
  s.ExtensionProyecto.clear();
  auto paso = std::make_unique<Compuesto>("Importar SWMM");
  paso->Agregar(std::make_unique<ReemplazarTablas>("", actual, std::move(red->tablas), true, true, false));
  if (camaras > 0) paso->Agregar(std::make_unique<CambiarPlano>("Ajustar Plano", actual, plano));
  if (!h.Ejecutar(std::move(paso))) return Resultado::Error;
  RecalcularMaxNumeroCamara(actual);

  Avisar(s, "Se importaron exitosamente " + std::to_string(camaras) + " Cámaras y " +
                std::to_string(tramos) + " Tramos" +
                (red->omisiones.empty() ? "" : " (" + std::to_string(red->omisiones.size()) + " objetos quedaron fuera)"),
         Icono::Informacion, kTitulo);
  // Left out without a question: the list goes with the result, object by object.
  if (omitir.value_or(false) && !red->omisiones.empty()) {
    Mensaje m;
    m.titulo = kTitulo;
    m.icono = Icono::Exclamacion;
    m.lineasAparte = true;
    m.texto = "Quedaron fuera " + std::to_string(red->omisiones.size()) + " objetos que el programa no puede representar:\n" +
              Lista(red->omisiones, red->omisiones.size());
    m.texto.pop_back();
    s.ui->Mostrar(m);
  }
  if (!red->avisos.empty()) {
    Mensaje m;
    m.titulo = kTitulo;
    m.icono = Icono::Exclamacion;
    m.lineasAparte = true;
    for (const std::string& a : red->avisos) m.texto += (m.texto.empty() ? "" : "\n") + a;
    s.ui->Mostrar(m);
  }
  return Resultado::Completado;
}

}  // namespace cauzal
