// "Línea Piezométrica" of the results menu, in both programs: the general data of the check
// asked first and remembered, the example designed in mode 2 as "Tabla de Resultados" designs
// it, as a step of the history, then the table of the grade line check in the results window
// and its flagged segments marked on the plan until the project changes.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <string>

#include "editors/dialogo_piezometrica.h"
#include "engine/mapa_columnas.h"
#include "plan/area_plano.h"
#include "sanitary/programas.h"
#include "shell/programa.h"
#include "shell/resultados.h"
#include "shell/ventana_principal.h"
#include "shell/ventana_prueba.h"
#include "widgets/documento.h"
#include "widgets/entorno.h"
#include "widgets/rejilla_fija.h"

using namespace cauzal;
using prueba::Accion;
using prueba::CarpetaPrograma;
using prueba::Guion;

namespace {

// Answers the data dialog the menu opens: `llenar` sets its boxes, then "Aceptar" (or
// "Cancelar" when `aceptar` is false).
void ResponderDatos(std::function<void(gui::DatosPiezometrica&)> llenar, bool aceptar = true) {
  QTimer::singleShot(0, [llenar, aceptar] {
    auto* d = qobject_cast<gui::DatosPiezometrica*>(QApplication::activeModalWidget());
    QVERIFY(d);
    llenar(*d);
    if (aceptar) d->accept();
    else d->reject();
  });
}

}  // namespace

class PruebaLineaPiezometricaMenu : public QObject {
  Q_OBJECT

 private slots:
  void EjemploDisenadoYTabla_data() {
    QTest::addColumn<bool>("sanitario");
    QTest::newRow("tormen") << false;
    QTest::newRow("cloacal") << true;
  }
  void EjemploDisenadoYTabla() {
    QFETCH(bool, sanitario);
    CarpetaPrograma carpeta;
    gui::InteraccionQt ui;
    Guion guion;
    guion.Conectar(ui);
    gui::Documento doc(sanitario ? Variante::Sanitario : Variante::Pluvial, ui);
    Sesion& s = doc.sesion();
    ConfigurarPrograma(s);
    s.config.MostrarPistas = 0;
    const QString ejemplo = QString(CAUZAL_FUENTES) +
                            (sanitario ? "/examples/red_sanitaria.ALS" : "/examples/red_pluvial.ALP");
    auto v = gui::IniciarVentana(doc, ui, carpeta.Ruta(),
                                 {sanitario ? "cloacal" : "tormen", ejemplo});
    QVERIFY(v);
    const Proyecto& p = s.proyecto;
    QVERIFY(p.NumTramos() > 0);
    v->HabilitarMenus();
    Accion(*v, "mnuCalcularBateasDiametros")->trigger();

    QTemporaryDir config;
    s.carpetas.usuario = config.path().toStdString() + "/";
    s.piezometrica = {};
    QAction* menu = Accion(*v, "mnuLineaPiezometrica");
    QCOMPARE(menu->text(), QString("Línea &Piezométrica..."));
    // Cancelled: nothing runs.
    ResponderDatos([](gui::DatosPiezometrica&) {}, false);
    menu->trigger();
    QVERIFY(!v->VentanaResultados());
    ResponderDatos([](gui::DatosPiezometrica& d) {
      QVERIFY(d.Perdidas(OpcionesPiezometrica::Perdidas::Hec22)->isChecked());
      QVERIFY(d.Libre()->isChecked());
      QVERIFY(!d.CotaDescarga()->isEnabled());
    });
    menu->trigger();
    for (const Mensaje& m : guion.mostrados) qWarning("mensaje: %s", m.texto.c_str());
    QCOMPARE(p.Calculo.EstadoCalculo, 0);
    // The storm example comes out of mode 2 changed, the sanitary one as it was saved: only
    // a run that changes something leaves a step.
    QCOMPARE(Accion(*v, "mnuDeshacer")->text(),
             QString(sanitario ? "Deshacer" : "Deshacer Calcular"));

    gui::Resultados* r = v->VentanaResultados();
    QVERIFY(r && r->isVisible());
    QCOMPARE(r->windowTitle(), QString("Línea Piezométrica"));
    const FuenteTabla& t = r->Rejilla()->Fuente();
    QCOMPARE(t.Filas(), 2 + p.NumTramos());
    QCOMPARE(t.Columnas(), 8);
    QCOMPARE(t.ColumnasFijas(), 2);
    QCOMPARE(t.Celda(0, 2), std::string("Cota Piezométrica"));
    QCOMPARE(t.Celda(1, 5), std::string("Final (m)"));
    QCOMPARE(t.Forma().lineasTitulo.front(),
             std::string(sanitario ? "Línea Piezométrica [Sanitario]" : "Línea Piezométrica [Pluvial]"));
    QCOMPARE(t.Forma().lineasTitulo.back(),
             std::string("Pérdidas en Cámaras: HEC-22; Descarga: Libre; Revancha: 0") +
                 s.SeparadorDecimal + "30 [m]");
    // The first segment by its chambers' labels; a level above its start invert.
    QCOMPARE(t.Celda(2, 0), p.Nombre(static_cast<int>(p.TablaTramos(1, 1))));
    QCOMPARE(t.Celda(2, 1), p.Nombre(static_cast<int>(p.TablaTramos(1, 2))));
    std::string nivel = t.Celda(2, 2);
    std::replace(nivel.begin(), nivel.end(), ',', '.');
    const MapaColumnas& m = MapaDe(p.variante);
    QVERIFY(std::stod(nivel) > p.TablaTramos(1, m.bateaInicial));
    for (int f = 2; f < t.Filas(); ++f) {
      const std::string regimen = t.Celda(f, 6);
      QVERIFY2(regimen == "subcrítico" || regimen == "supercrítico" || regimen == "a presión",
               regimen.c_str());
    }
    // Each flagged segment's Estado cell is lit, and nothing else.
    int lit = 0, senalados = 0;
    for (const CeldaResaltada& c : t.Forma().resaltadas) {
      QCOMPARE(c.columna, 7);
      QVERIFY(!t.Celda(c.fila, 7).empty());
      ++lit;
    }
    for (int f = 2; f < t.Filas(); ++f) senalados += !t.Celda(f, 7).empty();
    QCOMPARE(lit, senalados);
    r->close();

    // The flagged segments stand out on the plan until the project changes.
    auto* plano = v->findChild<gui::AreaPlano*>("picPlano");
    QVERIFY(plano);
    QCOMPARE(plano->HayMarcas(), senalados > 0);
    int marcados = 0;
    for (char c : plano->Opciones().marcados) marcados += c != 0;
    QCOMPARE(marcados, senalados);
    auto* cuenta = v->findChild<QLabel*>("lblSenalados");
    QVERIFY(cuenta);
    QCOMPARE(cuenta->isVisibleTo(v.get()), senalados > 0);
    if (senalados > 1)
      QCOMPARE(cuenta->text(), QString("Línea piezométrica: %1 tramos señalados").arg(senalados));

    // Other data: a coefficient and a given outfall level, shown in the title and kept for
    // the next session.
    ResponderDatos([](gui::DatosPiezometrica& d) {
      d.Perdidas(OpcionesPiezometrica::Perdidas::Coeficiente)->setChecked(true);
      d.K()->setValue(1.25);
      d.Nivel()->setChecked(true);
      d.CotaDescarga()->setValue(-5);
      d.Revancha()->setValue(0.5);
    });
    menu->trigger();
    r = v->VentanaResultados();
    QVERIFY(r);
    const std::string sep(1, s.SeparadorDecimal);
    QCOMPARE(r->Rejilla()->Fuente().Forma().lineasTitulo.back(),
             "Pérdidas en Cámaras: Coeficiente K = 1" + sep + "25; Descarga: Nivel -5" + sep +
                 "00 [m]; Revancha: 0" + sep + "50 [m]");
    r->close();
    const OpcionesPiezometrica elegidas = s.piezometrica;
    s.piezometrica = {};
    gui::CargarOpcionesPiezometrica(s);
    QVERIFY(s.piezometrica.perdidas == OpcionesPiezometrica::Perdidas::Coeficiente);
    QCOMPARE(s.piezometrica.k, 1.25);
    QCOMPARE(s.piezometrica.nivelDescarga.value_or(0), -5.0);
    QCOMPARE(s.piezometrica.revancha, elegidas.revancha);

    // Any edit of the tables (here its notice) drops them.
    QCOMPARE(plano->HayMarcas(), senalados > 0);
    doc.Avisar(cambio::kTramos);
    QVERIFY(!plano->HayMarcas());
    QVERIFY(!cuenta->isVisibleTo(v.get()));
  }
};

QTEST_MAIN(PruebaLineaPiezometricaMenu)
#include "test_linea_piezometrica_menu.moc"
