// The results window: the search, column and window fitting, frozen headers and copying.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <fstream>
#include <sstream>

#include "bench/generador_red.h"
#include "engine/calculo.h"
#include "engine/tablas_resultados.h"
#include "sanitary/programas.h"
#include "shell/resultados.h"
#include "widgets/entorno.h"
#include "widgets/rejilla_fija.h"

using namespace cauzal;
using prueba::CarpetaPrograma;
using prueba::Guion;

namespace {

// A results-like table: two header rows, two fixed columns, `filas` data rows and
// `columnas` columns; cell texts "f,c" and a failing row highlighted.
TablaTexto TablaDePrueba(int filas, int columnas, const std::string& ancho = "") {
  TablaTexto t;
  t.titulo = "Tabla de Resultados [Batea]";
  t.filasFijas = 2;
  t.columnasFijas = 2;
  std::vector<std::string> h1{"De", "A"}, h2{"", ""};
  for (int c = 2; c < columnas; ++c) {
    h1.push_back(c == 4 ? "Cota Batea" : "Col " + std::to_string(c));
    h2.push_back(c == 4 ? "Inicial (m)" : "(m)");
  }
  t.celdas = {h1, h2};
  for (int f = 0; f < filas; ++f) {
    std::vector<std::string> fila;
    for (int c = 0; c < columnas; ++c) fila.push_back(std::to_string(f) + "," + std::to_string(c) + ancho);
    t.celdas.push_back(fila);
  }
  t.alineaciones.assign(std::size_t(columnas), Alineacion::Derecha);
  t.resaltadas.push_back({2, 3, 0x000000, 0xFC382D, true, Alineacion::Derecha});
  return t;
}

struct Ventana {
  CarpetaPrograma carpeta;
  gui::InteraccionQt ui;
  Guion guion;
  Sesion s{Variante::Pluvial, ui};
  std::unique_ptr<gui::Resultados> r;
  std::vector<std::string> lecturas;
  std::deque<std::optional<std::string>> textos;

  explicit Ventana(const TablaTexto& t) : Ventana(std::make_unique<FuenteTablaTexto>(t)) {}
  // With `preparar` filling the session before the table is made from it.
  explicit Ventana(std::unique_ptr<FuenteTabla> t) {
    ConfigurarPrograma(s);
    guion.Conectar(ui);
    ui.lector = [this](const std::string& pregunta) {
      lecturas.push_back(pregunta);
      if (textos.empty()) return std::optional<std::string>();
      auto x = textos.front();
      textos.pop_front();
      return x;
    };
    if (!t) t = PrepararGrande();
    r = std::make_unique<gui::Resultados>(std::move(t), s, ui);
    r->show();
    r->activateWindow();  // its keys are the window's shortcuts
    if (!QTest::qWaitForWindowActive(r.get())) qWarning("la ventana no se activó");
  }
  // A 2,000-segment network designed in mode 2, as if the run had stopped at segment 1,999,
  // with a length found nowhere else in the last segment; its calculation table as the
  // main window opens it, with decimal commas.
  std::unique_ptr<FuenteTabla> PrepararGrande() {
    std::string fatal;
    if (!IniciarSesion(s, carpeta.Ruta(), fatal)) qFatal("%s", fatal.c_str());
    NuevoProyecto(s);
    OpcionesRed o;
    o.tramos = 2000;
    GenerarRed(s.proyecto, o);
    s.config.ModoCalculo = 2;
    Calcular(s, false);
    if (!s.proyecto.Calculo.RedCalculada) qFatal("la red de prueba no se calculó");
    s.proyecto.Calculo.TramoFalla = 1999;
    s.proyecto.TablaTramos(2000, tramo::k06Longitud) = 4321.09f;
    return FuenteResultados(s, kTablaCalculo, ',');
  }
  std::pair<int, int> Actual() const {
    QModelIndex i = r->Rejilla()->CeldaActual();
    return {i.row(), i.column()};
  }
};

}  // namespace

class PruebaResultados : public QObject {
  Q_OBJECT

 private slots:
  void BuscarCelda_data() {
    QTest::addColumn<int>("fila");
    QTest::addColumn<int>("columna");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("filaHallada");
    QTest::addColumn<int>("columnaHallada");
    QTest::newRow("a la derecha de la actual") << 0 << 0 << "b" << 0 << 1;
    QTest::newRow("fila siguiente") << 0 << 2 << "d" << 1 << 0;
    QTest::newRow("en mayúsculas y minúsculas") << 0 << 0 << "CÁM" << 1 << 2;
    QTest::newRow("vuelve al principio") << 1 << 2 << "a" << 0 << 0;
    QTest::newRow("la propia celda, al final") << 1 << 1 << "e" << 1 << 1;
    QTest::newRow("no está") << 0 << 0 << "zz" << -1 << -1;
  }
  void BuscarCelda() {
    QFETCH(int, fila);
    QFETCH(int, columna);
    QFETCH(QString, texto);
    QFETCH(int, filaHallada);
    QFETCH(int, columnaHallada);
    std::vector<std::vector<std::string>> celdas{{"a", "b", "c"}, {"d", "e", "cámara"}};
    auto r = gui::BuscarCelda(celdas, fila, columna, texto.toStdString());
    QCOMPARE(r ? r->first : -1, filaHallada);
    QCOMPARE(r ? r->second : -1, columnaHallada);
  }

  void BuscarEnLaVentana() {
    Ventana v(TablaDePrueba(5, 8));
    QCOMPARE(v.Actual(), std::make_pair(2, 2));  // the first data cell

    // A header match moves to the first data row of its column.
    v.textos = {std::string("  batea ")};
    QTest::keyClick(v.r->Rejilla()->Cuerpo(), Qt::Key_F3);
    QCOMPARE(v.lecturas, std::vector<std::string>{"Introduzca el Texto a Buscar"});
    QCOMPARE(v.r->TextoBuscado(), std::string("batea"));
    QCOMPARE(v.Actual(), std::make_pair(2, 4));

    // Shift+F3 repeats without asking; a match in a fixed column moves beside it.
    v.r->Rejilla()->IrACelda(3, 5);
    v.r->BusquedaGrid(false);  // asks again: cancelled, nothing moves
    QCOMPARE(v.lecturas.size(), std::size_t(2));
    QCOMPARE(v.Actual(), std::make_pair(3, 5));
    QVERIFY(v.r->TextoBuscado().empty());
    v.textos = {std::string("4,0")};
    v.r->BusquedaGrid(true);  // no earlier text: it asks
    QCOMPARE(v.lecturas.size(), std::size_t(3));
    QCOMPARE(v.Actual(), std::make_pair(6, 2));

    // Nothing found: the message with the text in quotes, the current cell stays.
    v.textos = {std::string("xyz")};
    QTest::keyClick(v.r->Rejilla()->Cuerpo(), Qt::Key_F3);
    QCOMPARE(v.guion.mostrados.size(), std::size_t(1));
    QCOMPARE(v.guion.mostrados[0].texto, std::string("No se encontró el texto \"xyz\""));
    QCOMPARE(v.guion.mostrados[0].icono, Icono::Informacion);
    QCOMPARE(v.Actual(), std::make_pair(6, 2));
  }

  void VentanaAjustadaALaTabla() {
    // A one-segment table is still 300 pixels wide; every row shows without scrolling.
    Ventana chica(TablaDePrueba(1, 3));
    QCOMPARE(chica.r->width(), 300);
    QSize tabla = chica.r->Rejilla()->TamanoTabla();
    QCOMPARE(chica.r->Rejilla()->height(), tabla.height());

    // A table wider than the screen is cut to it and scrolls, the fixed columns staying.
    Ventana ancha(TablaDePrueba(3, 60, " texto largo de la celda"));
    int pantalla = QGuiApplication::primaryScreen()->availableSize().width();
    QVERIFY(ancha.r->Rejilla()->TamanoTabla().width() > pantalla);
    QVERIFY(ancha.r->width() < pantalla);
    QApplication::processEvents();
    QTableView* cuerpo = ancha.r->Rejilla()->Cuerpo();
    QVERIFY(cuerpo->horizontalScrollBar()->maximum() > 0);
    QVERIFY(cuerpo->isColumnHidden(0) && cuerpo->isColumnHidden(1));
    QVERIFY(cuerpo->isRowHidden(0) && cuerpo->isRowHidden(1));
    auto* lateral = ancha.r->Rejilla()->findChild<QTableView*>("lateral");
    auto* encabezado = ancha.r->Rejilla()->findChild<QTableView*>("encabezado");
    QVERIFY(lateral->isVisible() && !lateral->isColumnHidden(0));
    cuerpo->horizontalScrollBar()->setValue(cuerpo->horizontalScrollBar()->maximum());
    QCOMPARE(encabezado->horizontalScrollBar()->value(), cuerpo->horizontalScrollBar()->value());
    QCOMPARE(lateral->horizontalScrollBar()->value(), 0);
  }

  void ColumnasAlTextoMasAncho() {
    TablaTexto t = TablaDePrueba(2, 4);
    t.celdas[3][2] = "un texto bastante más ancho";
    Ventana v(t);
    QFontMetrics medidas(v.r->Rejilla()->font());
    int esperado = medidas.horizontalAdvance(" un texto bastante más ancho ") + 1;
    QCOMPARE(v.r->Rejilla()->Cuerpo()->columnWidth(2), esperado);
    QCOMPARE(v.r->font().family(), QString("Arial"));
    QVERIFY(!v.r->font().bold());
  }

  void CeldasResaltadasYCopia() {
    Ventana v(TablaDePrueba(3, 5));
    auto* modelo = v.r->Rejilla()->Modelo();
    QCOMPARE(modelo->index(2, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(252, 56, 45));
    QVERIFY(modelo->index(2, 3).data(Qt::FontRole).value<QFont>().bold());
    QCOMPARE(modelo->index(0, 3).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::Alignment(Qt::AlignCenter));

    // A block copied as tab-separated lines, cells trimmed, headers included when chosen.
    QTableView* cuerpo = v.r->Rejilla()->Cuerpo();
    QItemSelection bloque(modelo->index(0, 2), modelo->index(3, 3));
    cuerpo->selectionModel()->select(bloque, QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(cuerpo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(),
             QString("Col 2\tCol 3\n(m)\t(m)\n0,2\t0,3\n1,2\t1,3\n"));
  }

  void ImprimirAbreElDialogoYEscapeCierra() {
    Ventana v(TablaDePrueba(2, 4));
    QVERIFY(v.r->findChild<QWidget*>("imgTool1")->isEnabled());
    QVERIFY(v.r->findChild<QWidget*>("imgTool2")->isHidden());
    // Ctrl+P with a single cell selected: the print dialog, the whole table chosen and the
    // selection choice disabled.
    QString visto;
    bool toda = false, seleccion = true;
    QTimer::singleShot(0, [&] {
      QWidget* d = QApplication::activeModalWidget();
      if (!d) return;
      visto = d->objectName();
      toda = d->findChild<QRadioButton*>("optSeleccion0")->isChecked();
      seleccion = d->findChild<QRadioButton*>("optSeleccion1")->isEnabled();
      d->close();
    });
    QTest::keyClick(v.r->Rejilla()->Cuerpo(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(visto, QString("PrintGridDlg"));
    QVERIFY(toda);
    QVERIFY(!seleccion);
    QTest::keyClick(v.r->Rejilla()->Cuerpo(), Qt::Key_Escape);
    QVERIFY(!v.r->isVisible());
  }

  // A 2,000-segment calculation table: the grid writes the cells it shows, yet F3 reaches
  // the last row and Ctrl+C gives, block for block, the text the grid gave when it held
  // every cell as text (tests/datos/copia_calculo_2000.txt was taken from that grid).
  void TablaGrandeComoAntes() {
    Ventana v(nullptr);
    const FuenteTabla& t = v.r->Rejilla()->Fuente();
    QCOMPARE(t.Filas(), 2002);
    QCOMPARE(v.r->windowTitle(), QString("Tabla de Cálculo [Batea]"));

    v.textos = {std::string("4321,09")};
    QTest::keyClick(v.r->Rejilla()->Cuerpo(), Qt::Key_F3);
    QCOMPARE(v.Actual(), std::make_pair(2001, 4));
    QVERIFY(v.guion.mostrados.empty());
    // From there on the search wraps round to the top and comes back to the same cell.
    v.r->BusquedaGrid(true);
    QCOMPARE(v.Actual(), std::make_pair(2001, 4));

    // The failing row: its arrow, its cells highlighted.
    auto* modelo = v.r->Rejilla()->Modelo();
    QCOMPARE(modelo->index(2000, 0).data().toString().left(3), QString("=> "));
    QCOMPARE(modelo->index(2000, 5).data(Qt::BackgroundRole).value<QColor>(), QColor(252, 56, 45));
    QVERIFY(!modelo->index(2001, 5).data(Qt::BackgroundRole).isValid());

    QTableView* cuerpo = v.r->Rejilla()->Cuerpo();
    QString copiado;
    for (auto [f0, c0, f1, c1] : {std::array<int, 4>{0, 0, 5, 10}, std::array<int, 4>{1994, 0, 2001, 35}}) {
      cuerpo->selectionModel()->select(QItemSelection(modelo->index(f0, c0), modelo->index(f1, c1)),
                                       QItemSelectionModel::ClearAndSelect);
      QTest::keyClick(cuerpo, Qt::Key_C, Qt::ControlModifier);
      copiado += QApplication::clipboard()->text();
    }
    std::ifstream archivo(std::string(CAUZAL_FUENTES) + "/tests/datos/copia_calculo_2000.txt",
                          std::ios::binary);
    std::stringstream esperado;
    esperado << archivo.rdbuf();
    QCOMPARE(copiado, QString::fromStdString(esperado.str()));
  }
};

QTEST_MAIN(PruebaResultados)
#include "test_resultados.moc"
