// "Exportar a SWMM 5 (.inp)..." in the main window of both programs: the design, the file
// dialog and the file.
#include <QAction>
#include <QMenu>
#include <QtTest>

#include "model/archivos.h"
#include "shell/programa.h"
#include "widgets/documento.h"
#include "shell/ventana_principal.h"
#include "swmm/archivo_inp.h"
#include "widgets/entorno.h"

using namespace cauzal;
using prueba::CarpetaPrograma;
using prueba::Guion;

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

    // Designing the diameters too, the network works and is written where chosen.
    s.config.ModoCalculo = 2;
    guion.archivos.push_back(carpeta / "modelo.inp");
    accion->trigger();
    QCOMPARE(guion.pedidos.size(), std::size_t(1));
    QCOMPARE(guion.pedidos[0].rutaInicial, red + ".inp");
    QVERIFY(s.proyecto.Calculo.RedCalculada);
    QVERIFY(guion.Mostro("Se exportó exitosamente el archivo " + (carpeta / "modelo.inp")));
    QCOMPARE(prueba::Leer(carpeta / "modelo.inp"), BytesInp(s));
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
