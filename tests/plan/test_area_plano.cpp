// The plan in the main window on the offscreen platform: the drawing, the zoom tool and
// panning with the status text, the cached picture, the plan menus and dialogs, the DXF
// export through the menu, and a 32,767-segment network.
#include <QAction>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QtTest>

#include "bench/generador_red.h"
#include "drawing/geometria_plano.h"
#include "model/archivos.h"
#include "model/numeros.h"
#include "model/referencias.h"
#include "plan/area_plano.h"
#include "plan/dimensiones_plano.h"
#include "shell/ventana_prueba.h"

using namespace cauzal;
using prueba::Accion;
using prueba::CarpetaPrograma;

namespace {

// Pixels of the picture that are not the background colour.
int PixelesDibujados(const QImage& imagen, QColor fondo) {
  int n = 0;
  for (int y = 0; y < imagen.height(); ++y)
    for (int x = 0; x < imagen.width(); ++x) n += imagen.pixelColor(x, y) != fondo;
  return n;
}

// The window opened on `proyecto`, the storm example unless said.
struct Ventana : prueba::VentanaPrueba {
  explicit Ventana(const std::string& proyecto = std::string(CAUZAL_FUENTES) + "/examples/red_pluvial.ALP")
      : VentanaPrueba({QString::fromStdString(proyecto)}) {}
};

}  // namespace

class PruebaAreaPlano : public QObject {
  Q_OBJECT

 private slots:
  void DibujaElEjemploYMuestraElEstado() {
    Ventana w;
    QVERIFY(w.v->TextoEstado().contains("      Zoom: 100%      PAPEL: [-50,-597]-[700,50]      COORD: "));
    QImage imagen = w.plano->Imagen();
    // The drawing area keeps the plan's proportions (750 x 647).
    QVERIFY(std::abs(double(imagen.width()) / imagen.height() - 750.0 / 647.0) < 0.01);
    QVERIFY(PixelesDibujados(imagen, Qt::white) > 2000);
    // Dark theme: black background, the network in light colours.
    Accion(*w.v, "mnuTemaColorPlano")->trigger();
    QCOMPARE(w.s.config.TemaColor, 1);
    QImage oscura = w.plano->Imagen();
    QCOMPARE(oscura.pixelColor(2, 2), QColor(Qt::black));
    QVERIFY(PixelesDibujados(oscura, Qt::black) > 2000);
  }

  void ZoomYDesplazamientoConElRaton() {
    Ventana w;
    w.v->ElegirHerramienta(4);
    const int dibujos = w.plano->VecesDibujada();
    // The outline follows the mouse on the overlay: the network is not drawn again.
    QTest::mouseClick(w.plano, Qt::LeftButton, {}, w.Pixel({100, -300}));
    QVERIFY(w.plano->ContornoPendiente());
    for (int i = 0; i < 5; ++i) QTest::mouseMove(w.plano, w.Pixel({150 + 20.0 * i, -200}));
    QCoreApplication::processEvents();
    QCOMPARE(w.plano->VecesDibujada(), dibujos);
    QVERIFY(w.v->TextoEstado().contains("COORD: "));

    QTest::mouseClick(w.plano, Qt::LeftButton, {}, w.Pixel({250, -200}));
    QVERIFY(w.plano->Vista().ZoomActivo());
    const double factor = w.plano->Vista().FactorZoom();
    QVERIFY(factor > 3);
    // The status shows the zoom as a whole percentage.
    QVERIFY(w.v->TextoEstado().contains("Zoom: " + QString::number(std::lround(factor * 100)) + "%"));

    // A drag to the right shows more of the left; far enough, it stops at the margin.
    Rectangulo antes = w.plano->Vista().Escala().Visible();
    QTest::mousePress(w.plano, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(w.plano, QPoint(400, 100));
    QTest::mouseRelease(w.plano, Qt::LeftButton, {}, QPoint(400, 100));
    Rectangulo despues = w.plano->Vista().Escala().Visible();
    QVERIFY(despues.izquierda < antes.izquierda - 1);
    for (int i = 0; i < 10; ++i) {
      QTest::mousePress(w.plano, Qt::LeftButton, {}, QPoint(10, 300));
      QTest::mouseRelease(w.plano, Qt::LeftButton, {}, QPoint(900, 300));
    }
    QVERIFY(std::abs(w.plano->Vista().Escala().Visible().izquierda - (-50 - 75)) < 1e-6);

    // Right click returns to the whole plan; "Zoom 100%" and Esc do the same when zoomed.
    QTest::mouseClick(w.plano, Qt::RightButton, {}, QPoint(300, 300));
    QVERIFY(!w.plano->Vista().ZoomActivo());
    QVERIFY(w.v->TextoEstado().contains("Zoom: 100%"));
    QVERIFY(w.plano->AplicarZoom({0, -100}, {100, 0}));
    Accion(*w.v, "mnuZoom")->trigger();
    QVERIFY(!w.plano->Vista().ZoomActivo());
    QTest::mouseClick(w.plano, Qt::LeftButton, {}, w.Pixel({0, 0}));
    QTest::keyClick(w.v.get(), Qt::Key_Escape);
    QVERIFY(!w.plano->ContornoPendiente());
    // Two clicks at the same X leave the view as it was.
    QTest::mouseClick(w.plano, Qt::LeftButton, {}, w.Pixel({0, 0}));
    QTest::mouseClick(w.plano, Qt::LeftButton, {}, w.Pixel({0, -300}));
    QVERIFY(!w.plano->Vista().ZoomActivo());
    QVERIFY(!w.plano->ContornoPendiente());
  }

  void LaRuedaAcercaAlrededorDelPuntero() {
    Ventana w;
    auto rueda = [&w](QPoint pixel, int grados) {
      QWheelEvent e(QPointF(pixel), QPointF(w.plano->mapToGlobal(pixel)), QPoint(),
                    QPoint(0, grados * 8), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(w.plano, &e);
    };
    // Any tool: two notches in over a point off-centre keep that point under the pointer.
    const QPoint puntero(700, 200);
    const Punto antes = w.plano->Vista().Escala().APlano({700, 200});
    rueda(puntero, 30);
    QVERIFY(w.plano->Vista().ZoomActivo());
    QVERIFY(std::abs(w.plano->Vista().FactorZoom() - 1.5625) < 1e-9);
    const Punto despues = w.plano->Vista().Escala().APlano({700, 200});
    QVERIFY(std::abs(despues.x - antes.x) < 1e-6 && std::abs(despues.y - antes.y) < 1e-6);
    QVERIFY(w.v->TextoEstado().contains("Zoom: 156%"));
    // Further in, then out past the whole plan: back at 100 %, never below.
    rueda(QPoint(100, 500), 45);
    QVERIFY(w.plano->Vista().FactorZoom() > 2);
    rueda(QPoint(100, 500), -150);
    QVERIFY(!w.plano->Vista().ZoomActivo());
    QVERIFY(w.v->TextoEstado().contains("Zoom: 100%"));
  }

  void UnCambioDeDatosSeDibujaYLoDemasNo() {
    Ventana w;
    const int dibujos = w.plano->VecesDibujada();
    w.v->Actualizar();
    w.plano->DibujarPlano();  // nothing it shows changed
    QCoreApplication::processEvents();
    QCOMPARE(w.plano->VecesDibujada(), dibujos);
    w.s.proyecto.TablaCamaras(1, camara::k05X) += 10;
    w.plano->DibujarPlano();
    w.plano->Imagen();
    QCOMPARE(w.plano->VecesDibujada(), dibujos + 1);
  }

  // Dragging the window's edge: every size is shown at once with the last picture
  // stretched, and the network is drawn anew once, when the size has rested; the picture
  // asked for meanwhile is the exact one.
  void RedimensionarDibujaUnaVezAlFinal() {
    Ventana w;
    w.plano->Imagen();
    const int dibujos = w.plano->VecesDibujada();
    for (int paso = 1; paso <= 5; ++paso) {
      w.v->resize(1000 + 20 * paso, 700 + 10 * paso);
      w.plano->repaint();
    }
    QCOMPARE(w.plano->VecesDibujada(), dibujos);
    QTRY_COMPARE(w.plano->VecesDibujada(), dibujos + 1);
    QTest::qWait(200);
    QCOMPARE(w.plano->VecesDibujada(), dibujos + 1);

    w.v->resize(900, 650);
    const QImage imagen = w.plano->Imagen();
    QCOMPARE(w.plano->VecesDibujada(), dibujos + 2);
    QCOMPARE(imagen.width(), int(std::lround(w.plano->Vista().Area().ancho)));
  }

  // Something the picture shows changes while the resized picture is drawn in the
  // background, with no redraw asked for (Grabar Como names the project anew): that picture
  // is dropped, and the plan is drawn again rather than left stretched.
  void UnCambioDuranteElDibujoEnSegundoPlano() {
    Ventana w;
    NuevoProyecto(w.s.proyecto, DiametrosIncorporados(false), false);
    OpcionesRed red;
    red.tramos = kMaxFilas;  // long enough a drawing to change something meanwhile
    GenerarRed(w.s.proyecto, red);
    w.plano->NuevoPlano();
    w.plano->Imagen();
    const int dibujos = w.plano->VecesDibujada();
    w.v->resize(w.v->width() + 40, w.v->height() + 30);
    QTest::qWait(80);  // the size has rested: the drawing is under way
    w.s.proyecto.ArchivoProyecto += "_copia";
    QTRY_COMPARE_WITH_TIMEOUT(w.plano->VecesDibujada(), dibujos + 1, 20000);
  }

  void MenusDeVer() {
    Ventana w;
    QVERIFY(w.s.config.VerDyS != 0);
    Accion(*w.v, "mnuVerNumTramos")->trigger();
    QVERIFY(w.s.config.VerNumTramos != 0);
    QCOMPARE(w.s.config.VerDyS, 0);
    QVERIFY(!Accion(*w.v, "mnuVerDyS")->isChecked());
    Accion(*w.v, "mnuVerDyS")->trigger();
    QCOMPARE(w.s.config.VerNumTramos, 0);
    QVERIFY(!Accion(*w.v, "mnuVerNumTramos")->isChecked());
    // With every option off, the chambers' circles and numbers go too.
    const int antes = PixelesDibujados(w.plano->Imagen(), Qt::white);
    for (const char* a : {"mnuVerDyS", "mnuVerCotas", "mnuVerCamaras", "mnuVerNumCamaras"})
      Accion(*w.v, a)->trigger();
    QVERIFY(PixelesDibujados(w.plano->Imagen(), Qt::white) < antes / 3);
  }

  void DimensionesYAjusteDelPlano() {
    Ventana w;
    gui::DimensionesPlano d(w.doc, w.v.get());
    QCOMPARE(d.Caja(0)->text(), QString("-50"));
    auto escribir = [&](std::initializer_list<const char*> valores) {
      int i = 0;
      for (const char* v : valores) d.Caja(i++)->setText(v);
      d.accept();
    };
    escribir({"0", "100", "0", "400"});
    QCOMPARE(w.guion.mostrados.back().texto, std::string("La relación ancho/alto del plano es demasiado pequeña"));
    QCOMPARE(w.guion.mostrados.back().titulo, std::string("Dimensiones inapropiadas"));
    QCOMPARE(d.result(), 0);
    escribir({"0", "300", "0", "100"});  // accepted, with a warning: chambers lie outside
    QCOMPARE(w.guion.mostrados.back().titulo, std::string("Área de plano insuficiente"));
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(w.s.proyecto.PlanoXmax, 300.0f);
    QVERIFY(w.s.proyecto.ProyectoModificado);

    w.guion.respuestas = {Respuesta::Si};
    Accion(*w.v, "mnuAjustarPlano")->trigger();
    Rectangulo r = LimitesRed(w.s.proyecto);
    QCOMPARE(double(w.s.proyecto.PlanoXmin), r.izquierda);
    QCOMPARE(double(w.s.proyecto.PlanoYmax), r.arriba);
    QCOMPARE(w.s.proyecto.RadioCamaras, (w.s.proyecto.PlanoXmax - w.s.proyecto.PlanoXmin) / 100);
    QVERIFY(w.v->TextoEstado().contains("PAPEL: [" + QString::fromStdString(TextoRegional(r.izquierda, '.'))));
  }

  void ExportarPorElMenu() {
    Ventana w;
    w.ui.lector = [](const std::string&) { return std::optional<std::string>("1"); };
    std::string ruta = w.carpeta / "plano.dxf";
    w.guion.archivos = {ruta};
    Accion(*w.v, "mnuExportarPlano")->trigger();
    QVERIFY(ExisteArchivo(ruta));
    QCOMPARE(w.guion.mostrados.back().texto, "Se exportó exitosamente el archivo " + ruta);
  }

  // The largest network a project holds pans and zooms without waiting: drawing is limited
  // to the view and the network is drawn once per view.
  void RedGrandeFluida() {
    CarpetaPrograma carpeta;
    std::string archivo = carpeta / "grande";
    {
      prueba::InteraccionGuion guion;
      Sesion s(Variante::Pluvial, guion);
      s.DiametrosComerciales = DiametrosIncorporados(false);
      NuevoProyecto(s);
      Proyecto& p = s.proyecto;
      // 182 x 180 chambers joined along the rows, then down the columns from the left.
      const int lado = 182, filas = 180;
      p.RedimensionarCamaras(lado * filas);
      for (int i = 0; i < p.NumCamaras(); ++i) {
        p.TablaCamaras(i + 1, camara::k05X) = float(40 * (i % lado));
        p.TablaCamaras(i + 1, camara::k06Y) = float(-40 * (i / lado));
        p.TablaCamaras(i + 1, camara::k04Ancho) = 1.2f;
        p.Nombre(i + 1) = std::to_string(i + 1);
      }
      p.TablaTramos.Redimensionar(kMaxFilas);
      int k = 1;
      for (int c = 1; c <= p.NumCamaras() && k <= kMaxFilas; ++c) {
        if (c % lado == 0) continue;
        p.TablaTramos(k, tramo::k01CamaraDe) = float(c);
        p.TablaTramos(k, tramo::k02CamaraA) = float(c + 1);
        p.TablaTramos(k, tramo::k03Inicial) = c % lado == 1;
        p.TablaTramos(k++, tramo::k07Diametro) = 10;
      }
      for (int c = 1; k <= kMaxFilas; c = c + lado > p.NumCamaras() - lado ? c % lado + 1 : c + lado) {
        p.TablaTramos(k, tramo::k01CamaraDe) = float(c);
        p.TablaTramos(k, tramo::k02CamaraA) = float(c + lado);
        p.TablaTramos(k++, tramo::k07Diametro) = 10;
      }
      p.PlanoXmin = 0;
      p.PlanoXmax = 40 * (lado - 1);
      p.PlanoYmin = -40 * (filas - 1);
      p.PlanoYmax = 0;
      p.RadioCamaras = 8;
      p.ArchivoProyecto = archivo;
      QVERIFY(GrabarProyecto(s, false) == Resultado::Completado);
    }
    Ventana w(archivo + ".ALP");
    QCOMPARE(w.s.proyecto.NumTramos(), kMaxFilas);
    QElapsedTimer reloj;
    w.plano->Zoom100();  // drawn again as a whole
    reloj.start();
    w.plano->Imagen();
    const qint64 completo = reloj.restart();
    QVERIFY(w.plano->AplicarZoom({1000, -1000}, {1400, -800}));
    const QImage cerca = w.plano->Imagen();
    const qint64 zoom = reloj.restart();
    QVERIFY(PixelesDibujados(cerca, Qt::white) > 1000);
    const double izquierda = w.plano->Vista().Escala().izquierda;
    w.v->ElegirHerramienta(4);
    for (int i = 0; i < 10; ++i) {
      QTest::mousePress(w.plano, Qt::LeftButton, {}, QPoint(500, 300));
      QTest::mouseMove(w.plano, QPoint(450 - 10 * i, 280));
      QTest::mouseRelease(w.plano, Qt::LeftButton, {}, QPoint(450 - 10 * i, 280));
      w.plano->repaint();
    }
    const qint64 desplazamientos = reloj.restart();
    qInfo("red de %d tramos: vuelta al 100 %% %lld ms, zoom %lld ms, 10 desplazamientos %lld ms",
          kMaxFilas, completo, zoom, desplazamientos);
    // The times are for reading (bench_ventanas and bench_plano measure them); what must hold
    // is that the drags panned the zoomed view.
    QVERIFY(w.plano->Vista().ZoomActivo());
    QVERIFY(w.plano->Vista().Escala().izquierda > izquierda);
  }
};

QTEST_MAIN(PruebaAreaPlano)
#include "test_area_plano.moc"
