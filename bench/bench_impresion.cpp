// Times the printing of the results table of a generated network: bench_impresion [TRAMOS]
// (32,767 by default). Prints the time to the first preview page, the whole table as PDF and
// as .xlsx, and the peak memory of the process. Runs without a display.
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/generador_red.h"
#include "bench/interaccion_silenciosa.h"
#include "engine/calculo.h"
#include "engine/tablas_resultados.h"
#include "model/archivos.h"
#include "model/carpetas.h"
#include "model/referencias.h"
#include "model/sesion.h"
#include "printing/exportar.h"
#include "printing/qt/documento_impresion.h"
#include "printing/qt/imprimir_tabla.h"
#include "printing/qt/papel_usuario.h"
#include "printing/qt/vista_previa.h"
#include "sanitary/programas.h"

using namespace cauzal;
using Reloj = std::chrono::steady_clock;

namespace {

double Segundos(Reloj::time_point desde) {
  return std::chrono::duration<double>(Reloj::now() - desde).count();
}

long MemoriaMaximaMB() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return uso.ru_maxrss / 1024;  // kilobytes on Linux
}

}  // namespace

int main(int argc, char** argv) {
  int tramos = argc > 1 ? std::atoi(argv[1]) : 32767;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication aplicacion(argc, argv);

  std::string error, mensaje;
  auto bytes = LeerArchivoCompleto(CarpetaDelEjecutable() + "REL_HDCS.DAT", error);
  auto relaciones = TablaRelacionesDesde(std::nullopt, bytes, mensaje);
  if (!relaciones) {
    std::fprintf(stderr, "bench_impresion: %s\n", mensaje.c_str());
    return 2;
  }
  InteraccionSilenciosa ui;
  Sesion s(Variante::Pluvial, ui);
  ConfigurarPrograma(s);
  s.relaciones = *relaciones;
  s.DiametrosComerciales = DiametrosIncorporados(false);
  NuevoProyecto(s.proyecto, s.DiametrosComerciales, false);
  OpcionesRed o;
  o.tramos = tramos;
  GenerarRed(s.proyecto, o);
  s.config.ModoCalculo = 2;
  Calcular(s, false);
  TablaTexto tabla = ConstruirTabla(s, kTablaResultados, '.');
  std::printf("tabla de resultados: %d tramos, %d filas x %d columnas (memoria %ld MB)\n", tramos,
              tabla.Filas(), tabla.Columnas(), MemoriaMaximaMB());

  // The preview page by page: measuring, paginating and drawing the first page.
  auto t0 = Reloj::now();
  TrabajoImpresion trabajo = gui::TrabajoPorOmision(s, tabla);
  trabajo.modo = 1;
  gui::DocumentoImpresion documento(tabla, trabajo);
  // The paper the print dialog starts on: A4 or Letter by the locale, landscape for this
  // table's 19 columns.
  const QPageSize tamano(gui::PapelDelLugar(QLocale()));
  documento.Paginar(gui::PapelDeHoja(tamano, documento.OrientacionPara(tamano)));
  gui::VistaPrevia vista(documento, ui, {});
  vista.resize(1280, 1000);
  vista.show();
  QApplication::processEvents();
  QImage primera = vista.Lienzo()->grab().toImage();
  double previa = Segundos(t0);
  std::printf("vista previa, primera página: %.2f s (%d páginas)\n", previa,
              documento.Paginas().Cuantas());
  if (argc > 2) primera.save(QString::fromLocal8Bit(argv[2]));

  // Every page at once (mode 0).
  vista.hide();
  documento.Trabajo().modo = 0;
  gui::VistaPrevia completa(documento, ui, {});
  completa.resize(1280, 1000);
  completa.show();
  t0 = Reloj::now();
  QApplication::processEvents();
  completa.Lienzo()->grab();
  std::printf("vista previa, tabla completa: %.2f s\n", Segundos(t0));

  QString carpeta = QDir::tempPath() + "/bench_impresion";
  QDir().mkpath(carpeta);
  t0 = Reloj::now();
  if (!documento.EscribirPdf((carpeta + "/RESULTAD.pdf").toStdString(), error)) {
    std::fprintf(stderr, "bench_impresion: %s\n", error.c_str());
    return 1;
  }
  std::printf("PDF de toda la tabla: %.2f s (%lld KB)\n", Segundos(t0),
              QFileInfo(carpeta + "/RESULTAD.pdf").size() / 1024);

  t0 = Reloj::now();
  if (!EscribirLibroExcel((carpeta + "/RESULTAD.xlsx").toStdString(), tabla, TodaLaTabla(tabla),
                          true, true, '.', error)) {
    std::fprintf(stderr, "bench_impresion: %s\n", error.c_str());
    return 1;
  }
  std::printf("libro .xlsx: %.2f s (%lld KB)\n", Segundos(t0),
              QFileInfo(carpeta + "/RESULTAD.xlsx").size() / 1024);

  t0 = Reloj::now();
  std::string texto = TextoExportacion(tabla, TodaLaTabla(tabla), "RESULTAD.TXT", true, true, '.');
  std::printf("texto tabulado: %.2f s (%zu KB)\n", Segundos(t0), texto.size() / 1024);
  std::printf("memoria máxima del proceso: %ld MB\n", MemoriaMaximaMB());
  QDir(carpeta).removeRecursively();
  return 0;
}
