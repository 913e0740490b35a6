// "Línea Piezométrica" of the results menu, in both programs: the example designed in mode 2
// as "Tabla de Resultados" designs it, as a step of the history, then the table of the grade
// line check in the results window.
#include <QAction>
#include <QtTest>

#include <algorithm>
#include <string>

#include "engine/mapa_columnas.h"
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

    QAction* menu = Accion(*v, "mnuLineaPiezometrica");
    QCOMPARE(menu->text(), QString("Línea &Piezométrica"));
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
  }
};

QTEST_MAIN(PruebaLineaPiezometricaMenu)
#include "test_linea_piezometrica_menu.moc"
