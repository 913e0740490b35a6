// The main window on the offscreen platform: caption, file commands and the close question.
#include <QAction>
#include <QtTest>

#include "model/comandos_archivo.h"
#include "model/referencias.h"
#include "shell/interaccion_qt.h"
#include "shell/ventana_principal.h"

using namespace cauzal;

class PruebaVentanaPrincipal : public QObject {
  Q_OBJECT

 private slots:
  void TituloSigueAlProyecto() {
    gui::InteraccionQt ui;
    Sesion s(Variante::Pluvial, ui);
    s.DiametrosComerciales = DiametrosIncorporados(false);
    NuevoProyecto(s);
    gui::VentanaPrincipal v(s);
    QCOMPARE(v.windowTitle(), QString("Cauzal [Pluvial] - Nuevo Proyecto"));
    QVERIFY(v.findChild<QAction*>("mnuGrabar") != nullptr);
    QCOMPARE(v.findChild<QAction*>("mnuAbrir")->shortcut(), QKeySequence("Ctrl+A"));

    Sesion san(Variante::Sanitario, ui);
    gui::VentanaPrincipal w(san);
    QVERIFY(w.windowTitle().startsWith("Cauzal [Sanitario] - "));
  }

  void CerrarYCancelarElGuardadoSigueAbierto() {
    gui::InteraccionQt ui;
    Sesion s(Variante::Pluvial, ui);
    s.DiametrosComerciales = DiametrosIncorporados(false);
    NuevoProyecto(s);
    AgregarCamara(s.proyecto, PropuestaCamara(s.proyecto, 1, 1));
    gui::VentanaPrincipal v(s);
    v.show();
    int preguntas = 0;
    ui.respondedor = [&](const Mensaje& m) {
      ++preguntas;
      return m.botones == Botones::SiNoCancelar ? Respuesta::Si : Respuesta::Aceptar;
    };
    ui.elector = [](const PedidoArchivo&) { return std::optional<std::string>(); };
    QVERIFY(!v.close());
    QCOMPARE(preguntas, 1);
    QVERIFY(v.isVisible());

    ui.respondedor = [](const Mensaje&) { return Respuesta::No; };
    QVERIFY(v.close());
  }

  void FiltrosAceptanMinusculas() {
    QCOMPARE(gui::FiltroQt("Alcantarillado Pluvial (*.ALP)|*.ALP"),
             QString("Alcantarillado Pluvial (*.ALP *.alp)"));
  }
};

QTEST_MAIN(PruebaVentanaPrincipal)
#include "test_ventana_principal.moc"
