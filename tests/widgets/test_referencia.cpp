// The reference window: pages, keys, the search and the value handed back.
#include <QScrollBar>
#include <QtTest>
#include <fstream>

#include "widgets/entorno.h"
#include "widgets/referencia.h"

using namespace cauzal;
using gui::PaginaReferencia;

namespace {

// n records of "descripción k" (20 characters) and the value k (5 characters), CR LF.
std::string Registros(int n) {
  std::string bytes;
  for (int k = 1; k <= n; ++k) {
    std::string d = "Registro " + std::to_string(k);
    d.resize(20, ' ');
    std::string v = std::to_string(k * 10);
    v.resize(5, ' ');
    bytes += d + v + "\r\n";
  }
  return bytes;
}

TablaReferencia Descripcion(const std::string& archivo) {
  return {archivo, 27, "Prueba", {{21, 5, " Valor ", 60, true}, {1, 20, " Descripción ", 150, false}}};
}

PaginaReferencia Pagina(int registros, int primero = 1, int actual = 1) {
  PaginaReferencia p;
  p.registros = registros;
  p.primero = primero;
  p.actual = actual;
  p.Normalizar();
  return p;
}

}  // namespace

class PruebaReferencia : public QObject {
  Q_OBJECT

 private slots:
  void Paginas() {
    PaginaReferencia diez = Pagina(10);
    QCOMPARE(diez.visibles, 10);

    // A page beyond the file is pulled back to a full last page; the row stays inside it.
    PaginaReferencia p = Pagina(30, 25, 14);
    QCOMPARE(p.primero, 17);
    QCOMPARE(p.Registro(), 30);

    p.MostrarRegistro(29);
    QCOMPARE(p.primero, 17);
    QCOMPARE(p.actual, 13);
    p.MostrarRegistro(5);
    QCOMPARE(p.primero, 1);
    QCOMPARE(p.actual, 5);

    p.actual = 14;
    p.Abajo();
    QCOMPARE(p.actual, 1);
    p.Arriba();
    QCOMPARE(p.actual, 14);
    p.PaginaSiguiente();
    p.PaginaSiguiente();
    QCOMPARE(p.primero, 17);  // never beyond a full last page
    p.PaginaAnterior();
    QCOMPARE(p.primero, 3);
    p.PaginaAnterior();
    QCOMPARE(p.primero, 1);
    p.UltimoRegistro();
    QCOMPARE(p.Registro(), 30);
    p.PrimerRegistro();
    QCOMPARE(p.Registro(), 1);
  }

  void Busqueda_data() {
    QTest::addColumn<int>("actual");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("parecido");
    QTest::addColumn<bool>("atras");
    QTest::addColumn<int>("hallado");
    QTest::newRow("hacia adelante") << 1 << "pvc" << false << false << 3;
    QTest::newRow("da la vuelta") << 4 << "arcilla" << false << false << 1;
    QTest::newRow("hacia atrás desde el primero sigue en el último") << 1 << "pvc" << false << true << 4;
    QTest::newRow("campos unidos por un blanco") << 1 << "0.6 concreto" << false << false << 2;
    QTest::newRow("sin coincidencia") << 1 << "acero" << false << false << 0;
    QTest::newRow("el más parecido") << 1 << "ccrto" << true << false << 2;
    QTest::newRow("empate: gana el primero del recorrido") << 2 << "pvc" << true << false << 3;
  }
  void Busqueda() {
    QFETCH(int, actual);
    QFETCH(QString, texto);
    QFETCH(bool, parecido);
    QFETCH(bool, atras);
    QFETCH(int, hallado);
    std::vector<std::vector<std::string>> registros{
        {"0.5", "Tubería de arcilla"},
        {"0.6", "Concreto reforzado"},
        {"0.7", "Tubería de PVC"},
        {"0.8", "PVC corrugado"},
    };
    auto r = gui::BuscarReferencia(registros, actual, texto.toStdString(), parecido, atras);
    QCOMPARE(r.value_or(0), hallado);
  }

  void ElegirDevuelveElPrimerCampo() {
    prueba::CarpetaTemporal carpeta;
    std::ofstream(carpeta / "TABLA.DAT", std::ios::binary) << Registros(30);
    gui::InteraccionQt ui;
    Sesion s(Variante::Pluvial, ui);
    s.carpetas = CarpetasDelPrograma(carpeta.Ruta());

    gui::DescripcionReferencia d;
    d.tabla = Descripcion("TABLA.DAT");
    gui::Ventana v(s, ui, d);
    QVERIFY(v.Abierta());
    auto* barra = v.findChild<QScrollBar*>("VScroll1");
    QVERIFY(barra);
    QCOMPARE(barra->maximum(), 30 - 14 + 1);

    // A typed character opens the search with it; the page moves to the record found.
    std::string propuesto;
    v.pedirBusqueda = [&](gui::OpcionesBusqueda& o) {
      propuesto = o.texto;
      o.texto = "Registro 29";
      return true;
    };
    QWidget* lista = v.findChild<QWidget*>("picLista");
    QTest::keyClick(lista, Qt::Key_R);
    QCOMPARE(propuesto, std::string("r"));
    QCOMPARE(v.Pagina().primero, 17);
    QCOMPARE(barra->value(), 17);
    QTest::keyClick(lista, Qt::Key_Return);
    QCOMPARE(v.Valor().value_or("?"), std::string("290"));
    QVERIFY(v.result() == QDialog::Accepted);
  }

  void ControlTabYEscape() {
    prueba::CarpetaTemporal carpeta;
    std::ofstream(carpeta / "TABLA.DAT", std::ios::binary) << Registros(10);
    gui::InteraccionQt ui;
    Sesion s(Variante::Pluvial, ui);
    s.carpetas = CarpetasDelPrograma(carpeta.Ruta());
    gui::DescripcionReferencia d;
    d.tabla = Descripcion("TABLA.DAT");
    {
      gui::Ventana v(s, ui, d);
      QVERIFY(!v.findChild<QScrollBar*>("VScroll1"));  // 10 records, no scroll bar
      QTest::keyClick(v.findChild<QWidget*>("picLista"), Qt::Key_Tab, Qt::ControlModifier);
      QCOMPARE(v.Valor().value_or("?"), std::string("CONTROLTAB"));
    }
    {
      gui::Ventana v(s, ui, d);
      QTest::keyClick(v.findChild<QWidget*>("picLista"), Qt::Key_Escape);
      QVERIFY(!v.Valor());
    }
  }

  void ArchivoAusente() {
    prueba::CarpetaTemporal carpeta;
    gui::InteraccionQt ui;
    prueba::Guion guion;
    guion.Conectar(ui);
    Sesion s(Variante::Pluvial, ui);
    s.carpetas = CarpetasDelPrograma(carpeta.Ruta());
    gui::DescripcionReferencia d;
    d.tabla = Descripcion("NOHAY.DAT");
    QVERIFY(!gui::AbrirReferencia(s, ui, d));
    QVERIFY(guion.Mostro("NOHAY.DAT"));
  }

  void TablasDelPrograma() {
    // Every lookup of the general data opens on its shipped file and hands back a value.
    prueba::CarpetaPrograma carpeta;
    gui::InteraccionQt ui;
    Sesion s(Variante::Pluvial, ui);
    s.carpetas = CarpetasDelPrograma(carpeta.Ruta());
    for (const TablaReferencia& t : TablasReferenciaPluvial(false)) {
      gui::DescripcionReferencia d;
      d.tabla = t;
      gui::Ventana v(s, ui, d);
      QVERIFY2(v.Abierta(), t.Archivo.c_str());
      QVERIFY2(v.Pagina().registros > 0, t.Archivo.c_str());
      v.Elegir();
      QVERIFY2(v.Valor() && !v.Valor()->empty(), t.Archivo.c_str());
    }
  }
};

QTEST_MAIN(PruebaReferencia)
#include "test_referencia.moc"
