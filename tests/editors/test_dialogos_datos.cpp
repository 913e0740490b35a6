// The data dialogs driven as a user would: a new project of each program stated through the
// general data, chambers and segments given through the property dialogs and designed;
// "&Cancelar" leaves the project as it was; a failed run opens the failing segment; undo.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "editors/dialogos_datos.h"
#include "engine/calculo.h"
#include "model/archivo_pluvial.h"
#include "model/comandos_archivo.h"
#include "sanitary/archivo_sanitario.h"
#include "sanitary/programas.h"
#include "shell/ventana_principal.h"
#include "widgets/entorno.h"

using namespace cauzal;
using prueba::AlAbrir;
using prueba::Guion;

namespace {

// Drives the project's data dialogs through Qt Test as a user would. Each test first registers,
// with AlAbrir, a handler for the next dialog of a given type, then calls the matching gui::Editar
// function that opens it; that function's result says whether a step was recorded. The handler
// types into boxes with Escribir and clicks buttons by name, and refusals are checked through the
// messages the guion recorded. Banco gives every test its own project, history h, ui and folder.
// Runs of Calcular check that data entered through the dialogs computes, and saving before and
// after shows that cancelling leaves the file byte for byte as it was.
struct Banco : prueba::BancoEditores {
  explicit Banco(Variante v, char decimal = ',') : BancoEditores(v, decimal) {
    // The project gets a file name inside the test's folder, so the saves in these tests land
    // there.
    s.proyecto.ArchivoProyecto = carpeta.Ruta() + "red";
  }
};

// Typed key by key (through the box's filter); a text beyond ASCII, which the test keys
// cannot type, is put in whole.
void Escribir(QLineEdit* c, const QString& texto) {
  // Selecting everything and pressing Backspace clears the box through key events before anything
  // is typed, so the typed text replaces the old text instead of joining it.
  c->selectAll();
  QTest::keyClick(c, Qt::Key_Backspace);
  for (QChar ch : texto)
    if (ch.unicode() > 127) return c->setText(texto);
  QTest::keyClicks(c, texto);
}

// Clicks the button found by its object name, such as "cmdAceptar" or "cmdCancelar".
void Pulsar(QDialog& d, const char* boton) { d.findChild<QPushButton*>(boton)->click(); }

// A chamber through "Nueva Cámara": label, cover level, X.
void NuevaCamaraPorDialogo(Banco& b, const QString& etiqueta, const QString& cota, const QString& x) {
  AlAbrir<gui::PropCamara>([&](gui::PropCamara& d) {
    QCOMPARE(d.windowTitle(), QString("Nueva Cámara"));
    Escribir(d.Caja(1), etiqueta);
    Escribir(d.Caja(2), cota);
    Escribir(d.Caja(5), x);
    Pulsar(d, "cmdAceptar");
  });
  // With index 0 and a proposal, EditarCamara opens the dialog titled "Nueva Cámara", as the
  // handler checks.
  NuevaCamara c = PropuestaCamara(b.p(), 0, 0);
  QVERIFY(gui::EditarCamara(b.s, b.ui, b.h, 0, nullptr, &c));
}

// A segment through "Nuevo Tramo": chambers by label, initial flag, then (box, text) pairs.
void NuevoTramoPorDialogo(Banco& b, const QString& de, const QString& a, const QString& inicial,
                          std::vector<std::pair<int, QString>> cajas) {
  AlAbrir<gui::PropTramo>([&](gui::PropTramo& d) {
    QCOMPARE(d.windowTitle(), QString("Nuevo Tramo"));
    Escribir(d.Caja(1), de);
    Escribir(d.Caja(2), a);
    Escribir(d.Caja(3), inicial);
    for (auto& [i, t] : cajas) Escribir(d.Caja(i), t);
    Pulsar(d, "cmdAceptar");
  });
  NuevoTramo t = PropuestaTramo(b.p(), 0, 0);
  // Same pattern as for chambers: index 0 and a proposed segment make the dialog a "Nuevo Tramo".
  QVERIFY(gui::EditarTramo(b.s, b.ui, b.h, 0, nullptr, &t));
}

}  // namespace

class PruebaDialogosDatos : public QObject {
  Q_OBJECT

 private slots:
  void ProyectoPluvialDesdeLosDialogos() {
    Banco b(Variante::Pluvial);
    // General data: a refused q/Q first, then the formula and Manning n from their tables.
    AlAbrir<gui::Generales>([&](gui::Generales& d) {
      namespace g = generales_pluvial;
      QCOMPARE(d.windowTitle(), QString("Datos Generales del Proyecto"));
      Escribir(d.Titulo(), "Colector Ñuñoa");
      Escribir(d.Caja(g::kQSobreQ), "1");
      Pulsar(d, "cmdAceptar");
      // A q/Q of 1 is refused with this message and the dialog stays open, so the corrections
      // below go to the same dialog.
      QVERIFY(b.guion.Mostro("La relación q/Q debe ser mayor que cero y menor que uno"));
      QVERIFY(d.isVisible());
      Escribir(d.Caja(g::kQSobreQ), "0,8");
      // The formula box cannot be typed into; it is filled only through its reference button.
      QVERIFY(!d.Caja(g::kFormula)->isEnabled());
      std::vector<std::string> archivos;
      // Stands in for the reference chooser: it records which table file was asked for and returns
      // "FAA" for FTE.DAT and "0.014" for any other.
      d.elegirReferencia = [&](gui::DescripcionReferencia& r) -> std::optional<std::string> {
        archivos.push_back(r.tabla.Archivo);
        return r.tabla.Archivo == "FTE.DAT" ? "FAA" : "0.014";
      };
      d.Boton(3)->click();  // FTE.DAT
      d.Boton(6)->click();  // MANNING.DAT: a value with a period, shown with a comma
      QCOMPARE(archivos, (std::vector<std::string>{"FTE.DAT", "MANNING.DAT"}));
      QCOMPARE(d.Caja(g::kFormula)->text(), QString("FAA"));
      QCOMPARE(d.Caja(g::kManning)->text(), QString("0,014"));
      // The keys pass the box's filter: letters and a second separator are refused.
      Escribir(d.Caja(g::kCaidaBatea), "0,0,4x");
      QCOMPARE(d.Caja(g::kCaidaBatea)->text(), QString("0,04"));
      Pulsar(d, "cmdAceptar");
    });
    QVERIFY(gui::EditarGenerales(b.s, b.ui, b.h, nullptr));
    QCOMPARE(b.p().Generales.Titulo, std::string("Colector Ñuñoa"));
    QCOMPARE(b.p().Generales.NManning, 0.014f);
    QCOMPARE(b.p().Generales.ProfundidadHidraulicaMaxima, 0.8f);
    QCOMPARE(b.p().Generales.CaidaBatea, 0.04f);
    QCOMPARE(b.p().Generales.FormulaTiempoEntrada, std::string("FAA"));
    // The whole accepted dialog is one step, however many boxes changed.
    QCOMPARE(b.h.Pasos(), 1);

    for (int i = 0; i < 3; ++i)
      NuevaCamaraPorDialogo(b, QString::number(i + 1), QString("100,%1").arg(5 - 2 * i), QString::number(80 * i));
    QCOMPARE(b.p().NumCamaras(), 3);
    QCOMPARE(b.p().TablaCamaras(3, camara::k02CotaTapa), 100.1f);
    NuevoTramoPorDialogo(b, "1", "2", "S", {{4, "0,6"}, {6, "80"}});
    NuevoTramoPorDialogo(b, "2", "3", "N", {{4, "0,6"}, {6, "80"}});
    QCOMPARE(b.p().NumTramos(), 2);
    QCOMPARE(b.p().TablaTramos(1, tramo::k03Inicial), 1.0f);
    QCOMPARE(b.p().TablaTramos(2, tramo::k02CamaraA), 3.0f);
    // No Manning box was typed, so the new segment took the 0.014 set in the general data.
    QCOMPARE(b.p().TablaTramos(2, tramo::k08Manning), 0.014f);
    // One general-data dialog, three chambers and two segments make 6.
    QCOMPARE(b.h.Pasos(), 6);  // one step per accepted dialog

    b.p().CurvaLluvia.fill(180);  // the rain curve has its own editor
    // Mode 2 designs the diameters, which the positive diameter checked for segment 2 relies on.
    b.s.config.ModoCalculo = 2;
    Calcular(b.s, false);
    QCOMPARE(b.p().Calculo.EstadoCalculo, 0);
    QVERIFY(b.p().TablaTramos(2, tramo::k07Diametro) > 0);
  }

  void ProyectoSanitarioDesdeLosDialogos() {
    Banco b(Variante::Sanitario);
    AlAbrir<gui::Generales>([&](gui::Generales& d) {
      namespace g = generales_sanitario;
      Pulsar(d, "cmdAceptar");  // no formula chosen yet
      QVERIFY(b.guion.Mostro("Debe elegir al menos una fórmula para calcular el factor de mayoración del caudal"));
      // Checking Harmon satisfies the rule that refused the first accept.
      d.Formula(kHarmon)->setChecked(true);
      Escribir(d.Caja(g::kConsumo), "200");
      Escribir(d.Caja(g::kDensidad), "150");
      d.elegirReferencia = [&](gui::DescripcionReferencia& r) -> std::optional<std::string> {
        return r.tabla.Archivo == "RETORNO.DAT" ? "0.85" : "0.2";
      };
      d.Boton(0)->click();  // RETORNO.DAT
      d.Boton(4)->click();  // ERRADAS.DAT
      QCOMPARE(d.Caja(g::kRetorno)->text(), QString("0,85"));
      QCOMPARE(d.Caja(g::kErradas)->text(), QString("0,2"));
      Pulsar(d, "cmdAceptar");
    });
    QVERIFY(gui::EditarGenerales(b.s, b.ui, b.h, nullptr));
    QVERIFY(b.p().Generales.FormulasMayoracion[kHarmon]);
    QCOMPARE(b.p().Generales.CoeficienteRetorno, 0.85f);
    QCOMPARE(b.p().Generales.DensidadPoblacion, 150.0f);

    for (int i = 0; i < 3; ++i)
      NuevaCamaraPorDialogo(b, QString::number(i + 1), QString("100,%1").arg(5 - 2 * i), QString::number(80 * i));
    AlAbrir<gui::PropTramo>([&](gui::PropTramo& d) {
      // The sanitary segment dialog has 16 boxes. Boxes 12 and 13, the cover levels, are disabled
      // because they follow the chambers.
      QCOMPARE(d.Cajas(), 16);
      QVERIFY(!d.Caja(12)->isEnabled());
      QVERIFY(!d.Caja(13)->isEnabled());
      Escribir(d.Caja(1), "1");
      Escribir(d.Caja(2), "1");
      Pulsar(d, "cmdAceptar");
      // A segment from chamber 1 to chamber 1 is refused and the dialog stays open.
      QVERIFY(b.guion.Mostro("Un tramo no puede empezar y terminar en la misma cámara"));
      Escribir(d.Caja(2), "2");
      // editingFinished is emitted by hand so the dialog fills the final cover level from chamber
      // 2, whose cover level is 100.3.
      d.Caja(2)->editingFinished();
      QCOMPARE(d.Caja(13)->text(), QString("100,3"));
      Escribir(d.Caja(3), "S");
      Escribir(d.Caja(4), "2");
      Escribir(d.Caja(9), "80");
      Pulsar(d, "cmdAceptar");
    });
    // This call opens the dialog the handler above answers.
    NuevoTramo t = PropuestaTramo(b.p(), 0, 0);
    QVERIFY(gui::EditarTramo(b.s, b.ui, b.h, 0, nullptr, &t));
    NuevoTramoPorDialogo(b, "2", "3", "N", {{4, "2"}, {9, "80"}});
    // The density of 150 from the general data becomes the new segment's density.
    QCOMPARE(b.p().TablaTramos(1, tramo_sanitario::k05Densidad), 150.0f);
    QCOMPARE(b.p().TablaTramos(2, tramo_sanitario::k13CotaTapaFinal), 100.1f);

    b.s.config.ModoCalculo = 2;
    Calcular(b.s, false);
    QCOMPARE(b.p().Calculo.EstadoCalculo, 0);
  }

  void CancelarNoCambiaNada() {
    for (Variante v : {Variante::Pluvial, Variante::Sanitario}) {
      Banco b(v);
      prueba::RedDePrueba(b.p());
      if (v == Variante::Sanitario) b.p().Generales.FormulasMayoracion[kHarmon] = true;
      Calcular(b.s, false);  // the segments take their chambers' cover levels
      QCOMPARE(GrabarProyecto(b.s, false), Resultado::Completado);
      const std::string ruta = b.s.RutaProyecto();
      // The saved file's bytes are kept to compare with a second save after all the cancelled
      // dialogs.
      const std::string antes = prueba::Leer(ruta);
      QVERIFY(!antes.empty());
      // The scripted file dialog answers with this path when the image button asks for a file.
      b.guion.archivos = {b.carpeta.Ruta() + "fondo.bmp"};
      AlAbrir<gui::Generales>([&](gui::Generales& d) {
        Escribir(d.Titulo(), "Otro");
        Escribir(d.Caja(v == Variante::Pluvial ? generales_pluvial::kManning : generales_sanitario::kManning), "0,02");
        d.Acumular()->setChecked(true);
        d.BotonImagen()->click();  // the file dialog chooses an image ...
        QCOMPARE(d.Imagen()->text(), QString::fromStdString(b.carpeta.Ruta() + "fondo.bmp"));
        QCOMPARE(b.p().Generales.ImagenFondo, std::string());  // ... into the box only
        Pulsar(d, "cmdCancelar");
      });
      // Cancel makes EditarGenerales return false and record no step.
      QVERIFY(!gui::EditarGenerales(b.s, b.ui, b.h, nullptr));
      AlAbrir<gui::PropCamara>([&](gui::PropCamara& d) {
        QCOMPARE(d.windowTitle(), QString("Editar Cámara"));
        Escribir(d.Caja(4), "3");
        Pulsar(d, "cmdCancelar");
      });
      QVERIFY(!gui::EditarCamara(b.s, b.ui, b.h, 2, nullptr));
      AlAbrir<gui::PropTramo>([&](gui::PropTramo& d) {
        Escribir(d.Caja(4), "9");
        Pulsar(d, "cmdCancelar");
      });
      QVERIFY(!gui::EditarTramo(b.s, b.ui, b.h, 1, nullptr));
      AlAbrir<gui::FrmNumero>([&](gui::FrmNumero& d) {
        Escribir(d.Caja(0), "9");
        Pulsar(d, "cmdCancelar");
      });
      QVERIFY(!gui::EditarNumero(b.s, b.ui, b.h, nullptr));
      // Accepting without a change is no step either.
      if (v == Variante::Pluvial) {
        // Accepting with every box unchanged also returns false, as checked next.
        AlAbrir<gui::PropTramo>([&](gui::PropTramo& d) { Pulsar(d, "cmdAceptar"); });
        QVERIFY(!gui::EditarTramo(b.s, b.ui, b.h, 1, nullptr));
      }
      QCOMPARE(b.h.Pasos(), 0);
      QVERIFY(!b.p().ProyectoModificado);
      QCOMPARE(GrabarProyecto(b.s, false), Resultado::Completado);
      // With no steps and no modified mark, saving again must give the same bytes.
      QVERIFY(prueba::Leer(ruta) == antes);
    }
  }

  void DeshacerDevuelveLosValores() {
    Banco b(Variante::Pluvial);
    prueba::RedDePrueba(b.p());
    // Bytes of the project before any dialog, to compare after the undos.
    const std::string antes = b.Bytes();
    AlAbrir<gui::Generales>([&](gui::Generales& d) {
      Escribir(d.Caja(generales_pluvial::kVelocidadMaxima), "4,5");
      Escribir(d.Subtitulo(), "Sector norte");
      Pulsar(d, "cmdAceptar");
    });
    QVERIFY(gui::EditarGenerales(b.s, b.ui, b.h, nullptr));
    AlAbrir<gui::PropCamara>([&](gui::PropCamara& d) {
      Escribir(d.Caja(1), "7");
      Pulsar(d, "cmdAceptar");
    });
    QVERIFY(gui::EditarCamara(b.s, b.ui, b.h, 3, nullptr));
    AlAbrir<gui::FrmNumero>([&](gui::FrmNumero& d) {
      // Answers Si to the question that warns a segment will lose one of its chambers.
      b.guion.respuestas = {Respuesta::Si};
      Escribir(d.Caja(0), "2");  // segment 2 ends at chamber 3
      Pulsar(d, "cmdAceptar");
    });
    QVERIFY(gui::EditarNumero(b.s, b.ui, b.h, nullptr));
    QVERIFY(b.guion.Mostro("1 tramo quedará sin una de sus cámaras."));
    QCOMPARE(b.p().NumCamaras(), 2);
    QCOMPARE(b.p().TablaTramos(2, tramo::k02CamaraA), 0.0f);
    QCOMPARE(b.p().Generales.VelocidadMaxima, 4.5f);
    QCOMPARE(b.p().Nombre(2), std::string("2"));
    // Three undos, one for each accepted dialog, must bring the bytes back exactly.
    b.h.Deshacer();
    b.h.Deshacer();
    b.h.Deshacer();
    QVERIFY(b.Bytes() == antes);
  }

  void ElTramoQueFallaSeEditaYSeCalculaDeNuevo() {
    Banco b(Variante::Pluvial, '.');
    QCOMPARE(AbrirProyecto(b.s, std::string(CAUZAL_FUENTES) + "/examples/red_pluvial.ALP"), Resultado::Completado);
    gui::VentanaPrincipal v(b.doc, b.ui);
    b.ui.FijarPadre(&v);
    // Designed in mode 2, then one segment made too small and run with the diameters given.
    b.s.config.ModoCalculo = 2;
    Calcular(b.s, false);
    QCOMPARE(b.p().Calculo.EstadoCalculo, 0);
    const int k = b.p().NumTramos();
    const float bueno = b.p().TablaTramos(k, tramo::k07Diametro);
    // The smallest commercial diameter makes the last segment fail. Mode 0 then runs with the
    // diameters as given instead of designing them.
    b.p().TablaTramos(k, tramo::k07Diametro) = b.s.DiametrosComerciales.front();
    b.p().ProyectoModificado = true;
    b.s.config.ModoCalculo = 0;
    b.guion.mostrados.clear();
    // Si answers the question that offers to edit the failing segment.
    b.guion.respuestas = {Respuesta::Si};
    bool abierto = false;
    AlAbrir<gui::PropTramo>([&](gui::PropTramo& d) {
      abierto = true;
      QCOMPARE(d.windowTitle(), QString("Editar Tramo"));
      Escribir(d.Caja(7), QString::number(bueno));
      Pulsar(d, "cmdAceptar");
    });
    // The handler above restores the designed diameter in the dialog the failed run opens. After
    // that, the run ends with success, as the last message shows.
    v.RecalcularMenu();
    QVERIFY(abierto);
    QVERIFY(b.guion.Mostro("Desea editar el tramo ["));
    QCOMPARE(b.p().TablaTramos(k, tramo::k07Diametro), bueno);
    QCOMPARE(b.p().Calculo.EstadoCalculo, 0);
    QCOMPARE(b.guion.mostrados.back().texto, std::string("El cálculo se realizó exitósamente"));
    // The run and the dialog's edit are left in the window's history, so undo is available.
    QVERIFY(v.Historia().PuedeDeshacer());
  }

  void Decimales() {
    Banco b(Variante::Pluvial);
    // With 0 the custom decimals are off and the box starts disabled. Choosing option 1 enables it
    // and, once accepted, stores -1.
    b.s.config.UsarDecimalesPersonalizados = 0;
    AlAbrir<gui::DecimalesFrm>([&](gui::DecimalesFrm& d) {
      QVERIFY(!d.Caja()->isEnabled());
      d.Opcion(1)->setChecked(true);
      QVERIFY(d.Caja()->isEnabled());
      // Zero decimals is refused with a message and the dialog stays open for "4".
      Escribir(d.Caja(), "0");
      Pulsar(d, "cmdAceptar");
      QVERIFY(b.guion.Mostro("Debe indicar al menos un (1) decimal"));
      Escribir(d.Caja(), "4");
      Pulsar(d, "cmdAceptar");
    });
    QVERIFY(gui::EditarDecimales(b.s, b.ui, nullptr));
    QCOMPARE(b.s.config.UsarDecimalesPersonalizados, -1);
    QCOMPARE(b.s.config.NumeroDecimales, 4);
  }
};

// Creates the application object and runs every private slot of PruebaDialogosDatos as a test.
QTEST_MAIN(PruebaDialogosDatos)
#include "test_dialogos_datos.moc"
