// The profile and scheme windows from the main window's menus and the plan's context menu,
// their copy and DXF keys, and the plan's "Copiar Plano" and "Imprimir &Plano" (up to the
// confirmation, and into a PDF file on a full disk), on the offscreen platform with the
// storm example.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "comun/limite_archivos.h"
#include "drawing/perfil_longitudinal.h"
#include "plan/ventana_perfil.h"
#include "widgets/documento.h"
#include "shell/programa.h"
#include "shell/ventana_principal.h"
#include "widgets/entorno.h"

using namespace cauzal;

namespace {

// Runs `alAbrirse` on the modal window named `nombre` (or of that class) once the next
// command opens it; `alAbrirse` closes it. The design run before it lets events through, so
// the window is waited for.
void CuandoSeAbra(const char* nombre, std::function<void(QDialog*)> alAbrirse) {
  // Owned by the application, so that a wait for a window that never opened ends with its
  // test (cleanup) rather than catching the next test's window.
  auto* reloj = new QTimer(qApp);
  reloj->setObjectName("CuandoSeAbra");
  auto intentos = std::make_shared<int>(0);
  QObject::connect(reloj, &QTimer::timeout, [=] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (d && (d->objectName() == nombre || d->inherits(nombre))) {
      reloj->stop();
      reloj->deleteLater();
      alAbrirse(d);
    } else if (++*intentos > 500) {
      reloj->stop();
      reloj->deleteLater();
    }
  });
  reloj->start(10);
}

// Runs `mientras` on the modal window named `nombre` once the next command opens it, then
// closes it.
void AlAbrirse(const char* nombre, std::function<void(QDialog*)> mientras) {
  CuandoSeAbra(nombre, [mientras](QDialog* d) {
    mientras(d);
    d->reject();
  });
}

struct Programa {
  prueba::CarpetaPrograma carpeta;
  gui::InteraccionQt ui;
  prueba::Guion guion;
  gui::Documento doc_s{Variante::Pluvial, ui};
  Sesion& s = doc_s.sesion();
  std::unique_ptr<gui::VentanaPrincipal> v;
  std::vector<std::string> respuestas;  // typed into the input boxes, in order
  std::vector<std::string> preguntas;

  Programa() {
    guion.Conectar(ui);
    ui.lector = [this](const std::string& pregunta) -> std::optional<std::string> {
      preguntas.push_back(pregunta);
      if (respuestas.empty()) return std::nullopt;
      std::string r = respuestas.front();
      respuestas.erase(respuestas.begin());
      return r;
    };
    s.config.MostrarPistas = 0;
    v = gui::IniciarVentana(doc_s, ui, carpeta.Ruta(), {"tormen"});
    AbrirProyecto(s, std::string(CAUZAL_FUENTES) + "/examples/red_pluvial.ALP");
    v->HabilitarMenus();
  }
  QAction* Accion(const char* nombre) { return v->findChild<QAction*>(nombre); }
};

bool NoBlanca(const QImage& imagen) {
  for (int y = 0; y < imagen.height(); y += 3)
    for (int x = 0; x < imagen.width(); x += 3)
      if (qGray(imagen.pixel(x, y)) < 100) return true;
  return false;
}

}  // namespace

class PruebaVentanaPerfil : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    for (QTimer* reloj : qApp->findChildren<QTimer*>("CuandoSeAbra", Qt::FindDirectChildrenOnly))
      delete reloj;
  }

  void PerfilLongitudinalDesdeElMenu() {
    Programa pr;
    QVERIFY(pr.Accion("mnuPerfilSecuencia")->isEnabled());
    pr.respuestas = {"45-43-36"};
    const std::string dxf = pr.carpeta.Ruta() + "perfil.dxf";
    pr.guion.archivos = {dxf};
    bool visto = false;
    AlAbrirse("PerfilSecuencia", [&](QDialog* d) {
      visto = true;
      QCOMPARE(d->windowTitle(), QString("Perfil Longitudinal: 45-43-36"));
      auto* ventana = qobject_cast<gui::VentanaDibujo*>(d);
      QVERIFY(ventana);
      ventana->resize(900, 600);
      QVERIFY(NoBlanca(ventana->Lamina()->Imagen()));
      QTest::keyClick(d, Qt::Key_C, Qt::ControlModifier);
      QVERIFY(!QApplication::clipboard()->image().isNull());
      QVERIFY(pr.guion.Mostro("El perfil se copió en el portapapeles de Windows"));
      // A vertical scale of 1:10 is also the DXF's.
      d->findChild<QComboBox*>("cboEscalaVertical")->setCurrentText("1:10");
      QCOMPARE(ventana->Exageracion(), 10.0);
      QTest::keyClick(d, Qt::Key_X, Qt::ControlModifier);
      QVERIFY(pr.guion.Mostro("Se exportó exitosamente el archivo " + dxf));
    });
    pr.Accion("mnuPerfilSecuencia")->trigger();
    QVERIFY(visto);
    QCOMPARE(pr.v->Herramienta(), 2);
    QVERIFY(prueba::Leer(dxf).rfind("0\r\nSECTION\r\n2\r\nENTITIES\r\n", 0) == 0);

    // A sequence against the flow is refused before any window opens.
    pr.respuestas = {"36-43-45"};
    visto = false;
    AlAbrirse("PerfilSecuencia", [&](QDialog*) { visto = true; });
    QTest::qWait(50);
    pr.Accion("mnuPerfilSecuencia")->trigger();
    QVERIFY(!visto);
    QVERIFY(pr.guion.Mostro("La secuencia de tramos indicada no existe"));
  }

  void LineaPiezometricaEnPantallaCopiaYDxf() {
    Programa pr;
    pr.respuestas = {"45-43-36-33"};
    const std::string dxf = pr.carpeta.Ruta() + "piezometrica.dxf";
    pr.guion.archivos = {dxf, dxf};
    bool visto = false;
    AlAbrirse("PerfilSecuencia", [&](QDialog* d) {
      visto = true;
      auto* ventana = qobject_cast<gui::VentanaDibujo*>(d);
      QVERIFY(ventana);
      // At one size: the messages of the keys may move the window.
      auto imagen = [&] { return gui::ImagenDibujo(ventana->Lamina()->Pintor(), QSize(900, 600)); };
      auto* casilla = d->findChild<QCheckBox*>("chkPiezometrica");
      QVERIFY(casilla);
      QCOMPARE(casilla->text(), QString("Línea &Piezométrica"));
      QVERIFY(!casilla->isChecked() && !ventana->Piezometrica());
      const QImage sin = imagen();
      QTest::keyClick(d, Qt::Key_X, Qt::ControlModifier);
      QVERIFY(prueba::Leer(dxf).find("PIEZOMETRICA") == std::string::npos);

      // Ticked: the window redraws with the lines, and the copy and the DXF hold them.
      casilla->setChecked(true);
      QVERIFY(ventana->Piezometrica());
      const QImage con = imagen();
      QVERIFY(con != sin);
      QTest::keyClick(d, Qt::Key_C, Qt::ControlModifier);
      const QImage copia = QApplication::clipboard()->image();
      QCOMPARE(copia.convertToFormat(con.format()), ventana->Lamina()->Imagen());
      QTest::keyClick(d, Qt::Key_X, Qt::ControlModifier);
      const std::string texto = prueba::Leer(dxf);
      QVERIFY(texto.find("\r\n8\r\nPIEZOMETRICA\r\n") != std::string::npos);
      QVERIFY(texto.find("\r\n8\r\nENERGIA\r\n") != std::string::npos);

      // Unticked, the drawing is the one of before.
      casilla->setChecked(false);
      QCOMPARE(imagen(), sin);
    });
    pr.Accion("mnuPerfilSecuencia")->trigger();
    QVERIFY(visto);
  }

  void EsquemasDesdeLosMenus() {
    Programa pr;
    QString titulo;
    auto anotar = [&](QDialog* d) { titulo = d->windowTitle(); };
    pr.respuestas = {"43"};
    AlAbrirse("PerfilEsquema", anotar);
    pr.Accion("mnuPerfilCamara")->trigger();
    QCOMPARE(titulo, QString("Esquema de Cámara"));
    QCOMPARE(pr.v->Herramienta(), 1);

    titulo.clear();
    pr.respuestas = {"45 - 43"};
    AlAbrirse("PerfilEsquema", anotar);
    pr.Accion("mnuPerfilTramo")->trigger();
    QCOMPARE(titulo, QString("Esquema de Tramo"));

    // The context menu's "Per&fil" opens the scheme of the selection without asking.
    titulo.clear();
    pr.preguntas.clear();
    const std::vector<int> filas = ArmarSecuencia(pr.s.proyecto, "45-43");
    QCOMPARE(filas.size(), std::size_t(1));
    pr.s.proyecto.ElementoElegido = filas[0];
    AlAbrirse("PerfilEsquema", anotar);
    pr.Accion("mnuPerfilElegido")->trigger();
    QCOMPARE(titulo, QString("Esquema de Tramo"));
    QVERIFY(pr.preguntas.empty());
  }

  void CopiarEImprimirPlano() {
    Programa pr;
    QApplication::clipboard()->clear();
    pr.Accion("mnuCopiar")->trigger();
    QVERIFY(!QApplication::clipboard()->image().isNull());
    QVERIFY(pr.guion.Mostro("El plano ha sido copiado al portapapeles de Windows"));

    pr.respuestas = {"0"};
    pr.Accion("mnuImprimirPlano")->trigger();
    QVERIFY(pr.guion.Mostro("El Factor de Reducción de Textos debe ser mayor que cero"));

    // Cancelling the confirmation prints nothing; the design has run all the same, and the
    // user's chamber radius is untouched.
    pr.s.proyecto.RadioCamaras = 20;
    pr.respuestas = {"0.5", "1:1000"};
    QString titulo;
    AlAbrirse("PrnMsg", [&](QDialog* d) { titulo = d->windowTitle(); });
    pr.Accion("mnuImprimirPlano")->trigger();
    QCOMPARE(titulo, QString("Imprimir Plano"));
    QVERIFY(pr.s.proyecto.Calculo.RedCalculada);
    QCOMPARE(pr.s.proyecto.RadioCamaras, 20.0f);
  }
  void ImprimirPlanoEnPdfSinEspacio() {
    // The disk fills while "Imprimir Plano" writes its PDF file: the message says so, and
    // the previous file and the printer are as they were. The file is the plan's own,
    // whatever the printer wrote before.
    Programa pr;
    RecordarSalida(pr.s, pr.carpeta.Ruta() + "otro.pdf");  // PDF files of this project go here
    const std::string ruta = RutaDeSalida(pr.s, "Plano", "pdf");
    QVERIFY(ruta.rfind(pr.carpeta.Ruta(), 0) == 0);
    QVERIFY(ruta.find(" - Plano.pdf") != std::string::npos);
    prueba::Escribir(ruta, "el plano anterior");
    QPrinter& impresora = pr.v->Impresora();
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(QString::fromStdString(pr.carpeta.Ruta() + "perfil.pdf"));
    auto imprimir = [&] {
      pr.respuestas = {"1", "0"};
      CuandoSeAbra("PrnMsg", [](QDialog* d) { d->accept(); });
      CuandoSeAbra("QPrintDialog", [](QDialog* d) { d->accept(); });
      // The print dialog asks before it lets a file be replaced.
      CuandoSeAbra("QMessageBox", [](QDialog* d) {
        static_cast<QMessageBox*>(d)->button(QMessageBox::Yes)->click();
      });
      pr.Accion("mnuImprimirPlano")->trigger();
    };
    {
      prueba::LimiteArchivos lleno(16384);
      imprimir();
    }
    QVERIFY(pr.guion.Mostro("No se pudo imprimir en " + ruta + "\n"));
    QCOMPARE(prueba::Leer(ruta), std::string("el plano anterior"));
    for (const auto& e : std::filesystem::directory_iterator(pr.carpeta.Ruta()))
      QVERIFY2(e.path().filename().string().find(".tmp-") == std::string::npos,
               e.path().c_str());

    pr.guion.mostrados.clear();
    imprimir();
    QVERIFY(!pr.guion.Mostro("No se pudo imprimir"));
    QCOMPARE(prueba::Leer(ruta).substr(0, 5), std::string("%PDF-"));
    QCOMPARE(impresora.outputFileName(), QString::fromStdString(ruta));
    QVERIFY(!std::filesystem::exists(pr.carpeta.Ruta() + "perfil.pdf"));
  }
};

QTEST_MAIN(PruebaVentanaPerfil)
#include "test_ventana_perfil.moc"
