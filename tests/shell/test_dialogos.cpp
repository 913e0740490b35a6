// The small windows of the programs: the tips, the command-line path, the about window and
// the shipped colour schemes.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include "model/archivos.h"
#include "plan/esquemas_color.h"
#include "shell/acerca.h"
#include "shell/pistas.h"
#include "shell/programa.h"
#include "widgets/entorno.h"

using namespace cauzal;

class PruebaDialogos : public QObject {
  Q_OBJECT

 private slots:
  void ArchivoDePistas() {
    auto pistas = gui::LeerPistas("Primera\r\nUna|dos\r\nSegunda\r\nTexto \xe1\r\nHu\xe9rfana\r\n");
    QCOMPARE(pistas.size(), std::size_t(2));
    QCOMPARE(pistas[0].texto, QString("Una\ndos"));
    QCOMPARE(pistas[1].texto, QString("Texto á"));

    QRandomGenerator azar(7);
    QCOMPARE(gui::ElegirPista(1, 0, azar), 0);
    for (int i = 0; i < 50; ++i) QVERIFY(gui::ElegirPista(3, 1, azar) != 1);
  }

  void VentanaDePistas() {
    prueba::CarpetaPrograma carpeta;
    gui::InteraccionQt ui;
    Sesion s(Variante::Pluvial, ui);
    s.carpetas = CarpetasDelPrograma(carpeta.Ruta());

    gui::Pistas una(s, {{"Título", "Texto"}});
    una.findChild<QPushButton*>("cmdSiguiente")->click();
    QCOMPARE(una.findChild<QLabel*>("lblTitulo")->text(), QString("Título"));

    gui::Pistas ninguna(s, {});
    QCOMPARE(ninguna.findChild<QLabel*>("lblTitulo")->text(), QString("No hay archivo de Pistas"));
    QVERIFY(ninguna.findChild<QLabel*>("lblTexto")->text().endsWith("póngase en contacto con su distribuidor."));

    // The check box is the setting, written at once.
    auto* mostrar = ninguna.findChild<QCheckBox*>("chkMostrar");
    QVERIFY(mostrar->isChecked());
    mostrar->click();
    QCOMPARE(s.config.MostrarPistas, 0);
    std::string error;
    auto ini = LeerArchivoCompleto(carpeta / "TORMEN.INI", error);
    QVERIFY(ini && ini->find("Mostrar Pistas = 0") != std::string::npos);

    QVERIFY(!gui::LeerArchivoPistas(s.carpetas).empty());  // the shipped tips
  }

  void RutaDelArgumento_data() {
    QTest::addColumn<QString>("argumento");
    QTest::addColumn<QString>("ruta");
    QTest::newRow("entre comillas") << "\"/p/red.ALP\"" << "/p/red";
    QTest::newRow("sin extensión") << "/p/red" << "/p/red";
    QTest::newRow("punto en la carpeta") << "/p.q/red" << "/p.q/red";
    QTest::newRow("dos puntos") << "/p/red.v2.ALP" << "/p/red.v2";
    QTest::newRow("comillas sin extensión") << "\"/p q/red\"" << "/p q/red";
  }
  void RutaDelArgumento() {
    QFETCH(QString, argumento);
    QFETCH(QString, ruta);
    QCOMPARE(QString::fromStdString(gui::RutaDelArgumento(argumento.toStdString())), ruta);
  }

  void AcercaYPresentacion() {
    gui::Acerca menu(Variante::Pluvial, "/opt/cauzal/", true);
    gui::Acerca presentacion(Variante::Pluvial, "/opt/cauzal/", false);
    QVERIFY(!menu.findChild<QPushButton*>("cmdCerrar")->isHidden());
    QVERIFY(presentacion.findChild<QPushButton*>("cmdCerrar")->isHidden());
    QVERIFY(gui::Acerca::LineaVersion("Linux 6.01", QCoreApplication::applicationFilePath())
                .contains(QRegularExpression(R"(^Linux 6\.01 \[EXE: \d{4}/\d{2}/\d{2}\]$)")));
    QCOMPARE(gui::Acerca::LineaVersion("Win 6.02", "/no/existe"), QString("Win 6.02 [EXE: ]"));
    QSignalSpy cerrada(&presentacion, &gui::Acerca::Cerrada);
    presentacion.show();
    QTest::keyClick(&presentacion, Qt::Key_Escape);
    QCOMPARE(cerrada.count(), 1);
  }

  void EsquemasDeColorEntregados() {
    // The built program folder holds the default set and two more, each with its preview.
    gui::InteraccionQt ui;
    Sesion s(Variante::Pluvial, ui);
    s.carpetas = CarpetasDelPrograma(CAUZAL_BIN);
    s.config.DirectorioSkin = "SKIN02";
    gui::EsquemasColor dialogo(s);
    QListWidget* lista = dialogo.Lista();
    QStringList nombres;
    for (int i = 0; i < lista->count(); ++i) nombres << lista->item(i)->text();
    QCOMPARE(nombres, QStringList({"Skin01", "Skin02", "Skin03"}));
    QCOMPARE(lista->currentItem()->text(), QString("Skin02"));
    auto* vista = dialogo.findChild<QLabel*>("imgSkin");
    QVERIFY(!vista->pixmap().isNull());
    for (const char* esquema : {"SKIN01", "SKIN02", "SKIN03"})
      for (int n = 1; n <= 4; ++n) {
        QImage paleta(QString(CAUZAL_BIN) + "/" + esquema + "/TOOL" + QString::number(n) + ".BMP");
        // Four tool cells under a 13-pixel grip and above a 5-pixel foot.
        QVERIFY(!paleta.isNull() && (paleta.height() - 18) % 4 == 0);
      }
  }
};

QTEST_MAIN(PruebaDialogos)
#include "test_dialogos.moc"
