// "Imprimir Tabla": the paper it starts on, its options for wide tables, and the export's
// file proposed from the project and the table, announced once written.
#include <QCheckBox>
#include <QLocale>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include "comun/interaccion_guion.h"
#include "printing/qt/dialogo_imprimir.h"
#include "printing/qt/papel_usuario.h"
#include "widgets/interaccion_qt.h"

using namespace cauzal;
using namespace cauzal::gui;

namespace {

// Two header rows, the fixed "De" and "A", and `columnas` columns in all.
TablaTexto TablaDe(int columnas) {
  TablaTexto t;
  t.titulo = "Tabla de Resultados [Batea]";
  t.filasFijas = 2;
  t.columnasFijas = 2;
  std::vector<std::string> h1{"De", "A"}, h2{"", ""};
  for (int c = 2; c < columnas; ++c) {
    h1.push_back("Columna ancha " + std::to_string(c));
    h2.push_back("(m)");
  }
  t.celdas = {h1, h2};
  for (int f = 0; f < 30; ++f) {
    std::vector<std::string> fila{std::to_string(f + 1), std::to_string(f + 2)};
    for (int c = 2; c < columnas; ++c) fila.push_back("1234.56");
    t.celdas.push_back(fila);
  }
  t.alineaciones.assign(std::size_t(columnas), Alineacion::Derecha);
  t.lineasTitulo = {"Tabla de Resultados [Pluvial]"};
  return t;
}

}  // namespace

class PruebaDialogoImprimir : public QObject {
  Q_OBJECT

  QTemporaryDir carpeta_;

 private slots:
  void initTestCase() {
    // The settings (and the remembered paper) of these runs stay in a folder of their own.
    QVERIFY(carpeta_.isValid());
  }

  void PapelDelLugar_data() {
    QTest::addColumn<QString>("lugar");
    QTest::addColumn<int>("papel");
    QTest::newRow("España") << "es_ES" << int(QPageSize::A4);
    QTest::newRow("Argentina") << "es_AR" << int(QPageSize::A4);
    QTest::newRow("México") << "es_MX" << int(QPageSize::Letter);
    QTest::newRow("Colombia") << "es_CO" << int(QPageSize::Letter);
    QTest::newRow("Estados Unidos") << "en_US" << int(QPageSize::Letter);
  }
  void PapelDelLugar() {
    QFETCH(QString, lugar);
    QFETCH(int, papel);
    QCOMPARE(int(gui::PapelDelLugar(QLocale(lugar))), papel);
  }

  void HojaApaisadaParaTablasAnchasYPapelRecordado() {
    QLocale::setDefault(QLocale("es_ES"));
    prueba::InteraccionGuion ui;
    Sesion s(Variante::Pluvial, ui);
    s.carpetas.usuario = carpeta_.path().toStdString() + "/papel/";
    {
      DialogoImprimirTabla angosta(s, TablaDe(4), {});
      if (angosta.HayImpresora()) QSKIP("hay impresoras: su papel manda");
      QCOMPARE(angosta.Impresora().pageLayout().pageSize().id(), QPageSize::A4);
      QCOMPARE(angosta.Impresora().pageLayout().orientation(), QPageLayout::Portrait);
      QVERIFY(angosta.findChild<QCheckBox*>("chkColumnasFijas")->isChecked());
      QVERIFY(!angosta.findChild<QCheckBox*>("chkAjustarAncho")->isChecked());
    }
    DialogoImprimirTabla ancha(s, TablaDe(19), {});
    QCOMPARE(ancha.Impresora().pageLayout().orientation(), QPageLayout::Landscape);

    // A paper once chosen is where the next print starts, in this run and the next.
    QVERIFY(RecordarPapel(s, QPageSize(QPageSize::Legal)));
    DialogoImprimirTabla otra(s, TablaDe(4), {});
    QCOMPARE(otra.Impresora().pageLayout().pageSize().id(), QPageSize::Legal);
    QLocale::setDefault(QLocale::c());
  }

  void AjustarAlAnchoUnaPaginaAlLado() {
    prueba::InteraccionGuion ui;
    Sesion s(Variante::Pluvial, ui);
    s.carpetas.usuario = carpeta_.path().toStdString() + "/ajuste/";
    DialogoImprimirTabla d(s, TablaDe(40), {});
    QVERIFY(d.Tomar());
    QVERIFY(d.Documento().Paginas().paginasPorBanda > 1);
    d.findChild<QCheckBox*>("chkAjustarAncho")->setChecked(true);
    QVERIFY(d.Tomar());
    QCOMPARE(d.Documento().Paginas().paginasPorBanda, 1);
    QVERIFY(d.Documento().Escala() < 1);
    QVERIFY(s.impresion.ajustarAncho);  // the choice stays for the next table
  }

  void ExportarProponeProyectoYTablaYAvisa() {
    prueba::InteraccionGuion ui;
    Sesion s(Variante::Pluvial, ui);
    s.carpetas.usuario = carpeta_.path().toStdString() + "/exportar/";
    s.ExportacionDirecta = 1;
    const std::string carpeta = carpeta_.path().toStdString() + "/";
    s.proyecto.ArchivoProyecto = carpeta + "red_pluvial";
    s.ArchivoExportacion = "/opt/cauzal/RESULTAD";  // the last export, of another table
    const std::string destino = carpeta + "red_pluvial - Tabla de Resultados.xlsx";
    ui.archivos = {destino};
    DialogoImprimirTabla d(s, TablaDe(6), {});
    d.Exportar();
    QCOMPARE(ui.pedidos.size(), std::size_t(1));
    QCOMPARE(ui.pedidos[0].rutaInicial, destino);
    QCOMPARE(ui.escritos, std::vector<std::string>{destino});
    QCOMPARE(prueba::Leer(destino).substr(0, 2), std::string("PK"));
  }
};

QTEST_MAIN(PruebaDialogoImprimir)
#include "test_dialogo_imprimir.moc"
