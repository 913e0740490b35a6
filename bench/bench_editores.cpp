// Times the table editors on a large project: opening each editor, moving through the segment
// table, and pasting a 10,000 x 13 block with its undo, in both programs.
//   bench_editores [PROYECTO.ALP] [--repeticiones=N]
// Without a project file a 32,767-segment network is generated (as generar_red 32767 makes).
#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/medir_ventanas.h"
#include "bench/generador_red.h"
#include "edit/historial.h"
#include "editors/editor_tabla.h"
#include "model/comandos_archivo.h"
#include "model/inicio.h"
#include "model/referencias.h"
#include "sanitary/programas.h"
#include "widgets/documento.h"
#include "widgets/interaccion_qt.h"

namespace {

using namespace cauzal;

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <typename F>
double Medir(F&& f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void Tecla(gui::EditorTabla& e, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QWidget* destino = e.Rejilla()->Celda() ? static_cast<QWidget*>(e.Rejilla()->Celda()) : e.Rejilla();
  QKeyEvent presion(QEvent::KeyPress, k, m);
  QApplication::sendEvent(destino, &presion);
}

struct Cifras {
  std::vector<double> abrir[3], mover, pegar, deshacer;
};

void Medir(gui::Documento& doc, gui::InteraccionQt& ui, int repeticiones, Cifras& c) {
  Sesion& s = doc.sesion();
  Proyecto& p = s.proyecto;
  Historial& h = doc.historia();
  const bool pluvial = s.variante == Variante::Pluvial;
  for (int r = 0; r < repeticiones; ++r) {
    h.Limpiar();
    int primera = 1;
    for (int t = 0; t < 3; ++t) {
      c.abrir[t].push_back(Medir([&] {
        gui::EditorTabla e(static_cast<TipoEditor>(t), doc, ui, primera);
        e.show();
        QApplication::processEvents();
      }));
    }
    gui::EditorTabla e(TipoEditor::Tramos, doc, ui, primera);
    e.show();
    QApplication::processEvents();
    // 2,000 moves down and 200 pages, each painted.
    c.mover.push_back(Medir([&] {
      for (int i = 0; i < 2000; ++i) Tecla(e, Qt::Key_Down);
      for (int i = 0; i < 200; ++i) Tecla(e, Qt::Key_PageDown);
      QApplication::processEvents();
    }));
    // A 10,000 x 13 block from row 1, first column: the network's own segments with other
    // lengths and areas (the storm editor has 12 columns: the 13th field of a line is dropped).
    DisenoEditor d = CrearDiseno(TipoEditor::Tramos, s.variante, false);
    Separadores sep{s.SeparadorDecimal, s.SeparadorDecimal == ',' ? '.' : ','};
    std::string bloque;
    const int columnas = std::min(13, d.Columnas());
    for (int i = 1; i <= 10000; ++i) {
      for (int col = 1; col <= 13; ++col) {
        if (col > 1) bloque += '\t';
        if (col > columnas) bloque += "1";
        else if (col == 4 || col == (pluvial ? 5 : 9)) bloque += std::to_string(i % 97 + 1);
        else bloque += TextoCopia(p, d, i, col, sep);
      }
      bloque += "\r\n";
    }
    QString texto = QString::fromStdString(bloque);
    e.leerPortapapeles = [&] { return texto; };
    e.IrA(1, 1);
    c.pegar.push_back(Medir([&] {
      Tecla(e, Qt::Key_V, Qt::ControlModifier);
      QApplication::processEvents();
    }));
    const int longitud = pluvial ? tramo::k06Longitud : tramo_sanitario::k09Longitud;
    if (!h.PuedeDeshacer() || p.TablaTramos(5000, longitud) != 5000 % 97 + 1 ||
        p.TablaTramos(10000, longitud) != 10000 % 97 + 1) {
      std::fprintf(stderr, "bench_editores: el pegado no dejó los valores del bloque\n");
      std::exit(1);
    }
    c.deshacer.push_back(Medir([&] {
      Tecla(e, Qt::Key_Z, Qt::ControlModifier);
      QApplication::processEvents();
    }));
    e.hide();
  }
}

void Mostrar(const char* programa, int tramos, const Cifras& c) {
  std::printf("%s, %d tramos (mediana):\n", programa, tramos);
  const char* nombres[] = {"Tabla de Cámaras", "Tabla de Tramos", "Diámetros"};
  for (int t = 0; t < 3; ++t) std::printf("  abrir %-18s %8.3f s\n", nombres[t], Mediana(c.abrir[t]));
  std::printf("  2000 flechas + 200 páginas   %8.3f s\n", Mediana(c.mover));
  std::printf("  pegar 10000 x 13             %8.3f s\n", Mediana(c.pegar));
  std::printf("  deshacer el pegado           %8.3f s\n", Mediana(c.deshacer));
}

}  // namespace

int main(int argc, char** argv) {
  medir::PrepararEntorno();
  QApplication app(argc, argv);
  int repeticiones = 3;
  std::string archivo;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("--repeticiones=", 0) == 0) repeticiones = std::max(1, std::atoi(a.c_str() + 15));
    else archivo = a;
  }
  const std::string carpeta = QCoreApplication::applicationDirPath().toStdString() + "/";
  for (Variante v : {Variante::Pluvial, Variante::Sanitario}) {
    gui::InteraccionQt ui;
    ui.respondedor = [](const Mensaje& m) {
      return m.botones == Botones::Aceptar ? Respuesta::Aceptar : Respuesta::Si;
    };
    gui::Documento doc(v, ui);
    Sesion& s = doc.sesion();
    ConfigurarPrograma(s);
    std::string fatal;
    if (!IniciarSesion(s, carpeta, fatal)) {
      std::fprintf(stderr, "bench_editores: %s\n", fatal.c_str());
      return 1;
    }
    NuevoProyecto(s);
    if (!archivo.empty() && v == Variante::Pluvial) {
      if (AbrirProyecto(s, archivo) != Resultado::Completado) {
        std::fprintf(stderr, "bench_editores: no se pudo abrir %s\n", archivo.c_str());
        return 1;
      }
    } else {
      OpcionesRed o;
      o.tramos = kMaxFilas;
      if (v == Variante::Sanitario) DatosSanitariosGenerados(s.proyecto.Generales);
      GenerarRed(s.proyecto, o);
    }
    Cifras c;
    Medir(doc, ui, repeticiones, c);
    Mostrar(v == Variante::Pluvial ? "tormen" : "cloacal", s.proyecto.NumTramos(), c);
  }
  return 0;
}
