// The plan's editing tools in the main window, driven with the mouse: a network drawn with
// its dialogs, a drag and a delete, designed, then undone to the empty plan and redone; the
// context menu; and the commands on the whole network with their dialogs.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "editors/dialogos_datos.h"
#include "model/archivo_pluvial.h"
#include "model/numeros.h"
#include "plan/area_plano.h"
#include "plan/dialogos_red.h"
#include "plan/paleta_herramientas.h"
#include "shell/ventana_prueba.h"

using namespace cauzal;
using prueba::AlAbrir;
using prueba::Accion;

namespace {

void Pulsar(QDialog& d, const char* boton) { d.findChild<QPushButton*>(boton)->click(); }

// A new project, with the palette's pictures as the build puts them beside the programs.
struct Ventana : prueba::VentanaPrueba {
  Ventana()
      : VentanaPrueba({}, [](const std::string& carpeta) {
          std::filesystem::copy(std::string(CAUZAL_BIN) + "/SKIN01", carpeta + "SKIN01");
        }) {}
  void Clic(Punto p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseClick(plano, b, {}, Pixel(p)); }
  void Arrastrar(Punto desde, Punto hasta) {
    QTest::mousePress(plano, Qt::LeftButton, {}, Pixel(desde));
    for (int k = 1; k <= 4; ++k) {
      Punto q{desde.x + (hasta.x - desde.x) * k / 4, desde.y + (hasta.y - desde.y) * k / 4};
      QMouseEvent mover(QEvent::MouseMove, QPointF(Pixel(q)), plano->mapToGlobal(QPointF(Pixel(q))),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(plano, &mover);
    }
    QTest::mouseRelease(plano, Qt::LeftButton, {}, Pixel(hasta));
  }
  Punto En(int camara) const {
    return {s.proyecto.TablaCamaras(camara, camara::k05X), s.proyecto.TablaCamaras(camara, camara::k06Y)};
  }
  QString Numero(double v) const { return QString::fromStdString(TextoRegional(v, s.SeparadorDecimal)); }
  void DeshacerTodo() {
    while (v->Historia().PuedeDeshacer()) Accion(*v, "mnuDeshacer")->trigger();
  }
  void RehacerTodo() {
    while (v->Historia().PuedeRehacer()) Accion(*v, "mnuRehacer")->trigger();
  }
};

}  // namespace

class PruebaHerramientasPlano : public QObject {
  Q_OBJECT

 private slots:
  void RedDibujadaConElRatonSeDeshaceYRehace() {
    Ventana w;
    Proyecto& p = w.s.proyecto;
    p.CurvaLluvia.fill(180);  // a rain curve applied before (not an edit of the plan)
    const std::string vacio = EscribirVersion35(p);

    // Every position snaps to a 10 m grid; the new chambers ask for their data.
    w.s.config.AjusteX = w.s.config.AjusteY = 10;
    w.s.config.AjustarEnCuadricula = -1;
    Accion(*w.v, "mnuPedirDatos")->trigger();
    Accion(*w.v, "mnuCalcularL")->trigger();
    QVERIFY(w.s.config.PedirDatosAlInsertar != 0);
    const Punto puntos[] = {{101, 502}, {250, 450}, {400, 400}, {550, 350}, {700, 300}, {400, 100}};
    const double cotas[] = {100, 99.5, 99, 98.5, 98, 95};
    for (int k = 0; k < 6; ++k) {
      AlAbrir<gui::PropCamara>([&, k](gui::PropCamara& d) {
        QCOMPARE(d.windowTitle(), QString("Nueva Cámara"));
        QCOMPARE(d.Caja(1)->text(), QString::number(k + 1));
        d.Caja(2)->setText(w.Numero(cotas[k]));
        Pulsar(d, "cmdAceptar");
      });
      w.Clic(puntos[k]);
      QCOMPARE(p.NumCamaras(), k + 1);
    }
    QCOMPARE(w.En(1), (Punto{100, 500}));  // snapped
    QCOMPARE(p.TablaCamaras(2, camara::k02CotaTapa), 99.5f);
    // Chamber 3 dragged 20 m up; a press and release within the drag distance moves nothing.
    w.Arrastrar({400, 400}, {400, 420});
    QCOMPARE(w.En(3), (Punto{400, 420}));
    QTest::mousePress(w.plano, Qt::LeftButton, {}, w.Pixel({400, 420}));
    QTest::mouseRelease(w.plano, Qt::LeftButton, {}, w.Pixel({400, 420}) + QPoint(1, 0));
    QCOMPARE(w.En(3), (Punto{400, 420}));

    // Segments 1 -> 2 -> 3 -> 4 -> 5 with the segment tool (Space from chambers).
    QTest::keyClick(w.v.get(), Qt::Key_Space);
    QCOMPARE(w.v->Herramienta(), 2);
    const Punto centros[] = {{100, 500}, {250, 450}, {400, 420}, {550, 350}, {700, 300}};
    for (int k = 0; k < 4; ++k) {
      w.Clic(centros[k]);
      QCOMPARE(w.plano->Herramientas().CamaraInicio(), k + 1);
      QCOMPARE(w.plano->cursor().shape(), Qt::CrossCursor);
      AlAbrir<gui::PropTramo>([&, k](gui::PropTramo& d) {
        QCOMPARE(d.windowTitle(), QString("Nuevo Tramo"));
        QCOMPARE(d.Caja(1)->text(), QString::number(k + 1));
        QCOMPARE(d.Caja(2)->text(), QString::number(k + 2));
        QVERIFY(!d.Caja(6)->text().isEmpty());  // the length from the coordinates
        d.Caja(3)->setText(k == 0 ? "S" : "N");
        d.Caja(4)->setText(w.Numero(0.6));
        d.Caja(13)->setText(w.Numero(0.6));
        Pulsar(d, "cmdAceptar");
      });
      w.Clic(centros[k + 1]);
      QCOMPARE(p.NumTramos(), k + 1);
    }
    QCOMPARE(w.plano->cursor().shape(), Qt::ArrowCursor);
    // The same chambers the other way round are refused.
    w.Clic(centros[1]);
    w.Clic(centros[0]);
    QVERIFY(w.guion.Mostro("No se puede insertar el tramo 2-1 porque ya existe!"));
    QTest::keyClick(w.v.get(), Qt::Key_Escape);
    QCOMPARE(w.plano->Herramientas().CamaraInicio(), 0);

    // The stray chamber goes with the delete tool (no segment: no question).
    QTest::keyClick(w.v.get(), Qt::Key_Space);
    QCOMPARE(w.v->Herramienta(), 3);
    w.Clic({400, 100});
    QCOMPARE(p.NumCamaras(), 5);

    // General data: the entry-time formula.
    AlAbrir<gui::Generales>([&](gui::Generales& d) {
      d.elegirReferencia = [](gui::DescripcionReferencia&) -> std::optional<std::string> { return "FAA"; };
      d.Boton(3)->click();
      Pulsar(d, "cmdAceptar");
    });
    Accion(*w.v, "mnuGenerales")->trigger();
    QCOMPARE(p.Generales.FormulaTiempoEntrada, std::string("FAA"));

    // Designed in mode 2.
    Accion(*w.v, "mnuCalcularBateasDiametros")->trigger();
    Accion(*w.v, "mnuRecalcular")->trigger();
    QCOMPARE(p.Calculo.EstadoCalculo, 0);
    QVERIFY(p.Calculo.RedCalculada);
    QVERIFY(p.TablaTramos(4, tramo::k33BateaFinal) != 0);
    const std::string disenado = EscribirVersion35(p);
    const int pasos = w.v->Historia().Pasos();
    // Chambers, drag, segments, delete, general data, and the diameters the run chose.
    QCOMPARE(pasos, 6 + 1 + 4 + 1 + 1 + 1);
    QCOMPARE(w.v->Historia().NombreDeshacer(), std::string("Calcular"));

    // Undone to the empty plan, and redone and designed again: the same projects.
    w.DeshacerTodo();
    QCOMPARE(p.NumCamaras(), 0);
    QCOMPARE(p.NumTramos(), 0);
    QCOMPARE(EscribirVersion35(p), vacio);
    w.RehacerTodo();
    QCOMPARE(p.NumCamaras(), 5);
    QVERIFY(!p.Calculo.RedCalculada);
    Accion(*w.v, "mnuRecalcular")->trigger();
    QCOMPARE(p.Calculo.EstadoCalculo, 0);
    QCOMPARE(EscribirVersion35(p), disenado);
  }

  void PaletaEligeHerramientasYSeCierra() {
    Ventana w;
    auto* paleta = w.v->findChild<gui::PaletaHerramientas*>("ToolBox");
    QVERIFY(paleta && paleta->isVisible());
    QVERIFY(!paleta->Imagen().isNull());  // the shipped picture set
    QCOMPARE(paleta->AltoCelda(), 34);   // (154 - 18) / 4
    // The colour-scheme dialog names a set "Skin02" (the folder is SKIN02); a settings file
    // naming a folder outside the program folder gets the default set.
    for (const char* nombre : {"Skin02", "../../etc"}) {
      w.s.config.DirectorioSkin = nombre;
      paleta->Cargar();
      QVERIFY2(!paleta->Imagen().isNull(), nombre);
    }
    // The cells below the 13-pixel title strip choose tools 1 to 4; the strip does not.
    QTest::mouseClick(paleta, Qt::LeftButton, {}, QPoint(20, 13 + 34 + 5));
    QCOMPARE(w.v->Herramienta(), 2);
    QCOMPARE(paleta->Herramienta(), 2);
    QVERIFY(Accion(*w.v, "mnuTool1")->isChecked());
    QCOMPARE(paleta->NombreEn(QPoint(20, 13 + 3 * 34 + 5)), QString(" ZoomActual "));
    QCOMPARE(paleta->NombreEn(QPoint(20, 5)), QString());
    Accion(*w.v, "mnuTool2")->trigger();
    QCOMPARE(paleta->Herramienta(), 3);
    // The close box at the right of the strip hides it, and the view item follows.
    QTest::mouseClick(paleta, Qt::LeftButton, {}, QPoint(paleta->width() - 5, 5));
    QVERIFY(!paleta->isVisible());
    QVERIFY(!Accion(*w.v, "mnuVerTools")->isChecked());
    QCOMPARE(w.s.config.VerHerramientas, 0);
    Accion(*w.v, "mnuVerTools")->trigger();
    QVERIFY(paleta->isVisible());
  }

  void MenuContextualYTeclas() {
    Ventana w;
    Proyecto& p = w.s.proyecto;
    w.Clic({100, 300});
    w.Clic({300, 300});
    QCOMPARE(p.NumCamaras(), 2);
    // A right press on a chamber selects it and opens the context menu: "&Propiedades".
    QMenu* menu = w.v->findChild<QMenu*>("mnuEmerge");
    QVERIFY(Accion(*w.v, "mnuPerfilElegido")->isEnabled());  // the scheme of the selection
    QTimer::singleShot(0, [&] {
      AlAbrir<gui::PropCamara>([&](gui::PropCamara& d) {
        QCOMPARE(d.windowTitle(), QString("Editar Cámara"));
        d.Caja(2)->setText(w.Numero(50));
        Pulsar(d, "cmdAceptar");
      });
      Accion(*w.v, "mnuPropsElegido")->trigger();
      menu->close();
    });
    QTest::mousePress(w.plano, Qt::RightButton, {}, w.Pixel({300, 300}));
    QCOMPARE(p.ElementoElegido, 2);
    QCOMPARE(p.TablaCamaras(2, camara::k02CotaTapa), 50.0f);
    // Enter is the double click on the selection; Delete removes it.
    AlAbrir<gui::PropCamara>([&](gui::PropCamara& d) { Pulsar(d, "cmdCancelar"); });
    QTest::keyClick(w.v.get(), Qt::Key_Return);
    QTest::keyClick(w.v.get(), Qt::Key_Delete);
    QCOMPARE(p.NumCamaras(), 1);
    QCOMPARE(w.v->Historia().NombreDeshacer(), std::string("Eliminar Cámara"));
  }

  // Ctrl+Z keeps working after the history was once empty: undoing every step, or opening
  // "Edición" with nothing to undo, must not leave the shortcut dead for later plan edits.
  void CtrlZTrasVaciarLaHistoria() {
    Ventana w;
    Proyecto& p = w.s.proyecto;
    auto* edicion = w.v->findChild<QMenu*>("mnuEdicion");
    QVERIFY(edicion);
    QMetaObject::invokeMethod(edicion, "aboutToShow");
    QMetaObject::invokeMethod(edicion, "aboutToHide");
    for (int vez = 0; vez < 2; ++vez) {
      w.Clic({100, 100});
      QCOMPARE(p.NumCamaras(), 1);
      QTest::keyClick(w.v.get(), Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(p.NumCamaras(), 0);
    }
    QTest::keyClick(w.v.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(p.NumCamaras(), 1);
  }

  void RedBasicaRenumeracionYRadio() {
    Ventana w;
    Proyecto& p = w.s.proyecto;
    w.Clic({100, 100});
    // The grid replaces the network after the questions; the save question comes first.
    w.guion.respuestas = {Respuesta::No};
    AlAbrir<gui::FrmRedAuto>([&](gui::FrmRedAuto& d) {
      // A grid no project holds is refused before anything is asked.
      d.Horizontales()->setText("200");
      d.Verticales()->setText("200");
      Pulsar(d, "cmdAceptar");
      QVERIFY(w.guion.Mostro("La red básica automática tendría 40000 cámaras"));
      QVERIFY(!w.guion.Mostro("La red básica automática reemplazará la red actual"));
      QVERIFY(d.isVisible());
      d.Horizontales()->setText("1");
      d.Verticales()->setText("2");
      w.guion.respuestas.push_back(Respuesta::Aceptar);
      Pulsar(d, "cmdAceptar");
      QVERIFY(w.guion.Mostro("Debe especificar al menos dos tramos horizontales y dos verticales"));
      QVERIFY(d.isVisible());
      d.Horizontales()->setText("3");
      d.Opcion(2)->setChecked(true);
      QCOMPARE(d.Ilustracion()->Sentido(), SentidoNumeracion::AbajoLuegoDerecha);
      w.guion.respuestas.push_back(Respuesta::Aceptar);
      Pulsar(d, "cmdAceptar");
    });
    Accion(*w.v, "mnuRedAuto")->trigger();
    QCOMPARE(p.NumCamaras(), 6);
    QCOMPARE(p.NumTramos(), 7);
    QCOMPARE(p.Nombre(2), std::string("2"));
    QCOMPARE(w.En(2), (Punto{0, 0}));
    // Renumbered by rows, tolerance typed as 2.4 and kept as 2.
    AlAbrir<gui::FrmRenumAuto>([&](gui::FrmRenumAuto& d) {
      QCOMPARE(d.Tolerancia()->text(), QString("0"));
      d.Tolerancia()->setText("2.4");
      w.guion.respuestas = {Respuesta::Aceptar};
      Pulsar(d, "cmdAceptar");
      QCOMPARE(d.Tolerancia()->text(), QString("2"));
    });
    w.guion.respuestas = {Respuesta::No};  // no save first
    Accion(*w.v, "mnuRenumera")->trigger();
    QCOMPARE(p.Nombre(2), std::string("4"));  // (0, 0): the first of the second row
    // Undo goes back through the renumbering and the grid to the single chamber.
    w.DeshacerTodo();
    QCOMPARE(p.NumCamaras(), 0);

    // The radius: refused above a tenth of the plan's width, taken up to it.
    w.ui.lector = [](const std::string&) { return std::optional<std::string>("81"); };
    Accion(*w.v, "mnuRadioCamaras")->trigger();
    QVERIFY(w.guion.Mostro("El radio de cámaras indicado es demasiado grande"));
    QCOMPARE(p.RadioCamaras, 8.0f);
    w.ui.lector = [](const std::string&) { return std::optional<std::string>("80"); };
    Accion(*w.v, "mnuRadioCamaras")->trigger();
    QCOMPARE(p.RadioCamaras, 80.0f);

    // Snapping refuses a zero spacing and keeps the spacings it accepts.
    AlAbrir<gui::Precision>([&](gui::Precision& d) {
      d.Ajustar()->setChecked(true);
      d.CajaX()->setText("5");
      d.CajaY()->setText("0");
      Pulsar(d, "cmdAceptar");
      QVERIFY(w.guion.Mostro("Debe especificar el espaciado en X y en Y"));
      QVERIFY(d.isVisible());
      d.CajaY()->setText("2");
      Pulsar(d, "cmdAceptar");
    });
    Accion(*w.v, "mnuPrecision")->trigger();
    QCOMPARE(w.s.config.AjusteY, 2.0f);
    QVERIFY(w.s.config.AjustarEnCuadricula != 0);
    QCOMPARE(w.plano->PuntoPlano(QPointF(w.Pixel({101.4, 98.6}))).x, 100.0);
  }
};

QTEST_MAIN(PruebaHerramientasPlano)
#include "test_herramientas_plano.moc"
