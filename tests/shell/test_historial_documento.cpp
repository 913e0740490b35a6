// The document's history in the main window of both programs: an edit, a run that reorders
// the segments, then undo, redo and undo again — each step leaves every segment with its own
// values, and the unsaved mark follows the distance from the saved file.
#include <QtTest>

#include "comun/red_prueba.h"
#include "comun/red_sanitaria.h"
#include "edit/comandos.h"
#include "model/comandos_archivo.h"
#include "sanitary/programas.h"
#include "shell/programa.h"
#include "shell/ventana_principal.h"
#include "shell/ventana_prueba.h"
#include "widgets/documento.h"
#include "widgets/entorno.h"

namespace cauzal {
namespace {

using prueba::Accion;
using prueba::CarpetaPrograma;
using prueba::Guion;

// Four chambers on a falling line; the first segment row (2-3) must follow the head segment
// 1-2, so a run asks to reorder. Saved at `ruta` (without extension); its bytes returned.
template <class Red>
std::string GrabarDesordenada(Red& r, const std::string& ruta) {
  for (int i = 0; i < 4; ++i) r.Camara(100 - static_cast<float>(i), 60.0f * static_cast<float>(i), 0);
  r.Tramo(2, 3, false);
  r.Tramo(1, 2, true);
  r.Tramo(3, 4, false);
  r.p.ArchivoProyecto = ruta;
  GrabarProyecto(r.s, false);
  return prueba::Leer(r.s.RutaProyecto());
}

class HistorialDocumento : public QObject {
  Q_OBJECT

 private slots:
  void EdicionCalculoDeshacerRehacer_data() {
    QTest::addColumn<bool>("sanitario");
    QTest::newRow("tormen") << false;
    QTest::newRow("cloacal") << true;
  }
  void EdicionCalculoDeshacerRehacer() {
    QFETCH(bool, sanitario);
    CarpetaPrograma carpeta;
    const std::string ruta = carpeta.Ruta() + "red";
    std::string original;
    if (sanitario) {
      prueba::RedSanitaria r;
      original = GrabarDesordenada(r, ruta);
    } else {
      prueba::RedPrueba r;
      original = GrabarDesordenada(r, ruta);
    }
    QVERIFY(!original.empty());

    gui::InteraccionQt ui;
    Guion guion;
    guion.Conectar(ui);
    gui::Documento doc(sanitario ? Variante::Sanitario : Variante::Pluvial, ui);
    ConfigurarPrograma(doc.sesion());
    doc.sesion().config.MostrarPistas = 0;
    auto v = gui::IniciarVentana(doc, ui, carpeta.Ruta(),
                                 {sanitario ? "cloacal" : "tormen", QString::fromStdString(ruta)});
    QVERIFY(v);
    Proyecto& p = doc.proyecto();
    QCOMPARE(p.ArchivoProyecto, ruta);
    auto sinGrabar = [&] { return v->TextoEstado().contains("¡SIN GRABAR!"); };
    QVERIFY(!sinGrabar());

    // The n of the first row, segment 2-3, from 0.013 to 0.020.
    const int manning = sanitario ? tramo_sanitario::k11Manning : tramo::k08Manning;
    auto n = [&](int de, int a) -> float {
      for (int k = 1; k <= p.NumTramos(); ++k)
        if (p.TablaTramos(k, 1) == static_cast<float>(de) && p.TablaTramos(k, 2) == static_cast<float>(a))
          return p.TablaTramos(k, manning);
      return -1;
    };
    auto cambio = std::make_unique<CambiarCeldas>("Cambiar celda", TablaEditada::Tramos);
    cambio->Poner(p, 1, manning, 0.020f);
    QVERIFY(doc.Ejecutar(std::move(cambio)));
    QVERIFY(sinGrabar());

    guion.respuestas = {Respuesta::Si};  // "Reordenamiento de Tramos"
    Accion(*v, "mnuRecalcular")->trigger();
    QVERIFY(guion.Mostro("Desea que Cauzal reordene los tramos?"));
    QCOMPARE(p.TablaTramos(1, 1), 1.0f);  // 1-2 now first
    QCOMPARE(Accion(*v, "mnuDeshacer")->text(), QString("Deshacer Calcular"));

    auto grabado = [&] {
      Accion(*v, "mnuGrabar")->trigger();
      return prueba::Leer(doc.sesion().RutaProyecto());
    };
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
      Accion(*v, "mnuDeshacer")->trigger();
      Accion(*v, "mnuDeshacer")->trigger();
      QCOMPARE(n(2, 3), 0.013f);
      QCOMPARE(n(1, 2), 0.013f);
      QVERIFY(!sinGrabar());
      QVERIFY(grabado() == original);
      Accion(*v, "mnuRehacer")->trigger();
      QVERIFY(sinGrabar());
      Accion(*v, "mnuRehacer")->trigger();
      QCOMPARE(n(2, 3), 0.020f);
      QCOMPARE(n(1, 2), 0.013f);
      QCOMPARE(p.TablaTramos(1, 1), 1.0f);
    }
    // Undo back to the saved state and save there: nothing left to save.
    Accion(*v, "mnuDeshacer")->trigger();
    Accion(*v, "mnuDeshacer")->trigger();
    QVERIFY(!sinGrabar());
    QVERIFY(!p.ProyectoModificado);
  }
};

}  // namespace
}  // namespace cauzal

QTEST_MAIN(cauzal::HistorialDocumento)
#include "test_historial_documento.moc"
