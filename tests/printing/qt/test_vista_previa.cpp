// The preview: its three layouts, moving through pages, and pages excluded by a click
// staying out of what is printed.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QStandardItemModel>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "comun/interaccion_guion.h"
#include "printing/qt/confirmar_impresion.h"
#include "printing/qt/documento_impresion.h"
#include "printing/qt/imprimir_tabla.h"
#include "printing/qt/vista_previa.h"

using namespace cauzal;
using namespace cauzal::gui;

namespace {

// 150 data rows, 14 columns of long texts: two pages across, several bands.
TablaTexto TablaLarga() {
  TablaTexto t;
  t.filasFijas = 2;
  t.columnasFijas = 1;
  std::vector<std::string> h1, h2;
  for (int c = 0; c < 14; ++c) {
    h1.push_back(" Columna " + std::to_string(c + 1) + " ");
    h2.push_back(" (m) ");
  }
  t.celdas = {h1, h2};
  for (int f = 0; f < 150; ++f) {
    std::vector<std::string> fila;
    for (int c = 0; c < 14; ++c) fila.push_back(std::to_string(1000 + f * 7 + c) + ".25");
    t.celdas.push_back(fila);
  }
  t.alineaciones.assign(14, Alineacion::Derecha);
  t.lineasTitulo = {"Tabla de Prueba", "Proyecto"};
  t.altoTitulo = 1.2;
  return t;
}

TrabajoImpresion Trabajo(const TablaTexto& t, int modo) {
  TrabajoImpresion j;
  j.rango = {0, t.Filas() - 1, 0, t.Columnas() - 1};
  j.Titulos = t.lineasTitulo;
  j.altoTitulo = t.altoTitulo;
  j.modo = modo;
  j.pie = "Cauzal 3.6, www.cauzal.example";
  return j;
}

int PaginasDelPdf(const QString& ruta) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  QString texto = QString::fromLatin1(f.readAll());
  return static_cast<int>(texto.count(QRegularExpression("/Type\\s*/Page(?![a-zA-Z])")));
}

}  // namespace

class PruebaVistaPrevia : public QObject {
  Q_OBJECT

 private slots:
  void TresModalidades() {
    TablaTexto t = TablaLarga();
    for (int modo : {0, 1, 2}) {
      DocumentoImpresion doc(t, Trabajo(t, modo));
      QVERIFY(!doc.Paginar(DocumentoImpresion::PapelPorOmision()));
      const int n = doc.Paginas().Cuantas();
      QCOMPARE(doc.Paginas().paginasPorBanda, 2);
      QVERIFY(n >= 6);
      prueba::InteraccionGuion ui;
      VistaPrevia v(doc, ui, {});
      v.resize(1000, 800);
      v.show();
      QVERIFY(QTest::qWaitForWindowExposed(&v));
      if (modo == 0) {
        QCOMPARE(v.windowTitle(), QString("Presentación Preliminar [%1 páginas]").arg(n));
        QCOMPARE(static_cast<int>(v.PaginasVisibles().size()), n);
        QVERIFY(!v.Barra()->isVisible());
        // Pages laid out band by band: page 2 right of page 1, page 3 under page 1.
        auto cajas = v.PaginasVisibles();
        QCOMPARE(cajas[1].second.top(), cajas[0].second.top());
        QVERIFY(cajas[1].second.left() > cajas[0].second.right());
        QCOMPARE(cajas[2].second.left(), cajas[0].second.left());
        QVERIFY(cajas[2].second.top() > cajas[0].second.bottom());
      } else if (modo == 1) {
        QCOMPARE(v.windowTitle(), QString("Presentación Preliminar [1/%1]").arg(n));
        QCOMPARE(static_cast<int>(v.PaginasVisibles().size()), 1);
        QVERIFY(v.Barra()->isVisible());
        QCOMPARE(v.Barra()->maximum(), n);
        QTest::keyClick(&v, Qt::Key_PageDown);
        QCOMPARE(v.windowTitle(), QString("Presentación Preliminar [2/%1]").arg(n));
        QTest::keyClick(&v, Qt::Key_End);
        QCOMPARE(v.PaginaActual(), n);
        QCOMPARE(v.PaginasVisibles()[0].first, n - 1);
        QTest::keyClick(&v, Qt::Key_PageDown);  // past the end: stays
        QCOMPARE(v.PaginaActual(), n);
      } else {
        QCOMPARE(v.windowTitle(), QString("Presentación Preliminar [1-2/%1]").arg(n));
        QCOMPARE(static_cast<int>(v.PaginasVisibles().size()), 2);
        QCOMPARE(v.Barra()->maximum(), n - 1);
        QCOMPARE(v.Barra()->pageStep(), 2);
        QTest::keyClick(&v, Qt::Key_End);
        QCOMPARE(v.windowTitle(),
                 QString("Presentación Preliminar [%1-%2/%2]").arg(n - 1).arg(n));
        QTest::keyClick(&v, Qt::Key_PageUp);
        QCOMPARE(v.PaginaActual(), n - 3);
        v.Barra()->setValue(1);
        QCOMPARE(v.PaginaActual(), 1);
      }
    }
  }

  void BandasDeUnaPaginaSeVenPaginaPorPagina() {
    TablaTexto t = TablaLarga();
    for (auto& fila : t.celdas) fila.resize(3);
    t.alineaciones.resize(3);
    DocumentoImpresion doc(t, Trabajo(t, 2));
    QVERIFY(!doc.Paginar(DocumentoImpresion::PapelPorOmision()));
    QCOMPARE(doc.Paginas().paginasPorBanda, 1);
    prueba::InteraccionGuion ui;
    VistaPrevia v(doc, ui, {});
    QCOMPARE(v.Modo(), 1);
  }

  void PaginaExcluidaNoSeImprime() {
    TablaTexto t = TablaLarga();
    DocumentoImpresion doc(t, Trabajo(t, 0));
    QVERIFY(!doc.Paginar(DocumentoImpresion::PapelPorOmision()));
    const int n = doc.Paginas().Cuantas();
    QTemporaryDir dir;
    const QString ruta = dir.filePath("tabla.pdf");
    prueba::InteraccionGuion ui;
    ui.respuestas = {Respuesta::Si};
    std::string error;
    VistaPrevia v(doc, ui, [&] { QVERIFY(doc.EscribirPdf(ruta.toStdString(), error)); });
    v.resize(1000, 800);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));

    // A click on page 2 excludes it, a second one takes it back, a third excludes it again.
    QPoint centro = v.PaginasVisibles()[1].second.center();
    for (int i = 0; i < 3; ++i) QTest::mouseClick(v.Lienzo(), Qt::LeftButton, {}, centro);
    QVERIFY(doc.Paginas().paginas[1].excluida);
    QVERIFY(!doc.Paginas().paginas[0].excluida);
    // The mark: a yellow disc at the page's centre, crossed by black diagonals.
    QImage imagen = v.Lienzo()->grab().toImage();
    const int radio = v.PaginasVisibles()[1].second.width() / 20;
    QCOMPARE(imagen.pixelColor(centro + QPoint(0, radio * 6 / 10)), QColor(255, 255, 0));
    QCOMPARE(imagen.pixelColor(centro), QColor(Qt::black));
    QVERIFY(imagen.pixelColor(v.PaginasVisibles()[0].second.center()) != QColor(255, 255, 0));

    // "Im&primir" of the preview, confirmed: every page but the excluded one.
    QAction* imprimir = nullptr;
    for (QAction* a : v.findChildren<QAction*>())
      if (a->text() == "Im&primir") imprimir = a;
    QVERIFY(imprimir);
    imprimir->trigger();
    QCOMPARE(ui.mostrados.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(ui.mostrados[0].texto), QString("En realidad desea imprimir la tabla?"));
    QCOMPARE(PaginasDelPdf(ruta), n - 1);

    // "I&ncluir Todas" brings it back.
    v.IncluirTodas(true);
    QVERIFY(doc.EscribirPdf(ruta.toStdString(), error));
    QCOMPARE(PaginasDelPdf(ruta), n);
  }

  void TablaDeUnModelo() {
    // A grid on a model (the editors): header texts split into header rows, display texts,
    // alignments from the first row.
    QStandardItemModel m(2, 3);
    m.setHorizontalHeaderLabels({" N\u00b0 \n ", " Cota \n (m) ", " Nombre"});
    for (int f = 0; f < 2; ++f)
      for (int c = 0; c < 3; ++c) {
        auto* item = new QStandardItem(QString("%1,%2").arg(f).arg(c));
        item->setTextAlignment(c == 1 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft);
        m.setItem(f, c, item);
      }
    TablaTexto t = TablaDesdeModelo(m, 1, {"Tabla de Cámaras [Pluvial]", "T", "S"}, 1.2, "CAMARAS.TXT");
    QCOMPARE(t.filasFijas, 2);
    QCOMPARE(t.columnasFijas, 1);
    QCOMPARE(t.Filas(), 4);
    QCOMPARE(QString::fromStdString(t.celdas[0][0]), QString(" N\u00b0 "));
    QCOMPARE(QString::fromStdString(t.celdas[1][1]), QString(" (m) "));
    QCOMPARE(QString::fromStdString(t.celdas[1][2]), QString());
    QCOMPARE(QString::fromStdString(t.celdas[3][2]), QString("1,2"));
    QVERIFY(t.alineaciones[1] == Alineacion::Derecha);
    QVERIFY(t.alineaciones[0] == Alineacion::Izquierda);
    QCOMPARE(t.lineasTitulo.size(), std::size_t(3));
  }

  void ConfirmacionDeImpresion() {
    QPrinter impresora;
    for (const char* boton : {"cmdAceptar", "cmdCancelar"}) {
      QString titulo;
      bool vistaOculta = false;
      QTimer::singleShot(0, [&] {
        QWidget* d = QApplication::activeModalWidget();
        if (!d) return;
        titulo = d->windowTitle();
        vistaOculta = d->findChild<QPushButton*>("cmdPreview")->isHidden();
        d->findChild<QPushButton*>(boton)->click();
      });
      bool aceptado = ConfirmarImpresion(nullptr, "Desea imprimir el Plano?", "Imprimir Plano", impresora);
      QCOMPARE(aceptado, QString(boton) == "cmdAceptar");
      QCOMPARE(titulo, QString("Imprimir Plano"));
      QVERIFY(vistaOculta);
    }
  }
};

QTEST_MAIN(PruebaVistaPrevia)
#include "test_vista_previa.moc"
