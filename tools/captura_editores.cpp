// Pictures of the table editors for the user's guide:
//   captura_editores PROYECTO CARPETA_SALIDA
// opens the project and saves the segment editor (with a selected block), the chamber
// editor and, for a storm project, the rain curve editor and its formula dialog as PNG files.
#include <QApplication>
#include <QItemSelectionModel>
#include <QPixmap>
#include <cstdio>

#include "edit/historial.h"
#include "editors/editor_tabla.h"
#include "editors/grafico_lluvia.h"
#include "editors/lluvias.h"
#include "model/comandos_archivo.h"
#include "model/inicio.h"
#include "sanitary/programas.h"
#include "widgets/documento.h"
#include "widgets/interaccion_qt.h"

using namespace cauzal;

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "uso: captura_editores PROYECTO CARPETA_SALIDA\n");
    return 2;
  }
  const std::string proyecto = argv[1];
  const QString salida = QString::fromLocal8Bit(argv[2]) + "/";
  const bool sanitario = proyecto.size() > 4 && (proyecto.substr(proyecto.size() - 3) == "ALS" ||
                                                 proyecto.substr(proyecto.size() - 3) == "als");
  gui::InteraccionQt ui;
  ui.respondedor = [](const Mensaje&) { return Respuesta::Aceptar; };
  gui::Documento doc(sanitario ? Variante::Sanitario : Variante::Pluvial, ui);
  Sesion& s = doc.sesion();
  ConfigurarPrograma(s);
  std::string fatal;
  if (!IniciarSesion(s, QCoreApplication::applicationDirPath().toStdString() + "/", fatal)) return 1;
  s.SeparadorDecimal = ',';
  NuevoProyecto(s);
  if (AbrirProyecto(s, proyecto) != Resultado::Completado) return 1;
  int primera = 1;
  const char* nombre = sanitario ? "editor_tramos_sanitario.png" : "editor_tramos.png";
  {
    gui::EditorTabla e(TipoEditor::Tramos, doc, ui, primera);
    e.resize(e.width(), 420);
    e.show();
    e.IrA(3, 4);
    auto* m = e.Rejilla()->model();
    e.Rejilla()->selectionModel()->select(QItemSelection(m->index(2, 3), m->index(5, 6)),
                                          QItemSelectionModel::ClearAndSelect);
    QApplication::processEvents();
    e.grab().save(salida + nombre);
  }
  if (!sanitario) {
    gui::EditorTabla e(TipoEditor::Camaras, doc, ui, primera);
    e.resize(e.width(), 320);
    e.show();
    QApplication::processEvents();
    e.grab().save(salida + "editor_camaras.png");
  }
  if (!sanitario) {
    gui::Lluvias e(s, ui, doc.historia());
    e.show();
    e.IrA(20);
    QApplication::processEvents();
    e.grab().save(salida + "editor_lluvias.png");
    gui::FormulaLluvia f({2500, 12, 0.75, 1}, s.SeparadorDecimal);
    f.show();
    QApplication::processEvents();
    f.grab().save(salida + "formula_lluvia.png");
  }
  return 0;
}
