// The rain curve editor driven through its keys: a curve from a formula saved and applied to
// the example project by "Aplicar Curva de Lluvia", which is then designed and saved; typing,
// rows, fill, paste, undo, the warnings and the closing question.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QLineEdit>
#include <QtTest>
#include <cmath>

#include "edit/historial.h"
#include "editors/grafico_lluvia.h"
#include "widgets/documento.h"
#include "editors/lluvias.h"
#include "engine/caudales_pluviales.h"
#include "model/archivo_pluvial.h"
#include "model/columnas.h"
#include "model/numeros.h"
#include "shell/programa.h"
#include "shell/ventana_principal.h"
#include "widgets/entorno.h"

using namespace cauzal;
using prueba::Guion;

namespace {

QWidget* Foco(gui::Lluvias& e) {
  if (QWidget* c = e.Celda()) return c;
  return e.Rejilla();
}
void Tecla(gui::Lluvias& e, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QTest::keyClick(Foco(e), k, m);
}
void Teclear(gui::Lluvias& e, const QString& texto) { QTest::keyClicks(Foco(e), texto); }
float V(const Curva& c, int j) { return c[static_cast<std::size_t>(j - 1)]; }

// A session on a new storm project, started from a copy of the program folder.
struct Banco : prueba::BancoEditores {
  Banco() : BancoEditores(Variante::Pluvial) {}
};

}  // namespace

class PruebaLluvias : public QObject {
  Q_OBJECT

 private slots:
  // The formula dialog as the user fills it, its curve saved from the editor, that file
  // applied to the example by the main window's command, the example designed with it and
  // saved: the project file holds the 120 values.
  void FormulaGrabadaAplicadaAlEjemploYCalculada() {
    prueba::CarpetaPrograma carpeta;
    const std::string ejemplo = carpeta / "red_pluvial.ALP";
    QVERIFY(QFile::copy(QString(CAUZAL_FUENTES) + "/examples/red_pluvial.ALP", QString::fromStdString(ejemplo)));
    gui::InteraccionQt ui;
    Guion guion;
    guion.Conectar(ui);
    gui::Documento doc_s(Variante::Pluvial, ui);
    Sesion& s = doc_s.sesion();
    s.config.MostrarPistas = 0;
    auto v = gui::IniciarVentana(doc_s, ui, carpeta.Ruta(), {"tormen", QString::fromStdString(ejemplo)});
    QVERIFY(v);
    QCOMPARE(s.proyecto.ArchivoProyecto + ".ALP", ejemplo);
    s.SeparadorDecimal = '.';
    const Curva original = s.proyecto.CurvaLluvia;

    // The curve of I = 2500 / (t + 12)^0.75 L/s/ha, typed into the dialog.
    Curva deFormula{};
    {
      gui::Lluvias editor(s, ui, v->Historia(), v.get());
      editor.show();
      editor.pedirFormula = [&](const FormulaIntensidad& propuesta) -> std::optional<Curva> {
        gui::FormulaLluvia d(propuesta, '.');
        d.show();
        auto* a = d.findChild<QLineEdit*>("txtA");
        QTest::keyClicks(a, "2500");
        QTest::keyClicks(d.findChild<QLineEdit*>("txtB"), "12");
        auto* c = d.findChild<QLineEdit*>("txtC");
        QTest::keyClicks(c, "-1");
        if (d.Resultado()) return std::nullopt;  // a negative exponent gives no curve
        c->clear();
        QTest::keyClicks(c, "0.75");
        if (!d.Resultado()) return std::nullopt;
        // The dialog's plot shows what will be accepted.
        if (d.findChild<gui::GraficoLluvia*>()->Mostrada() != *d.Resultado()) return std::nullopt;
        return d.Resultado();
      };
      Tecla(editor, Qt::Key_I, Qt::ControlModifier);
      deFormula = editor.Edicion().Valores();
      QVERIFY(deFormula != original);
      QCOMPARE(V(deFormula, 1), UnDecimal(static_cast<float>(2500 / std::pow(12.5, 0.75))));
      QCOMPARE(V(deFormula, 120), UnDecimal(static_cast<float>(2500 / std::pow(72.0, 0.75))));
      QCOMPARE(editor.Grafico()->Mostrada(), deFormula);
      QCOMPARE(editor.Edicion().NombreDeshacer(), std::string("Curva por fórmula"));
      // Saved as a new file, lower-case name given without its extension.
      guion.archivos = {carpeta / "cuenca"};
      Tecla(editor, Qt::Key_O, Qt::ControlModifier);
      QCOMPARE(guion.pedidos.back().titulo, std::string("Grabar Curva de Lluvia"));
      QCOMPARE(editor.Archivo(), carpeta / "cuenca.LLV");
      QCOMPARE(editor.windowTitle(), QString::fromStdString("Curva de Lluvias [" + carpeta / "cuenca" + "]"));
      QVERIFY(!editor.Edicion().Cambiada());
      // Undo of the formula, and leaving without saving: the project keeps its own curve.
      Tecla(editor, Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(editor.Edicion().Valores(), original);
      guion.respuestas = {Respuesta::No};
      Tecla(editor, Qt::Key_Escape);
      QCOMPARE(guion.mostrados.back().titulo, std::string("Salir de LLUVIAS"));
      QVERIFY(!editor.isVisible());
    }
    QCOMPARE(s.proyecto.CurvaLluvia, original);
    const std::string bytes = prueba::Leer(carpeta / "cuenca.LLV");
    QCOMPARE(std::count(bytes.begin(), bytes.end(), '\n'), 120);

    // "Aplicar Curva de Lluvia" (Ctrl+Y) takes the file into the project, as one step.
    guion.archivos = {carpeta / "cuenca.LLV"};
    v->findChild<QAction*>("mnuAplicarCurvaLLuvia")->trigger();
    QCOMPARE(guion.pedidos.back().titulo, std::string("Elección de la Curva de Lluvias"));
    QCOMPARE(s.proyecto.CurvaLluvia, deFormula);
    QVERIFY(s.proyecto.ProyectoModificado);
    QCOMPARE(v->Historia().NombreDeshacer(), std::string("Aplicar curva de lluvia"));

    // The design (inverts and diameters) reads every intensity from the new curve.
    v->findChild<QAction*>("mnuCalcularBateasDiametros")->trigger();
    v->findChild<QAction*>("mnuRecalcular")->trigger();
    const Proyecto& p = s.proyecto;
    QVERIFY(p.Calculo.RedCalculada);
    QCOMPARE(p.Calculo.EstadoCalculo, 0);
    for (int k = 1; k <= p.NumTramos(); ++k) {
      const float tc = p.TablaTramos(k, tramo::k05Tc);
      const int j = static_cast<int>((double{tc} + 0.2) / 0.5);
      QVERIFY(j >= 1 && j <= kValoresCurva);
      const float esperada = V(deFormula, j) * FactorReduccionArea(double{p.TablaTramos(k, tramo::k04Area)});
      QCOMPARE(p.TablaTramos(k, tramo::k17Intensidad), esperada);
    }

    // Saved, the project file holds the 120 values, and reads back with them.
    v->findChild<QAction*>("mnuGrabar")->trigger();
    QVERIFY(!p.ProyectoModificado);
    const std::string proyecto = prueba::Leer(ejemplo);
    QVERIFY(proyecto.find(TextoVisualizacion(V(deFormula, 1)) + "\r\n" + TextoVisualizacion(V(deFormula, 2))) !=
            std::string::npos);
    prueba::InteraccionGuion otra;
    Sesion leida(Variante::Pluvial, otra);
    leida.DiametrosComerciales = s.DiametrosComerciales;
    QCOMPARE(AbrirProyecto(leida, ejemplo), Resultado::Completado);
    QCOMPARE(leida.proyecto.CurvaLluvia, deFormula);
  }

  // Typing, rows, fill, paste and undo; the gap warning; leaving with No puts the edits in
  // the project as one step.
  void TeclasFilasYSalida() {
    Banco b;
    for (int j = 1; j <= kValoresCurva; ++j) b.s.proyecto.CurvaLluvia[static_cast<std::size_t>(j - 1)] = 400.0f - static_cast<float>(j);
    gui::Lluvias e(b.s, b.ui, b.h);
    e.show();
    QCOMPARE(e.windowTitle(), QString("Curva de Lluvias []"));
    QCOMPARE(e.Rejilla()->model()->index(0, 0).data().toString(), QString("0.5"));
    QCOMPARE(e.Rejilla()->model()->index(119, 0).data().toString(), QString("60.0"));

    // One decimal is taken when typing; a second one and letters are refused.
    Teclear(e, "123.45x");
    QCOMPARE(e.Celda()->text(), QString("123.4"));
    Tecla(e, Qt::Key_Return);
    QCOMPARE(e.Edicion().Valor(1), 123.4f);
    QCOMPARE(e.Fila(), 2);
    QCOMPARE(e.Grafico()->Mostrada(), e.Edicion().Valores());
    QCOMPARE(e.Grafico()->Resaltado(), 2);

    // Delete at row 2: the later values move up and value 120 becomes 0.
    Tecla(e, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(e.Edicion().Valor(2), 397.0f);
    QCOMPARE(e.Edicion().Valor(119), 280.0f);
    QCOMPARE(e.Edicion().Valor(120), 0.0f);
    // Insert at the last row: value 120 becomes 0.
    Tecla(e, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(e.Fila(), 120);
    Teclear(e, "7");
    Tecla(e, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(e.Edicion().Valor(120), 0.0f);
    QCOMPARE(e.Edicion().Valor(119), 280.0f);
    // Fill from row 118, paste from row 1.
    Tecla(e, Qt::Key_Up);
    Tecla(e, Qt::Key_Up);
    b.textos = {"55.56"};
    Tecla(e, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(e.Edicion().Valor(117), 282.0f);
    QCOMPARE(e.Edicion().Valor(118), 55.6f);
    QCOMPARE(e.Edicion().Valor(120), 55.6f);
    Tecla(e, Qt::Key_Home, Qt::ControlModifier);
    e.leerPortapapeles = [] { return QString("300\r\n290.04\r\n"); };
    Tecla(e, Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(e.Edicion().Valor(1), 300.0f);
    QCOMPARE(e.Edicion().Valor(2), 290.0f);
    QCOMPARE(e.Edicion().Valor(3), 396.0f);
    // Undo takes the paste back, redo puts it again.
    Tecla(e, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(e.Edicion().Valor(1), 123.4f);
    Tecla(e, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(e.Edicion().Valor(1), 300.0f);

    // F3 finds a duration by its shown text.
    b.textos = {"30.5"};
    Tecla(e, Qt::Key_F3);
    QCOMPARE(e.Fila(), 61);
    b.textos = {"no está"};
    Tecla(e, Qt::Key_F3);
    QVERIFY(b.guion.Mostro("No se encontró el texto \"no está\""));
    QCOMPARE(e.Fila(), 61);

    // A gap at 20 min: saving warns that the values after it would be lost; Cancel saves nothing.
    e.IrA(40);
    Teclear(e, "0");
    Tecla(e, Qt::Key_Return);
    b.guion.respuestas = {Respuesta::Aceptar, Respuesta::Cancelar};
    b.guion.archivos = {b.carpeta / "norte.LLV"};
    Tecla(e, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(b.guion.mostrados[b.guion.mostrados.size() - 2].texto,
             std::string("Desea grabar/actualizar la curva de lluvias?"));
    QVERIFY(b.guion.Mostro("los valores desde 20.5 min no se grabarán"));
    QVERIFY(!QFile::exists(QString::fromStdString(b.carpeta / "norte.LLV")));
    // Accepted, the file keeps 39 values.
    b.guion.respuestas = {Respuesta::Aceptar, Respuesta::Aceptar};
    Tecla(e, Qt::Key_G, Qt::ControlModifier);
    const std::string bytes = prueba::Leer(b.carpeta / "norte.LLV");
    QCOMPARE(std::count(bytes.begin(), bytes.end(), '\n'), 39);
    // Saved again: the previous file is the backup.
    Tecla(e, Qt::Key_Up);
    Teclear(e, "1");
    Tecla(e, Qt::Key_Return);
    b.guion.respuestas = {Respuesta::Aceptar, Respuesta::Aceptar};
    Tecla(e, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(prueba::Leer(b.carpeta / "norte.BAK"), bytes);

    // Leaving after a change, without saving: the project takes the editor's curve, one step.
    Teclear(e, "2");
    Tecla(e, Qt::Key_Return);
    const Curva editada = e.Edicion().Valores();
    b.guion.respuestas = {Respuesta::Cancelar};
    e.close();
    QVERIFY(e.isVisible());
    b.guion.respuestas = {Respuesta::No};
    e.close();
    QVERIFY(!e.isVisible());
    QCOMPARE(b.s.proyecto.CurvaLluvia, editada);
    QCOMPARE(b.h.NombreDeshacer(), std::string("Curva de lluvia"));
    QVERIFY(!b.s.proyecto.Calculo.RedCalculada);
  }

  // A 10-line file opened in the editor: values 11 to 120 are 0 in the editor and the
  // project; a new curve empties both; an empty curve is neither saved nor printed.
  void AbrirNuevaYCurvaVacia() {
    Banco b;
    b.s.proyecto.CurvaLluvia.fill(100);
    std::string diez;
    for (int j = 1; j <= 10; ++j) diez += std::to_string(200 - j) + "\n";
    QDir().mkpath(QString::fromStdString(b.carpeta / "cuenca.sur"));
    prueba::Escribir(b.carpeta / "cuenca.sur/diez.llv", diez);
    gui::Lluvias e(b.s, b.ui, b.h);
    e.show();
    b.guion.archivos = {b.carpeta / "cuenca.sur/diez.llv"};
    Tecla(e, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(b.guion.pedidos.back().titulo, std::string("Abrir Curva de Lluvia"));
    QCOMPARE(e.Edicion().Valor(10), 190.0f);
    QCOMPARE(b.s.proyecto.CurvaLluvia[9], 190.0f);
    for (int j = 11; j <= kValoresCurva; ++j) {
      QCOMPARE(e.Edicion().Valor(j), 0.0f);
      QCOMPARE(b.s.proyecto.CurvaLluvia[static_cast<std::size_t>(j - 1)], 0.0f);
    }
    QCOMPARE(e.windowTitle(), QString::fromStdString("Curva de Lluvias [" + b.carpeta / "cuenca.sur/diez]"));

    // "Nueva Curva", accepted: both curves empty; the name stays.
    b.guion.respuestas = {Respuesta::Aceptar};
    Tecla(e, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(b.guion.mostrados.back().titulo, std::string("Nueva Tabla"));
    QVERIFY(!TieneValores(e.Edicion().Valores()));
    QVERIFY(!TieneValores(b.s.proyecto.CurvaLluvia));
    QCOMPARE(e.Archivo(), b.carpeta / "cuenca.sur/diez.llv");
    const auto mostrados = b.guion.mostrados.size();
    Tecla(e, Qt::Key_N, Qt::ControlModifier);  // nothing to start anew: no question
    QCOMPARE(b.guion.mostrados.size(), mostrados);
    Tecla(e, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(b.guion.mostrados.back().texto, std::string("No hay datos en la Tabla"));
    const auto pedidos = b.guion.pedidos.size();
    b.guion.mostrados.clear();
    Tecla(e, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(b.guion.mostrados.size(), std::size_t(1));
    QCOMPARE(b.guion.mostrados.back().texto, std::string("No hay datos en la Tabla"));
    QCOMPARE(b.guion.pedidos.size(), pedidos);
  }

  // "Herramientas > Curvas de Lluvia" opens the editor over the main window; what it shows
  // when it closes is one step of the main window's "Deshacer".
  void MenuDelProgramaYDeshacer() {
    prueba::CarpetaPrograma carpeta;
    gui::InteraccionQt ui;
    Guion guion;
    guion.Conectar(ui);
    gui::Documento doc_s(Variante::Pluvial, ui);
    Sesion& s = doc_s.sesion();
    s.config.MostrarPistas = 0;
    auto v = gui::IniciarVentana(doc_s, ui, carpeta.Ruta(), {"tormen"});
    QVERIFY(v);
    bool abierto = false;
    QTimer::singleShot(0, [&] {
      auto* e = qobject_cast<gui::Lluvias*>(QApplication::activeModalWidget());
      if (!e) return;
      abierto = true;
      QTest::keyClicks(e->Celda(), "250");
      QTest::keyClick(e->Celda(), Qt::Key_Return);
      QTest::keyClick(e->Celda(), Qt::Key_Escape);
      if (e->isVisible()) e->done(QDialog::Rejected);  // never leave the test waiting
    });
    guion.respuestas = {Respuesta::No};
    v->findChild<QAction*>("mnuCurvasLluvia")->trigger();
    QVERIFY(abierto);
    QCOMPARE(guion.mostrados.back().titulo, std::string("Salir de LLUVIAS"));
    QCOMPARE(s.proyecto.CurvaLluvia[0], 250.0f);
    QVERIFY(s.proyecto.ProyectoModificado);
    v->findChild<QAction*>("mnuDeshacer")->trigger();
    QCOMPARE(s.proyecto.CurvaLluvia[0], 0.0f);
  }
};

QTEST_MAIN(PruebaLluvias)
#include "test_lluvias.moc"
