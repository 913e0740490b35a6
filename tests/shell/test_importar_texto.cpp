// "Importar Texto Delimitado" from the main window: the chambers and then the segments of a
// 50-segment network go through the form (columns swapped by two clicks, one ignored by a
// right click, the separator and the decimal comma chosen), the network designs in mode 2,
// and undoing both imports gives back the project that was open.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "bench/generador_red.h"
#include "engine/calculo.h"
#include "model/archivo_pluvial.h"
#include "sanitary/archivo_sanitario.h"
#include "sanitary/programas.h"
#include "shell/importar.h"
#include "widgets/documento.h"
#include "shell/ventana_principal.h"
#include "widgets/entorno.h"

using namespace cauzal;
using prueba::Guion;

namespace {

// Runs `accion` on the form as soon as the command shows it, then triggers `menu`.
void ConFormulario(QAction* menu, std::function<void(gui::Importar&)> accion, bool* visto) {
  *visto = false;
  QTimer::singleShot(0, [accion, visto] {
    auto* form = qobject_cast<gui::Importar*>(QApplication::activeModalWidget());
    if (!form) return;
    *visto = true;
    accion(*form);
  });
  menu->trigger();
}

void Clic(gui::Importar& f, int columna, Qt::MouseButton boton = Qt::LeftButton) {
  gui::TablaImportar* t = f.Tabla();
  QTest::mouseClick(t, boton, {}, QPoint(t->Izquierda(columna) + 3, 3));
}

// The text of shown column c in data line `linea` of the form.
std::string Muestra(gui::Importar& f, int c, int linea = 1) {
  return f.Tabla()->Filas().at(static_cast<std::size_t>(linea)).at(static_cast<std::size_t>(c - 1));
}

}  // namespace

class PruebaImportarTexto : public QObject {
  Q_OBJECT

 private slots:
  void RedPorElFormulario_data() {
    QTest::addColumn<bool>("pluvial");
    QTest::newRow("tormen") << true;
    QTest::newRow("cloacal") << false;
  }
  void RedPorElFormulario() {
    QFETCH(bool, pluvial);
    const Variante v = pluvial ? Variante::Pluvial : Variante::Sanitario;
    prueba::CarpetaPrograma carpeta;
    gui::InteraccionQt ui;
    Guion guion;
    guion.Conectar(ui);
    gui::Documento doc_s(v, ui);
    Sesion& s = doc_s.sesion();
    ConfigurarPrograma(s);
    std::string fatal;
    QVERIFY(IniciarSesion(s, carpeta.Ruta(), fatal));
    NuevoProyecto(s);

    // The survey: a generated network of 50 segments, its tables exported as text. The
    // chambers' X and Y columns come swapped; the segments as a Spanish spreadsheet writes.
    Proyecto origen = s.proyecto;
    OpcionesRed o;
    o.tramos = 50;
    GenerarRed(origen, o);
    std::string camaras = TextoCamaras(origen, '\t');
    {
      std::string r;
      for (const std::string& linea : SepararCampos(camaras, '\n')) {
        if (linea.empty()) continue;
        auto c = SepararCampos(linea, '\t');
        std::swap(c[4], c[5]);
        for (std::size_t i = 0; i < c.size(); ++i) r += (i ? "\t" : "") + c[i];
        r += "\n";
      }
      camaras = r;
    }
    prueba::Escribir(carpeta / "camaras.txt", camaras);
    prueba::Escribir(carpeta / "tramos.csv", TextoTramos(origen, ';', true));

    // The open project: general data for the design, and a small network of its own.
    Proyecto& p = s.proyecto;
    p.Generales = origen.Generales;
    p.CurvaLluvia = origen.CurvaLluvia;
    for (int i = 0; i < 3; ++i) {
      NuevaCamara c = PropuestaCamara(p, 10.0 * i, 0);
      c.Etiqueta = "P" + c.Etiqueta;  // labels the survey does not have
      AgregarCamara(p, c);
    }
    AgregarTramo(p, PropuestaTramo(p, 1, 2));
    AgregarTramo(p, PropuestaTramo(p, 2, 3));
    p.ProyectoModificado = false;
    auto bytes = [&] { return pluvial ? EscribirVersion35(p) : EscribirVersion35c(p); };
    const std::string antes = bytes();

    gui::VentanaPrincipal ventana(doc_s, ui);
    ventana.show();
    bool visto = false;

    // Chambers: X and Y put back by two clicks; the two old segments lose their chambers.
    guion.archivos = {carpeta / "camaras.txt"};
    guion.respuestas = {Respuesta::Si};
    // X of the second chamber as the file holds it.
    const std::string x5 =
        " " + SepararCampos(SepararCampos(TextoCamaras(origen, '\t'), '\n').at(1), '\t').at(4);
    ConFormulario(ventana.findChild<QAction*>("mnuImportarCamaras"), [&](gui::Importar& f) {
      QCOMPARE(f.windowTitle(), QString("Configuración de campos a importar"));
      QVERIFY(f.findChild<QRadioButton*>("Option2")->isChecked());  // the tab
      QCOMPARE(Muestra(f, 6, 2), x5);
      Clic(f, 5);
      QCOMPARE(f.ColumnaPicada(), 5);
      Clic(f, 6);
      QCOMPARE(f.ColumnaPicada(), 0);
      QCOMPARE(Muestra(f, 5, 2), x5);
      if (const char* dir = std::getenv("CAUZAL_CAPTURAS"))
        f.grab().save(QString(dir) + (pluvial ? "/importar.png" : "/importar_sanitario.png"));
      f.findChild<QPushButton*>("cmdAceptar")->click();
    }, &visto);
    QVERIFY(visto);
    QCOMPARE(p.NumCamaras(), origen.NumCamaras());
    QCOMPARE(p.TablaCamaras(7, camara::k05X), origen.TablaCamaras(7, camara::k05X));
    QVERIFY(guion.Mostro("2 tramos cambiarán de cámara"));
    QVERIFY(guion.Mostro("2 quedarán sin cámara"));
    QVERIFY(guion.Mostro("Se importaron exitosamente " + std::to_string(origen.NumCamaras()) + " Cámaras"));
    QVERIFY(p.ProyectoModificado);

    // Segments: the separator and the decimal comma chosen in the form; the time of
    // concentration (storm) or the density (sanitary) ignored by a right click.
    guion.archivos = {carpeta / "tramos.csv"};
    guion.respuestas = {Respuesta::No};  // the unsaved changes are not saved first
    const int ignorada = pluvial ? tramo::k05Tc : tramo_sanitario::k05Densidad;
    ConFormulario(ventana.findChild<QAction*>("mnuImportarTramos"), [&](gui::Importar& f) {
      QCOMPARE(f.Tabla()->Filas().at(0).size(), std::size_t(pluvial ? 13 : 16));
      f.findChild<QRadioButton*>("Option3")->click();
      f.findChild<QCheckBox*>("chkComaDecimal")->setChecked(true);
      QCOMPARE(Muestra(f, 1), " " + origen.Nombre(static_cast<int>(origen.TablaTramos(1, 1))));
      Clic(f, ignorada, Qt::RightButton);
      QVERIFY(!f.Asignacion().activa[static_cast<std::size_t>(ignorada - 1)]);
      f.findChild<QPushButton*>("cmdAceptar")->click();
    }, &visto);
    QVERIFY(visto);
    QCOMPARE(p.NumTramos(), 50);
    QCOMPARE(p.TablaTramos(50, 6), origen.TablaTramos(50, 6));
    QCOMPARE(p.TablaTramos(3, ignorada), 0.0f);
    if (!pluvial) {
      for (int k = 1; k <= 50; ++k) p.TablaTramos(k, ignorada) = origen.TablaTramos(k, ignorada);
    }
    QVERIFY(guion.Mostro("Se importaron exitosamente 50 Tramos"));

    ElegirModo(s, kBateasYDiametros);
    guion.respuestas = {Respuesta::Si, Respuesta::Si};
    Calcular(s, false);
    QCOMPARE(p.Calculo.EstadoCalculo, 0);
    QVERIFY(p.Calculo.RedCalculada);

    // Two steps back: the project as it was before the imports.
    QAction* deshacer = ventana.findChild<QAction*>("mnuDeshacer");
    deshacer->trigger();
    QCOMPARE(p.NumTramos(), 2);
    deshacer->trigger();
    QCOMPARE(bytes(), antes);
  }
};

QTEST_MAIN(PruebaImportarTexto)
#include "test_importar_texto.moc"
