// "&Importar Sanitario..." and "&Importar Pluvial..." from the main window: the imported
// network becomes the open project, unsaved, and closing asks to save it.
#include <QAction>
#include <QMenu>
#include <QtTest>

#include "sanitary/programas.h"
#include "shell/ventana_principal.h"
#include "widgets/documento.h"
#include "widgets/entorno.h"

using namespace cauzal;
using prueba::Guion;

// Drives the main window's import of a network saved by the other program. A storm session imports
// a sanitary file, and a sanitary session imports a storm file, each picked from the script's file
// list. The test then checks that the imported network replaces the empty project and enables the
// options and results menus. It also checks that the title and status show the project as unsaved,
// and that cancelling the save question keeps the window open.
class PruebaImportarMenu : public QObject {
  Q_OBJECT

 private slots:
  // Each row names the session's program, and the file imported always comes from the other one.
  void ImportarDelOtroPrograma_data() {
    QTest::addColumn<bool>("pluvial");
    QTest::newRow("tormen") << true;
    QTest::newRow("cloacal") << false;
  }
  void ImportarDelOtroPrograma() {
    QFETCH(bool, pluvial);
    const std::string datos = std::string(CAUZAL_FUENTES) + "/tests/datos/";
    gui::InteraccionQt ui;
    Guion guion;
    guion.Conectar(ui);
    gui::Documento doc_s(pluvial ? Variante::Pluvial : Variante::Sanitario, ui);
    Sesion& s = doc_s.sesion();
    ConfigurarPrograma(s);
    s.DiametrosComerciales = DiametrosIncorporados(false);
    NuevoProyecto(s);
    gui::VentanaPrincipal v(doc_s, ui);
    v.show();
    // With only a new, empty project the options menu starts disabled, so its enabling below shows
    // the import took effect.
    QVERIFY(!v.findChild<QMenu*>("mnuOpciones")->menuAction()->isEnabled());

    guion.archivos = {datos + (pluvial ? "red_35c.ALS" : "red_35b.ALP")};
    QAction* importar =
        v.findChild<QAction*>(pluvial ? "mnuImportarSanitario" : "mnuImportarPluvial");
    QVERIFY(importar && importar->isEnabled());
    importar->trigger();
    // There is exactly one file request, answered by the script with the file set above.
    QCOMPARE(guion.pedidos.size(), std::size_t(1));
    QCOMPARE(s.proyecto.NumTramos(), 2);
    QCOMPARE(guion.mostrados.back().titulo,
             std::string(pluvial ? "Importar Sanitario" : "Importar Pluvial"));
    QString titulo = QString::fromStdString(s.proyecto.Generales.Titulo);
    QCOMPARE(v.windowTitle(),
             (pluvial ? "Cauzal [Pluvial] - " : "Cauzal [Sanitario] - ") + titulo);
    QVERIFY(v.findChild<QMenu*>("mnuOpciones")->menuAction()->isEnabled());
    QVERIFY(v.findChild<QMenu*>("mnuResultados")->menuAction()->isEnabled());
    QVERIFY(v.TextoEstado().startsWith(" [] [ ¡SIN GRABAR! ]"));

    // Never saved: closing asks first.
    guion.respuestas = {Respuesta::Cancelar};
    // Answering Cancel to the save question makes close() refuse, so the window stays open.
    QVERIFY(!v.close());
    QCOMPARE(guion.mostrados.back().titulo, std::string("Salir de Cauzal"));
  }
};

QTEST_MAIN(PruebaImportarMenu)
#include "test_importar_menu.moc"
