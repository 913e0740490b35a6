// The table editors driven through their keys: a network typed from scratch and designed, the
// chamber sort with undo, copy and paste between editors and from a spreadsheet, the moves,
// the checks and the messages.
#include <QApplication>
#include <QTimer>
#include <QtTest>

#include "edit/historial.h"
#include "editors/editor_tabla.h"
#include "engine/calculo.h"
#include "model/archivo_pluvial.h"
#include "printing/qt/dialogo_imprimir.h"
#include "sanitary/archivo_sanitario.h"
#include "sanitary/programas.h"
#include "widgets/entorno.h"

using namespace cauzal;
using prueba::Guion;

namespace {

// A session started from a copy of the program folder, on a new empty project.
struct Banco : prueba::BancoEditores {
  int primera = 1;

  explicit Banco(Variante v) : BancoEditores(v) { s.proyecto.ArchivoProyecto = carpeta.Ruta() + "red"; }
  std::unique_ptr<gui::EditorTabla> Abrir(TipoEditor tipo) {
    auto e = std::make_unique<gui::EditorTabla>(tipo, doc, ui, primera);
    e->show();
    return e;
  }
};

// Where the keys go: the edit box when one is open, else the grid.
QWidget* Foco(gui::EditorTabla& e) {
  if (QWidget* c = e.Rejilla()->Celda()) return c;
  return e.Rejilla();
}
void Tecla(gui::EditorTabla& e, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QTest::keyClick(Foco(e), k, m);
}
void Teclear(gui::EditorTabla& e, const QString& texto) { QTest::keyClicks(Foco(e), texto); }
QString Texto(gui::EditorTabla& e) {
  auto* c = e.Rejilla()->Celda();
  return c ? c->text() : QString();
}

// 30 chambers on falling ground 50 m apart and 29 segments joining them in a line, typed
// through the keys of the two editors; then the design in mode 2.
void TeclearRed(Banco& b) {
  const bool pluvial = b.s.variante == Variante::Pluvial;
  {
    auto e = b.Abrir(TipoEditor::Camaras);
    for (int i = 1; i <= 30; ++i) {
      Tecla(*e, Qt::Key_Insert, Qt::ControlModifier);  // a new chamber, labelled i
      QCOMPARE(e->Fila(), i);
      QCOMPARE(Texto(*e), QString::number(i));
      Tecla(*e, Qt::Key_Tab);
      Teclear(*e, QString::number(100 - 0.3 * i, 'f', 2));
      Tecla(*e, Qt::Key_Tab);
      Tecla(*e, Qt::Key_Tab);
      Tecla(*e, Qt::Key_Tab);
      Teclear(*e, QString::number(50 * i));
      Tecla(*e, Qt::Key_Tab);
      Teclear(*e, "-25");  // a negative coordinate
      Tecla(*e, Qt::Key_Enter);
    }
    Tecla(*e, Qt::Key_Escape);
    QVERIFY(!e->isVisible());
  }
  QCOMPARE(b.p().NumCamaras(), 30);
  QCOMPARE(b.p().TablaCamaras(30, camara::k02CotaTapa), 91.0f);
  QCOMPARE(b.p().TablaCamaras(7, camara::k06Y), -25.0f);
  QCOMPARE(b.p().TablaCamaras(7, camara::k03ProfundidadMin), b.p().Generales.ProfundidadMinima);
  {
    auto e = b.Abrir(TipoEditor::Tramos);
    // Each new segment goes in at the current row: typed from the last to the first.
    for (int i = 29; i >= 1; --i) {
      Tecla(*e, Qt::Key_Insert, Qt::ControlModifier);
      Tecla(*e, Qt::Key_Home);
      QCOMPARE(e->Fila(), 1);
      QCOMPARE(e->Columna(), 1);
      Teclear(*e, QString::number(i));
      Tecla(*e, Qt::Key_Tab);
      Teclear(*e, QString::number(i + 1));
      Tecla(*e, Qt::Key_Tab);
      Teclear(*e, i == 1 ? "s" : "n");
      Tecla(*e, Qt::Key_Tab);
      Teclear(*e, "0.5");  // area (domestic area in cloacal)
      Tecla(*e, Qt::Key_Tab);
      if (!pluvial) {
        for (int c = 5; c <= 8; ++c) Tecla(*e, Qt::Key_Tab);  // density and the other areas
      }
      Teclear(*e, "50");  // length
      Tecla(*e, Qt::Key_Tab);
      // The diameter, the Manning n and the rest keep what a new segment has.
      const int ultima = pluvial ? 12 : 16;
      while (e->Columna() != ultima) Tecla(*e, Qt::Key_Tab);
      Tecla(*e, Qt::Key_Tab);
      QCOMPARE(e->Columna(), 1);  // wraps to the first column of the row
    }
    Tecla(*e, Qt::Key_Escape);
    QVERIFY(!e->isVisible());
  }
  Proyecto& p = b.p();
  QCOMPARE(p.NumTramos(), 29);
  const int cota = pluvial ? tramo::k09CotaTapaInicial : tramo_sanitario::k12CotaTapaInicial;
  for (int k = 1; k <= 29; ++k) {
    QCOMPARE(p.Nombre(static_cast<int>(p.TablaTramos(k, 1))), std::to_string(k));
    QCOMPARE(p.Nombre(static_cast<int>(p.TablaTramos(k, 2))), std::to_string(k + 1));
    QCOMPARE(p.TablaTramos(k, cota), p.TablaCamaras(k, camara::k02CotaTapa));
  }
  QCOMPARE(p.TablaTramos(1, 3), 1.0f);
  QCOMPARE(p.TablaTramos(2, 3), 0.0f);

  b.s.config.ModoCalculo = 2;
  Calcular(b.s, false);
  QCOMPARE(p.Calculo.EstadoCalculo, 0);
  QVERIFY(p.Calculo.RedCalculada);
  const int diametro = pluvial ? tramo::k07Diametro : tramo_sanitario::k10Diametro;
  const int pendiente = pluvial ? tramo::k19Pendiente : tramo_sanitario::k27Pendiente;
  for (int k = 1; k <= 29; ++k) {
    QVERIFY(p.TablaTramos(k, diametro) >= p.Generales.DiametroMinimo);
    QVERIFY(p.TablaTramos(k, pendiente) > 0);
  }
}

}  // namespace

class PruebaEditores : public QObject {
  Q_OBJECT

 private slots:
  void RedTecleadaPluvial() {
    Banco b(Variante::Pluvial);
    b.p().Generales.FormulaTiempoEntrada = "FAA";
    b.p().CurvaLluvia.fill(180);
    TeclearRed(b);
  }

  void RedTecleadaSanitaria() {
    Banco b(Variante::Sanitario);
    DatosGenerales& g = b.p().Generales;
    g.ConsumoPorHabitante = 150;
    g.DensidadPoblacion = 200;
    g.CoeficienteRetorno = 0.8f;
    g.FormulasMayoracion[kHarmon] = true;
    TeclearRed(b);
    // New segments took the project's density.
    QCOMPARE(b.p().TablaTramos(5, tramo_sanitario::k05Densidad), 200.0f);
  }

  void OrdenarConservaLosTramosYDeshacerRestaura() {
    Banco b(Variante::Pluvial);
    prueba::RedDePrueba(b.p());
    Proyecto& p = b.p();
    p.Nombre(1) = "10", p.Nombre(2) = "2", p.Nombre(3) = "7";
    for (int i = 1; i <= 3; ++i) p.TablaCamaras(i, camara::k01Numero) = std::stof(p.Nombre(i));
    const std::string antes = b.Bytes();
    auto e = b.Abrir(TipoEditor::Camaras);
    b.guion.respuestas = {Respuesta::Si};
    Tecla(*e, Qt::Key_O, Qt::ControlModifier);
    QVERIFY(b.guion.Mostro("En realidad desea Ordenar las Cámaras?"));
    QCOMPARE(p.NombresCamaras, (std::vector<std::string>{"2", "7", "10"}));
    // Segment 1 joined 10 and 2, segment 2 joined 2 and 7: still so.
    QCOMPARE(p.Nombre(static_cast<int>(p.TablaTramos(1, 1))), std::string("10"));
    QCOMPARE(p.Nombre(static_cast<int>(p.TablaTramos(1, 2))), std::string("2"));
    QCOMPARE(p.Nombre(static_cast<int>(p.TablaTramos(2, 2))), std::string("7"));
    QCOMPARE(e->Rejilla()->model()->index(0, 0).data().toString(), QString("2"));
    Tecla(*e, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(p.NombresCamaras, (std::vector<std::string>{"10", "2", "7"}));
    QCOMPARE(b.Bytes(), antes);
    Tecla(*e, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(p.Nombre(1), std::string("2"));
    Tecla(*e, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // nothing left to redo
    QCOMPARE(p.Nombre(1), std::string("2"));
  }

  void CopiarDeUnEditorYPegarEnOtro() {
    Banco a(Variante::Pluvial);
    prueba::RedDePrueba(a.p());
    a.p().TablaTramos(1, tramo::k04Area) = 0.1234567f;
    a.p().TablaTramos(2, tramo::k12RestriccionFinal) = 1.875f;
    CopiarCotasTapa(a.p());
    QString portapapeles;
    {
      auto e = a.Abrir(TipoEditor::Tramos);
      e->escribirPortapapeles = [&](const QString& t) { portapapeles = t; };
      // From (1, 1) the selection grows to row 2 and the last column.
      for (int i = 0; i < 11; ++i) Tecla(*e, Qt::Key_Right, Qt::ShiftModifier);
      Tecla(*e, Qt::Key_Down, Qt::ShiftModifier);
      Tecla(*e, Qt::Key_C, Qt::ControlModifier);
    }
    QCOMPARE(portapapeles.count("\r\n"), 2);
    QCOMPARE(portapapeles.count('\t'), 22);

    // The same chambers, segments without data: the paste gives identical values.
    Banco b(Variante::Pluvial);
    prueba::RedDePrueba(b.p());
    for (int k = 1; k <= 2; ++k)
      for (int c = 3; c <= 13; ++c) b.p().TablaTramos(k, c) = 0;
    b.p().ProyectoModificado = false;
    const std::string guardado = b.Bytes();
    auto e = b.Abrir(TipoEditor::Tramos);
    e->leerPortapapeles = [&] { return portapapeles; };
    Tecla(*e, Qt::Key_V, Qt::ControlModifier);
    for (int k = 1; k <= 2; ++k)
      for (int c = 1; c <= 13; ++c) QCOMPARE(b.p().TablaTramos(k, c), a.p().TablaTramos(k, c));
    QVERIFY(b.p().ProyectoModificado);
    Tecla(*e, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(b.Bytes(), guardado);
  }

  void PegarDeUnaHojaDeCalculoEnEspanol() {
    Banco b(Variante::Pluvial);
    b.s.SeparadorDecimal = ',';
    prueba::RedDePrueba(b.p());
    const std::string guardado = b.Bytes();
    auto e = b.Abrir(TipoEditor::Camaras);
    Tecla(*e, Qt::Key_Tab);  // column 2, cover level
    // Two rows of cover level .. inflow, then a third that asks for a new row.
    e->leerPortapapeles = [] {
      return QString("99,5\t1,25\t1,2\t-10,75\t0\t2,5\r\n98,25\t1,3\t1,2\t80\t0\t0\r\n97\t1,5\t1,4\t160\t0,5\t0\r\n");
    };
    b.guion.respuestas = {Respuesta::Si};
    Tecla(*e, Qt::Key_Down);  // row 2: the block runs one row past the end
    Tecla(*e, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(b.guion.Mostro("Desea agregar 1 fila?"));
    Proyecto& p = b.p();
    QCOMPARE(p.NumCamaras(), 4);
    QCOMPARE(p.TablaCamaras(2, camara::k02CotaTapa), 99.5f);
    QCOMPARE(p.TablaCamaras(2, camara::k05X), -10.75f);
    QCOMPARE(p.TablaCamaras(2, camara::k07QAdicional), 2.5f);
    QCOMPARE(p.TablaCamaras(4, camara::k06Y), 0.5f);
    QCOMPARE(p.Nombre(4), std::string("4"));
    QCOMPARE(e->Rejilla()->model()->index(1, 4).data().toString(), QString("-10,75"));
    Tecla(*e, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(b.Bytes(), guardado);
  }

  void TeclasFiltradasYMensajes() {
    Banco b(Variante::Pluvial);
    prueba::RedDePrueba(b.p());
    auto e = b.Abrir(TipoEditor::Tramos);
    // A chamber that does not exist holds the cell until it is corrected.
    Teclear(*e, "9");
    Tecla(*e, Qt::Key_Tab);
    QVERIFY(b.guion.Mostro("El número de cámara especificado no existe"));
    QCOMPARE(e->Columna(), 1);
    Tecla(*e, Qt::Key_Z, Qt::ControlModifier);  // drops the typing
    QCOMPARE(Texto(*e), QString("1"));
    // Tab from the Manning n skips the cover levels; Shift+Tab comes back.
    e->IrA(1, 7);
    Tecla(*e, Qt::Key_Tab);
    QCOMPARE(e->Columna(), 10);
    Tecla(*e, Qt::Key_Backtab);
    QCOMPARE(e->Columna(), 7);
    // A restriction of 12.25 fits; a third decimal does not.
    e->IrA(1, 10);
    Teclear(*e, "12.255");
    QCOMPARE(Texto(*e), QString("12.25"));
    Tecla(*e, Qt::Key_Enter);
    QCOMPARE(b.p().TablaTramos(1, tramo::k11RestriccionInicial), 12.25f);
    // Flags: a blank flips, other letters are refused.
    e->IrA(2, 3);
    Teclear(*e, "x");
    QCOMPARE(Texto(*e), QString("N"));  // the selection stays: nothing was typed
    Teclear(*e, " ");
    QCOMPARE(Texto(*e), QString("S"));
    // Down past the last row comes back to the first row on screen.
    Tecla(*e, Qt::Key_Down);
    QCOMPARE(e->Fila(), 1);
    QCOMPARE(b.p().TablaTramos(2, tramo::k03Inicial), 1.0f);
    // Fill with a text that is not a number: refused, nothing written.
    e->IrA(1, 5);
    b.textos = {"abc"};
    Tecla(*e, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(b.guion.Mostro("no es un número"));
    QCOMPARE(b.p().TablaTramos(2, tramo::k06Longitud), 80.0f);
    b.textos = {"65"};
    Tecla(*e, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(b.p().TablaTramos(2, tramo::k06Longitud), 65.0f);
    // The diameter list of Ctrl+Tab puts its value in the box; the move commits it.
    e->elegirDiametro = [] { return QString("12"); };
    e->IrA(2, 6);
    Tecla(*e, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(Texto(*e), QString("12"));
    Tecla(*e, Qt::Key_Tab);
    QCOMPARE(b.p().TablaTramos(2, tramo::k07Diametro), 12.0f);
    // F3 finds the next cell holding the text; a missing text says so.
    b.textos = {"65", "zzz"};
    e->IrA(1, 1);
    Tecla(*e, Qt::Key_F3);
    QCOMPARE(e->Fila(), 1);
    QCOMPARE(e->Columna(), 5);
    Tecla(*e, Qt::Key_F3);
    QVERIFY(b.guion.Mostro("No se encontró el texto \"zzz\""));
    // Cut and paste a segment; an unset chamber is asked about on closing.
    e->IrA(2, 1);
    Tecla(*e, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(b.p().NumTramos(), 1);
    e->IrA(1, 1);
    Tecla(*e, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(b.p().NumTramos(), 2);
    QCOMPARE(b.p().TablaTramos(1, tramo::k07Diametro), 12.0f);
    Tecla(*e, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(b.p().NumTramos(), 3);
    QCOMPARE(b.p().TablaTramos(1, tramo::k13AnchoExcavacion), 0.26f);
    b.guion.respuestas = {Respuesta::No};
    Tecla(*e, Qt::Key_Escape);
    QVERIFY(b.guion.Mostro("Desea abandonar la tabla sin corregir el tramo?"));
    QVERIFY(e->isVisible());
    QCOMPARE(e->Diseno().Columna(6).linea2, std::string(" (pulg) "));
  }

  void EliminarBuscarRevertirYVolverALaMismaPagina() {
    Banco b(Variante::Pluvial);
    prueba::RedDePrueba(b.p());
    Proyecto& p = b.p();
    p.TablaTramos(1, tramo::k19Pendiente) = 0.01f;  // a result of an earlier run
    p.Calculo.RedCalculada = true;
    {
      auto e = b.Abrir(TipoEditor::Camaras);
      // F5 finds a chamber by its label.
      b.textos = {"2"};
      Tecla(*e, Qt::Key_F5);
      QCOMPARE(e->Fila(), 2);
      // Deleting chamber 2 names the two segments that go with it; No keeps everything.
      b.guion.respuestas = {Respuesta::No};
      Tecla(*e, Qt::Key_Delete, Qt::ControlModifier);
      QVERIFY(b.guion.Mostro("ATENCION: Al eliminar la cámara 2 también se eliminarán los tramos 1-2, "
                             "2-3,  porque concurren a dicha cámara."));
      QCOMPARE(p.NumCamaras(), 3);
      b.guion.respuestas = {Respuesta::Si};
      Tecla(*e, Qt::Key_Delete, Qt::ControlModifier);
      QCOMPARE(p.NumCamaras(), 2);
      QCOMPARE(p.NumTramos(), 0);
      // Revert: the chambers and segments as the editor opened, results cleared and known stale.
      Tecla(*e, Qt::Key_R, Qt::ControlModifier);
      QCOMPARE(p.NumCamaras(), 3);
      QCOMPARE(p.NumTramos(), 2);
      QCOMPARE(p.TablaTramos(1, tramo::k19Pendiente), 0.0f);
      QVERIFY(!p.Calculo.RedCalculada);
      QCOMPARE(e->findChild<QAction*>("mnuDeshacer")->text(), QString("Deshacer Revertir cambios"));
      // Ctrl+Insert appends a chamber numbered after the highest, with the defaults.
      Tecla(*e, Qt::Key_Insert, Qt::ControlModifier);
      QCOMPARE(p.Nombre(4), std::string("4"));
      QCOMPARE(p.TablaCamaras(4, camara::k04Ancho), p.Generales.AnchoCamara);
      QCOMPARE(e->Fila(), 4);
      Tecla(*e, Qt::Key_Escape);
    }
    QCOMPARE(b.primera, 1);
    {
      // F5 of the segment editor: "3-7" form; without a "-" a message.
      auto e = b.Abrir(TipoEditor::Tramos);
      b.textos = {"2-3", "23"};
      Tecla(*e, Qt::Key_F5);
      QCOMPARE(e->Fila(), 2);
      Tecla(*e, Qt::Key_F5);
      QVERIFY(b.guion.Mostro("No especificó un tramo (ej: 1-3)"));
    }
  }

  void DiametrosRechazanCeroYVuelvenPorDefecto() {
    Banco b(Variante::Sanitario);
    prueba::RedDePrueba(b.p());
    auto e = b.Abrir(TipoEditor::Diametros);
    QCOMPARE(e->Columna(), 2);
    const float antes = b.p().TablaDiametros(1, 2);
    Teclear(*e, "0");
    Tecla(*e, Qt::Key_Down);
    QVERIFY(b.guion.Mostro("Debe indicar un diámetro"));
    QCOMPARE(Texto(*e), QString::number(antes));
    Teclear(*e, "3.5");
    Tecla(*e, Qt::Key_Down);
    QCOMPARE(b.p().TablaDiametros(1, 2), 3.5f);
    // Ctrl+V pastes a column: a zero refuses it, the project is marked modified otherwise.
    e->IrA(1, 2);
    e->leerPortapapeles = [] { return QString("3.9\n0\n"); };
    Tecla(*e, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(b.p().TablaDiametros(1, 2), 3.5f);
    b.p().ProyectoModificado = false;
    e->leerPortapapeles = [] { return QString("3.9\r\n5.9"); };
    Tecla(*e, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(b.p().TablaDiametros(2, 2), 5.9f);
    QVERIFY(b.p().ProyectoModificado);
    b.guion.respuestas = {Respuesta::Aceptar};
    Tecla(*e, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(b.p().TablaDiametros(1, 2), b.p().TablaDiametros(1, 1));
    QCOMPARE(e->Fila(), b.p().NumDiametros());
  }

  void ImprimirLaTablaDeTramos() {
    // Ctrl+P: the print dialog with the table's title lines and the rows the grid shows.
    Banco b(Variante::Pluvial);
    prueba::RedDePrueba(b.p());
    auto e = b.Abrir(TipoEditor::Tramos);
    QString dialogo;
    TablaTexto tabla;
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<gui::DialogoImprimirTabla*>(QApplication::activeModalWidget());
      if (!d) return;
      dialogo = d->objectName();
      tabla = d->Documento().Tabla();
      d->close();
    });
    Tecla(*e, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(dialogo, QString("PrintGridDlg"));
    QCOMPARE(tabla.lineasTitulo.at(0), std::string("Tabla de Tramos [Pluvial]"));
    QCOMPARE(tabla.lineasTitulo.at(1), b.p().Generales.Titulo);
    QCOMPARE(tabla.altoTitulo, 2.5);
    QCOMPARE(tabla.archivoExportacion, std::string("TRAMOS.TXT"));
    QCOMPARE(tabla.Filas(), tabla.filasFijas + b.p().NumTramos());
  }
};

QTEST_MAIN(PruebaEditores)
#include "test_editores.moc"
