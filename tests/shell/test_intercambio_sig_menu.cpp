// The exchange with GIS and LandXML in the main window: "Exportar a SIG..." asks the plan's
// system once and remembers it; "Importar desde SIG o CAD..." goes through its options and
// the field forms and puts the network in as one step of the history; LandXML both ways.
#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <functional>

#include "gis/sistema_sig.h"
#include "shell/dialogo_epsg.h"
#include "shell/dialogo_importar_sig.h"
#include "shell/importar.h"
#include "ventana_prueba.h"

using namespace cauzal;
using prueba::Accion;
using prueba::VentanaPrueba;

namespace {

// Triggers `menu` and answers each modal dialog as it shows with `responder`, which says
// false for a dialog it does not know; the dialogs answered, by class name.
QStringList ConDialogos(QAction* menu, std::function<bool(QWidget*)> responder) {
  QStringList vistos;
  QTimer buscar;
  buscar.setInterval(10);
  QPointer<QWidget> ultimo;  // a later dialog may be built where a closed one was
  QObject::connect(&buscar, &QTimer::timeout, [&] {
    QWidget* d = QApplication::activeModalWidget();
    if (!d || d == ultimo) return;
    ultimo = d;
    if (responder(d)) vistos << d->metaObject()->className();
  });
  buscar.start();
  menu->trigger();
  buscar.stop();
  return vistos;
}

std::string Ejemplo() { return std::string(CAUZAL_FUENTES) + "/examples/red_pluvial.ALP"; }

}  // namespace

class PruebaIntercambioSigMenu : public QObject {
  Q_OBJECT

 private slots:
  void ExportaConElSistemaPreguntadoUnaVezEImportaDeVuelta() {
    VentanaPrueba w({QString::fromStdString(Ejemplo())});
    w.s.config.ModoCalculo = 2;
    const std::string gpkg = w.carpeta.Ruta() + "red.gpkg";
    std::filesystem::remove(ArchivoAjustesSig(w.s.carpetas, w.s.variante));

    w.guion.archivos = {gpkg};
    QString nombre;
    QStringList vistos = ConDialogos(Accion(*w.v, "mnuExportarSig"), [&nombre](QWidget* d) {
      auto* epsg = qobject_cast<gui::DialogoEpsg*>(d);
      if (!epsg) return false;
      epsg->Caja()->setValue(32719);
      nombre = epsg->Nombre()->text();
      QTest::keyClick(epsg, Qt::Key_Return);
      return true;
    });
    QCOMPARE(vistos, QStringList{"cauzal::gui::DialogoEpsg"});
    QCOMPARE(nombre, QString("WGS 84 / UTM zone 19S"));
    QVERIFY(std::filesystem::exists(gpkg));
    QCOMPARE(LeerAjustesSig(w.s.carpetas, w.s.variante).epsg, 32719);

    // The second export asks no system.
    w.guion.archivos = {gpkg};
    vistos = ConDialogos(Accion(*w.v, "mnuExportarSig"), [](QWidget* d) { return qobject_cast<gui::DialogoEpsg*>(d) != nullptr; });
    QVERIFY(vistos.isEmpty());

    // Back in, the designed project not saved: the options, then the chambers' and the
    // segments' field forms.
    const Proyecto antes = w.s.proyecto;
    w.guion.archivos = {gpkg};
    w.guion.respuestas = {Respuesta::No};
    double tolerancia = -1;
    vistos = ConDialogos(Accion(*w.v, "mnuImportarSig"), [&tolerancia](QWidget* d) {
      if (auto* o = qobject_cast<gui::DialogoImportarSig*>(d)) {
        tolerancia = o->Tolerancia()->value();
        o->accept();
        return true;
      }
      if (auto* f = qobject_cast<gui::Importar*>(d)) {
        f->accept();
        return true;
      }
      return false;
    });
    QCOMPARE(vistos, (QStringList{"cauzal::gui::DialogoImportarSig", "cauzal::gui::Importar", "cauzal::gui::Importar"}));
    QCOMPARE(tolerancia, 0.5);
    QVERIFY(w.guion.Mostro("Se importaron exitosamente 45 Cámaras y 45 Tramos"));
    QCOMPARE(w.s.proyecto.NumTramos(), antes.NumTramos());
    QCOMPARE(w.s.proyecto.Nombre(7), antes.Nombre(7));
    QCOMPARE(w.v->Historia().NombreDeshacer(), std::string("Importar SIG"));
  }

  void LandXmlIdaYVuelta() {
    VentanaPrueba w({QString::fromStdString(Ejemplo())});
    w.s.config.ModoCalculo = 2;
    const std::string xml = w.carpeta.Ruta() + "red.xml";
    w.guion.archivos = {xml};
    Accion(*w.v, "mnuExportarLandXml")->trigger();
    QVERIFY(std::filesystem::exists(xml));
    w.guion.archivos = {xml};
    w.guion.respuestas = {Respuesta::No};
    Accion(*w.v, "mnuImportarLandXml")->trigger();
    QVERIFY(w.guion.Mostro("Se importaron exitosamente 45 Cámaras y 45 Tramos"));
    QCOMPARE(w.v->Historia().NombreDeshacer(), std::string("Importar LandXML"));
  }
};

QTEST_MAIN(PruebaIntercambioSigMenu)
#include "test_intercambio_sig_menu.moc"
