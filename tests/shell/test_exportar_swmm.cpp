// "Exportar a SWMM 5 (.inp)..." in the main window of both programs: the design, the form
// of the model, the file dialog and the file; "Importar SWMM 5 (.inp)..." back.
#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "model/archivos.h"
#include "sanitary/programas.h"
#include "shell/dialogo_swmm.h"
#include "shell/programa.h"
#include "widgets/documento.h"
#include "shell/ventana_principal.h"
#include "swmm/archivo_inp.h"
#include "widgets/entorno.h"

using namespace cauzal;
using prueba::CarpetaPrograma;
using prueba::Guion;

namespace {

// Triggers `menu` and runs `accion` on the export's dialog as soon as it shows (the design
// before it turns the event loop too, so the timer looks until it is there); false when no
// dialog showed.
bool ConDialogo(QAction* menu, std::function<void(gui::DialogoSwmm&)> accion) {
  bool visto = false;
  QTimer buscar;
  buscar.setInterval(10);
  QObject::connect(&buscar, &QTimer::timeout, [&] {
    auto* d = qobject_cast<gui::DialogoSwmm*>(QApplication::activeModalWidget());
    if (!d) return;
    buscar.stop();
    visto = true;
    accion(*d);
  });
  buscar.start();
  menu->trigger();
  buscar.stop();
  return visto;
}

void Aceptar(gui::DialogoSwmm& d) { QTest::keyClick(&d, Qt::Key_Return); }

}  // namespace

class PruebaExportarSwmm : public QObject {
  Q_OBJECT

 private slots:
  void DisenaYGrabaElArchivo() {
    CarpetaPrograma carpeta;
    const std::string red = carpeta.GrabarRed();
    gui::InteraccionQt ui;
    Guion guion;
    guion.Conectar(ui);
    gui::Documento doc_s(Variante::Pluvial, ui);
    Sesion& s = doc_s.sesion();
    s.config.MostrarPistas = 0;
    auto v = gui::IniciarVentana(doc_s, ui, carpeta.Ruta(), {"tormen", QString::fromStdString(red)});
    QVERIFY(v);
    auto* accion = v->findChild<QAction*>("mnuExportarSwmm");
    QVERIFY(accion);
    QCOMPARE(accion->text(), QString("Exportar a SWMM 5 (.inp)..."));
    QVERIFY(v->findChild<QMenu*>("mnuArchivo")->actions().contains(accion));

    // With the stored 10-inch pipes the first segment is overloaded: the run says so, the
    // export says why it stops, and no file is asked for.
    s.config.ModoCalculo = 0;
    guion.mostrados.clear();
    accion->trigger();
    QCOMPARE(guion.mostrados.size(), std::size_t(2));
    QCOMPARE(guion.mostrados[0].titulo, std::string("Insuficiencia en la red"));
    QCOMPARE(guion.mostrados[1].titulo, std::string("Exportar a SWMM 5"));
    QVERIFY(guion.pedidos.empty());

    // Designing the diameters too, the network works and is written where chosen, in the
    // form the dialog offers first.
    s.config.ModoCalculo = 2;
    guion.archivos.push_back(carpeta / "modelo.inp");
    QVERIFY(ConDialogo(accion, [](gui::DialogoSwmm& d) {
      QVERIFY(d.Caudales()->isChecked());
      QVERIFY(!d.Duracion()->isEnabled());
      Aceptar(d);
    }));
    QCOMPARE(guion.pedidos.size(), std::size_t(1));
    QCOMPARE(guion.pedidos[0].rutaInicial, red + ".inp");
    QVERIFY(s.proyecto.Calculo.RedCalculada);
    QVERIFY(guion.Mostro("Se exportó exitosamente el archivo " + (carpeta / "modelo.inp")));
    QCOMPARE(prueba::Leer(carpeta / "modelo.inp"), BytesInp(s));

    // The design storm: a duration the interval does not divide keeps the dialog open with
    // the reason; a good one writes the storm form.
    guion.archivos.push_back(carpeta / "tormenta.inp");
    QVERIFY(ConDialogo(accion, [](gui::DialogoSwmm& d) {
      d.Tormenta()->setChecked(true);
      d.Duracion()->setValue(23);
      Aceptar(d);
      QVERIFY(d.isVisible());
      QVERIFY(d.Error()->text().contains("múltiplo del intervalo"));
      d.Duracion()->setValue(30);
      d.Pico()->setValue(0.25);
      Aceptar(d);
      QVERIFY(!d.isVisible());
    }));
    OpcionesSwmm tormenta;
    tormenta.forma = FormaSwmm::Tormenta;
    tormenta.tormenta = {30, 5, 0.25};
    QCOMPARE(prueba::Leer(carpeta / "tormenta.inp"), BytesInp(s, tormenta));

    // Imported back, the file becomes the open project, one step of the history.
    guion.archivos.push_back(carpeta / "tormenta.inp");
    guion.respuestas.push_back(Respuesta::No);  // the designed project is not saved
    const int tramos = s.proyecto.NumTramos();
    v->findChild<QAction*>("mnuImportarSwmm")->trigger();
    QCOMPARE(s.proyecto.NumTramos(), tramos);
    QVERIFY(guion.Mostro("Se importaron exitosamente " + std::to_string(s.proyecto.NumCamaras()) +
                         " Cámaras y " + std::to_string(tramos) + " Tramos"));
    QCOMPARE(v->Historia().NombreDeshacer(), std::string("Importar SWMM"));
  }

  void CloacalSinTormenta() {
    CarpetaPrograma carpeta;
    gui::InteraccionQt ui;
    Guion guion;
    guion.Conectar(ui);
    gui::Documento doc_s(Variante::Sanitario, ui);
    Sesion& s = doc_s.sesion();
    ConfigurarPrograma(s);
    s.config.MostrarPistas = 0;
    auto v = gui::IniciarVentana(doc_s, ui, carpeta.Ruta(),
                                 {"cloacal", QString(CAUZAL_FUENTES) + "/examples/red_sanitaria.ALS"});
    QVERIFY(v);
    s.config.ModoCalculo = 2;
    QVERIFY(ConDialogo(v->findChild<QAction*>("mnuExportarSwmm"), [](gui::DialogoSwmm& d) {
      QVERIFY(d.Caudales()->isChecked());
      QVERIFY(!d.Tormenta()->isEnabled());
      d.reject();
    }));
    QVERIFY(guion.pedidos.empty());
  }

  void SinProyectoNoPideArchivo() {
    CarpetaPrograma carpeta;
    gui::InteraccionQt ui;
    Guion guion;
    guion.Conectar(ui);
    gui::Documento doc_s(Variante::Sanitario, ui);
    Sesion& s = doc_s.sesion();
    s.config.MostrarPistas = 0;
    auto v = gui::IniciarVentana(doc_s, ui, carpeta.Ruta(), {"cloacal"});
    QVERIFY(v);
    v->findChild<QAction*>("mnuExportarSwmm")->trigger();
    QVERIFY(guion.Mostro("No se ha definido un proyecto"));
    QVERIFY(guion.pedidos.empty());
  }
};

QTEST_MAIN(PruebaExportarSwmm)
#include "test_exportar_swmm.moc"
