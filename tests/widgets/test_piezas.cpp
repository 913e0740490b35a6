// The shared window pieces: picture strips, the trash and the system's family, the help
// pages and the help window.
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "model/archivos.h"
#include "widgets/ayuda.h"
#include "widgets/entorno.h"
#include "widgets/plataforma.h"
#include "widgets/tira_imagenes.h"

using namespace cauzal;

class PruebaPiezas : public QObject {
  Q_OBJECT

 private slots:
  void CeldasDeLaTira() {
    // 8 columns by 2 rows, each cell filled with its own grey level.
    QPixmap imagen(8 * 10, 2 * 6);
    {
      QPainter p(&imagen);
      for (int i = 0; i < 16; ++i) p.fillRect((i % 8) * 10, (i / 8) * 6, 10, 6, QColor(i * 10, i * 10, i * 10));
    }
    gui::TiraImagenes tira;
    tira.SetPicture(imagen);
    QVERIFY(tira.CopyCell(1).isNull());  // no cells while Rows and Cols are 0
    tira.SetCellWidth(7);
    QCOMPARE(tira.CellWidth(), 7.0);
    tira.Rows = 2;
    tira.Cols = 8;
    QCOMPARE(tira.CellWidth(), 10.0);
    QCOMPARE(tira.CellHeight(), 6.0);
    QPixmap novena = tira.CopyCell(9);
    QCOMPARE(novena.size(), QSize(10, 6));
    QCOMPARE(novena.toImage().pixelColor(5, 3), QColor(80, 80, 80));  // first cell of row 2
    QCOMPARE(tira.CopyCell(8).toImage().pixelColor(5, 3), QColor(70, 70, 70));

    // The drawn strips of the windows, and a missing strip file.
    QCOMPARE(gui::TiraDibujada("tools3f.bmp").size(), QSize(8 * 33, 33));
    QCOMPARE(gui::TiraDibujada("TOOLS4O.BMP").size(), QSize(3 * 33, 33));
    QVERIFY(gui::TiraDibujada("tools9f.bmp").isNull());
    gui::InteraccionQt ui;
    prueba::Guion guion;
    guion.Conectar(ui);
    QVERIFY(!tira.SetPicture("/no/existe/tools3f.bmp", ui));
    QCOMPARE(guion.mostrados.size(), std::size_t(1));
    QVERIFY(guion.mostrados[0].texto.starts_with("/no/existe/tools3f.bmp"));
    QVERIFY(guion.Mostro("No se encontró el archivo "));
    QCOMPARE(tira.Picture().size(), imagen.size());  // the previous picture stays
  }

  void Papelera() {
    prueba::CarpetaTemporal carpeta;
    // The desktop trash of this test lives in its own folder. The folder must exist: for one
    // that does not, the trash lands in the working folder (a source tree, when the test is
    // run from there).
    std::filesystem::create_directory(carpeta / "datos");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(carpeta / "datos"));
    std::string archivo = carpeta / "importado.txt";
    std::ofstream(archivo) << "x";
    gui::InteraccionQt ui;
    prueba::Guion guion;
    guion.Conectar(ui);
    gui::Reciclar(archivo, ui);
    QVERIFY(!ExisteArchivo(archivo));
    QVERIFY(ExisteArchivo(carpeta / "datos/Trash/files/importado.txt"));
    gui::Reciclar(carpeta / "no-existe.txt", ui);
    QVERIFY(guion.mostrados.empty());
  }

  void FamiliasDelSistema() {
    QCOMPARE(gui::FamiliaPlataforma(5), QString("2000/XP/Server 2003/Server 2003 R2"));
    QCOMPARE(gui::FamiliaPlataforma(10), QString("10/Server 2016"));
    QCOMPARE(gui::FamiliaPlataforma(7), QString("?"));
    QVERIFY(gui::FamiliaDelSistema() != "?");  // the gate opens where the programs run
    QCOMPARE(gui::NumeroVersionPlataforma(6, 2), QString("6.02"));
  }

  void PaginasDeAyuda() {
    // Every context opens a page that exists, with its anchor, and every link of the
    // guide leads to a page of the guide.
    QDir ayuda(QString(CAUZAL_FUENTES) + "/help");
    for (int contexto : {0, 1, 2, 5, 6, 7, 10, 15, 17, 21, 27, 30, 31, 32, 99}) {
      QString pagina = gui::PaginaDeContexto(contexto);
      QString archivo = pagina.section('#', 0, 0);
      QVERIFY2(ayuda.exists(archivo), qPrintable(pagina));
      QString ancla = pagina.section('#', 1);
      if (!ancla.isEmpty()) {
        QFile f(ayuda.filePath(archivo));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY2(QString::fromUtf8(f.readAll()).contains("name=\"" + ancla + "\""), qPrintable(pagina));
      }
    }
    QRegularExpression enlace(R"(href="([^"#:]+)(#[^"]*)?")");
    for (const QString& nombre : ayuda.entryList({"*.html"})) {
      QFile f(ayuda.filePath(nombre));
      QVERIFY(f.open(QIODevice::ReadOnly));
      QString texto = QString::fromUtf8(f.readAll());
      QVERIFY2(texto.contains("<title>"), qPrintable(nombre));
      for (auto it = enlace.globalMatch(texto); it.hasNext();) {
        QString destino = it.next().captured(1);
        QVERIFY2(ayuda.exists(destino), qPrintable(nombre + " -> " + destino));
      }
    }
  }

  void VentanaDeAyuda() {
    gui::Ayuda ventana(QString(CAUZAL_FUENTES) + "/help");
    QVERIFY(ventana.Mostrar(27));
    QVERIFY(ventana.Navegador()->source().toLocalFile().endsWith("teclado.html"));
    QVERIFY(ventana.Navegador()->toPlainText().contains("Ctrl+F10"));
    // Esc closes the guide.
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    QTest::keyClick(ventana.Navegador(), Qt::Key_Escape);
    QVERIFY(!ventana.isVisible());

    // Without the guide beside the program, a message says where it was looked for.
    prueba::CarpetaTemporal vacia;
    gui::InteraccionQt ui;
    prueba::Guion guion;
    guion.Conectar(ui);
    QWidget principal;
    gui::MostrarAyuda(&principal, vacia.Ruta(), 0, ui);
    QVERIFY(guion.Mostro(vacia.Ruta() + "ayuda"));
  }

  void F1AbreLaPaginaDeLaVentana() {
    prueba::CarpetaPrograma carpeta(true);
    gui::InteraccionQt ui;
    QDialog dialogo;
    auto* caja = new QLineEdit(&dialogo);
    gui::AyudaConF1(&dialogo, carpeta.Ruta(), gui::kContextoDimensionesPlano, ui);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    caja->setFocus();
    QTest::keyClick(caja, Qt::Key_F1);
    auto* ayuda = dialogo.findChild<gui::Ayuda*>("Ayuda");
    QVERIFY(ayuda && ayuda->isVisible());
    QUrl pagina = ayuda->Navegador()->source();
    QVERIFY(pagina.toLocalFile().endsWith("menu_edicion.html"));
    QCOMPARE(pagina.fragment(), QString("plano"));
  }
};

QTEST_MAIN(PruebaPiezas)
#include "test_piezas.moc"
