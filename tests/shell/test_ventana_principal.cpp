// The main window on the offscreen platform: start-up, menus, file commands through the
// real dialog paths, the recent projects, the calculation commands and closing.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QtTest>

#include "model/archivos.h"
#include "model/comandos_archivo.h"
#include "model/referencias.h"
#include "sanitary/programas.h"
#include "shell/programa.h"
#include "widgets/documento.h"
#include "shell/resultados.h"
#include "shell/pistas.h"
#include "shell/ventana_principal.h"
#include "shell/ventana_prueba.h"
#include "widgets/entorno.h"
#include "widgets/rejilla_fija.h"
#include "widgets/tira_imagenes.h"

using namespace cauzal;
using prueba::Accion;
using prueba::CarpetaPrograma;
using prueba::Guion;

namespace {

bool MenuHabilitado(QWidget& v, const char* nombre) {
  return v.findChild<QMenu*>(nombre)->menuAction()->isEnabled();
}

}  // namespace

class PruebaVentanaPrincipal : public QObject {
  Q_OBJECT

 private slots:
  // The tips wait for the start to settle: while a dialog is open (a project's summary at
  // start, say) they do not come up over it; once it closes, they do.
  void PistasCuandoNadaEstaAbierto() {
    CarpetaPrograma carpeta;
    gui::InteraccionQt ui;
    Guion guion;
    guion.Conectar(ui);
    gui::Documento doc(Variante::Pluvial, ui);
    doc.sesion().config.MostrarPistas = 1;
    auto v = gui::IniciarVentana(doc, ui, carpeta.Ruta(), {"tormen"});
    QVERIFY(v);
    QDialog resumen(v.get());
    resumen.setModal(true);
    resumen.show();
    v->FijarPresentacion(nullptr, QElapsedTimer());
    v->show();
    QTest::qWait(2200);
    QVERIFY(!v->findChild<gui::Pistas*>());
    resumen.close();
    QTRY_VERIFY_WITH_TIMEOUT(v->findChild<gui::Pistas*>() != nullptr, 3000);
    QVERIFY(v->findChild<gui::Pistas*>()->isVisible());
  }

  void ArranqueConArgumento_data() {
    QTest::addColumn<QString>("forma");
    QTest::addColumn<bool>("abre");
    QTest::newRow("entre comillas con .ALP") << "\"%1.ALP\"" << true;
    QTest::newRow("sin extensión") << "%1" << true;
    QTest::newRow("con .alp en minúsculas") << "%1.alp" << true;
    QTest::newRow("archivo inexistente") << "%1-no-existe.ALP" << false;
    QTest::newRow("sin argumento") << "" << false;
  }
  void ArranqueConArgumento() {
    QFETCH(QString, forma);
    QFETCH(bool, abre);
    CarpetaPrograma carpeta;
    std::string ejemplo = carpeta.GrabarRed();
    gui::InteraccionQt ui;
    Guion guion;
    guion.Conectar(ui);
    gui::Documento doc_s(Variante::Pluvial, ui);
    Sesion& s = doc_s.sesion();
    s.config.MostrarPistas = 0;
    QStringList argumentos{"tormen"};
    if (!forma.isEmpty()) argumentos << forma.arg(QString::fromStdString(ejemplo));
    auto v = gui::IniciarVentana(doc_s, ui, carpeta.Ruta(), argumentos);
    QVERIFY(v);
    if (abre) {
      QCOMPARE(s.proyecto.ArchivoProyecto, ejemplo);
      QCOMPARE(v->windowTitle(), QString("Cauzal [Pluvial] - ") + prueba::kTituloPrueba);
      QVERIFY(MenuHabilitado(*v, "mnuOpciones"));
      QVERIFY(MenuHabilitado(*v, "mnuResultados"));
      QCOMPARE(Accion(*v, "mnuListArchivos1")->text(), "&1 " + QString::fromStdString(ejemplo));
    } else {
      QVERIFY(s.proyecto.ArchivoProyecto.empty());
      QCOMPARE(v->windowTitle(), QString("Cauzal [Pluvial] - Nuevo Proyecto"));
      QVERIFY(!MenuHabilitado(*v, "mnuOpciones"));
      QVERIFY(!MenuHabilitado(*v, "mnuResultados"));
      QVERIFY(guion.mostrados.empty());
    }
  }

  void ArranqueSinTablaDeRelacionesTermina() {
    CarpetaPrograma carpeta;
    QFile::remove(QString::fromStdString(carpeta / "REL_HDCS.DAT"));
    gui::InteraccionQt ui;
    Guion guion;
    guion.Conectar(ui);
    gui::Documento doc_s(Variante::Pluvial, ui);
    QVERIFY(!gui::IniciarVentana(doc_s, ui, carpeta.Ruta(), {"tormen"}));
    QCOMPARE(guion.mostrados.size(), std::size_t(1));
    QCOMPARE(guion.mostrados[0].texto, std::string("No se ha Encontrado el Archivo REL_HDCS.DAT"));
    QCOMPARE(guion.mostrados[0].titulo, std::string("Error Crítico"));
  }

  void LasMarcasSiguenALaConfiguracion() {
    CarpetaPrograma carpeta;
    gui::InteraccionQt ui;
    {
      Sesion previa(Variante::Pluvial, ui);
      previa.carpetas = CarpetasDelPrograma(carpeta.Ruta());
      previa.config.DiametrosEnMm = -1;
      previa.config.ModoCalculo = 3;
      previa.config.MetodoCalculo = 1;
      previa.config.VerNumTramos = -1;
      previa.config.VerPanelHorizontal = 0;
      previa.config.MostrarPistas = 0;
      std::string error;
      QVERIFY(GrabarConfiguracion(previa, error));
    }
    gui::Documento doc_s(Variante::Pluvial, ui);
    auto v = gui::IniciarVentana(doc_s, ui, carpeta.Ruta(), {"tormen"});
    QVERIFY(v);
    QCOMPARE(v->findChild<QLabel*>("lblDiametros")->text(), QString("Diámetro en [mm]"));
    QVERIFY(Accion(*v, "mnuDmm")->isChecked());
    QVERIFY(Accion(*v, "mnuVerificar")->isChecked());
    QVERIFY(!Accion(*v, "mnuCalcularBateas")->isChecked());
    QVERIFY(Accion(*v, "mnuMetodoEnergia")->isChecked());
    QVERIFY(!Accion(*v, "mnuMetodoBatea")->isChecked());
    QVERIFY(Accion(*v, "mnuVerNumTramos")->isChecked());
    QVERIFY(!Accion(*v, "mnuVerPanel")->isChecked());
    QVERIFY(v->Panel()->isHidden());
    QVERIFY(v->TextoEstado().contains("      Verificar Red"));
  }

  void MenusDeCadaPrograma() {
    gui::InteraccionQt ui;
    gui::Documento doc_pluvial(Variante::Pluvial, ui);
    Sesion& pluvial = doc_pluvial.sesion();
    gui::Documento doc_sanitario(Variante::Sanitario, ui);
    Sesion& sanitario = doc_sanitario.sesion();
    ConfigurarPrograma(sanitario);
    gui::VentanaPrincipal p(doc_pluvial, ui);
    gui::VentanaPrincipal s(doc_sanitario, ui);
    QCOMPARE(p.objectName(), QString("Pluvial"));
    QCOMPARE(s.objectName(), QString("Sanitario"));
    QVERIFY(s.windowTitle().startsWith("Cauzal [Sanitario] - "));
    for (const char* soloPluvial : {"mnuAplicarCurvaLLuvia", "mnuCurvasLluvia", "mnuImportarSanitario"}) {
      QVERIFY(p.findChild<QAction*>(soloPluvial));
      QVERIFY(!s.findChild<QAction*>(soloPluvial));
    }
    QVERIFY(s.findChild<QAction*>("mnuImportarPluvial"));
    QCOMPARE(Accion(p, "mnuCantidades")->text(), QString("Cantidades de &Obra"));
    QCOMPARE(Accion(s, "mnuCantidades")->text(), QString("&Cantidades de Obra"));
    QCOMPARE(Accion(p, "mnuVerCamaras")->text(), QString("Cámaras"));
    QCOMPARE(Accion(s, "mnuVerCamaras")->text(), QString("Camaras"));
    AgregarCamara(pluvial.proyecto, PropuestaCamara(pluvial.proyecto, 1, 1));
    AgregarCamara(pluvial.proyecto, PropuestaCamara(pluvial.proyecto, 2, 2));
    AgregarTramo(pluvial.proyecto, PropuestaTramo(pluvial.proyecto, 1, 2));
    p.HabilitarMenus();
    QVERIFY(MenuHabilitado(p, "mnuOpciones"));
    QVERIFY(MenuHabilitado(p, "mnuResultados"));
    // The profiles and the plan's print are part of the program too.
    for (const char* orden : {"mnuImprimirPlano", "mnuPerfilTramo", "mnuPerfilSecuencia", "mnuCopiar"})
      QVERIFY2(Accion(p, orden)->isEnabled(), orden);
    // The table editors are part of the program: on by the counts.
    for (const char* editor : {"mnuCamaras", "mnuTramos", "mnuDiametros", "mnuGenerales", "mnuNumero"})
      QVERIFY2(Accion(p, editor)->isEnabled(), editor);
    // With no segments left, Opciones goes off again; Resultados keeps its state.
    pluvial.proyecto.TablaTramos.EliminarFila(1);
    p.HabilitarMenus();
    QVERIFY(!MenuHabilitado(p, "mnuOpciones"));
    QVERIFY(MenuHabilitado(p, "mnuResultados"));
  }

  void ArchivosPorLosDialogosYRecientes() {
    CarpetaPrograma carpeta;
    std::string a = carpeta.GrabarRed("a");
    gui::InteraccionQt ui;
    Guion guion;
    guion.Conectar(ui);
    gui::Documento doc_s(Variante::Pluvial, ui);
    Sesion& s = doc_s.sesion();
    s.config.MostrarPistas = 0;
    auto v = gui::IniciarVentana(doc_s, ui, carpeta.Ruta(), {"tormen"});
    QVERIFY(v);

    guion.archivos = {a + ".ALP"};
    Accion(*v, "mnuAbrir")->trigger();
    QCOMPARE(guion.pedidos.back().titulo, std::string("Abrir Proyecto"));
    QCOMPARE(s.proyecto.ArchivoProyecto, a);
    QVERIFY(v->windowTitle().endsWith(prueba::kTituloPrueba));
    QVERIFY(guion.Mostro(std::string("Título:  ") + prueba::kTituloPrueba));
    QVERIFY(v->TextoEstado().startsWith(" [" + QString::fromStdString(a) + "]      "));

    std::string b = carpeta / "b";
    guion.archivos = {b};
    Accion(*v, "mnuGrabarComo")->trigger();
    QVERIFY(ExisteArchivo(b + ".ALP"));
    QCOMPARE(Accion(*v, "mnuListArchivos1")->text(), "&1 " + QString::fromStdString(b));
    QCOMPARE(Accion(*v, "mnuListArchivos2")->text(), "&2 " + QString::fromStdString(a));

    // Choosing an entry opens its project and brings it to the top.
    Accion(*v, "mnuListArchivos2")->trigger();
    QCOMPARE(s.proyecto.ArchivoProyecto, a);
    QCOMPARE(Accion(*v, "mnuListArchivos1")->text(), "&1 " + QString::fromStdString(a));

    // A new project after confirming: empty, never saved, the table menus off.
    // The general data open at once on it; cancelled here.
    guion.respuestas = {Respuesta::Si};
    QString abierto;
    QTimer::singleShot(0, [&abierto] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        abierto = w->objectName();
        w->close();
      }
    });
    Accion(*v, "mnuNuevo")->trigger();
    QCOMPARE(abierto, QString("Generales"));
    QCOMPARE(v->windowTitle(), QString("Cauzal [Pluvial] - Nuevo Proyecto"));
    QVERIFY(s.proyecto.ArchivoProyecto.empty());
    QVERIFY(!MenuHabilitado(*v, "mnuOpciones"));
    QVERIFY(v->TextoEstado().startsWith(" [] [ ¡SIN GRABAR! ]"));
  }

  void RecientesConRutaAbsolutaYEntradaPerdida() {
    CarpetaPrograma carpeta;
    std::string grande = carpeta.GrabarRed("grande");
    gui::InteraccionQt ui;
    Guion guion;
    guion.Conectar(ui);
    gui::Documento doc_s(Variante::Pluvial, ui);
    Sesion& s = doc_s.sesion();
    s.config.MostrarPistas = 0;
    // Started as "tormen grande.ALP" from the project's folder.
    const QString antes = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(carpeta.Ruta()));
    auto v = gui::IniciarVentana(doc_s, ui, carpeta.Ruta(), {"tormen", "grande.ALP"});
    QVERIFY(v);
    QCOMPARE(s.proyecto.ArchivoProyecto, grande);
    QCOMPARE(Accion(*v, "mnuListArchivos1")->text(), "&1 " + QString::fromStdString(grande));
    // The same file by another spelling of its path is not listed twice.
    v->AbrirReciente("./sub/../grande");
    QDir::setCurrent(antes);
    QCOMPARE(s.config.ArchivosRecientes, std::vector<std::string>{grande});
    QVERIFY(!v->findChild<QAction*>("mnuListArchivos2"));
    // From any other folder the entry opens the same project.
    s.proyecto.ArchivoProyecto.clear();
    Accion(*v, "mnuListArchivos1")->trigger();
    QCOMPARE(s.proyecto.ArchivoProyecto, grande);

    // Its file gone, choosing the entry says so and takes it out of the list and the file.
    QVERIFY(QFile::remove(QString::fromStdString(grande + ".ALP")));
    guion.mostrados.clear();
    Accion(*v, "mnuListArchivos1")->trigger();
    QCOMPARE(guion.mostrados.size(), std::size_t(1));
    QVERIFY(guion.Mostro("No se encontró el proyecto\n" + grande + ".ALP"));
    QVERIFY(s.config.ArchivosRecientes.empty());
    QVERIFY(!Accion(*v, "mnuListArchivos1")->isVisible());
    QVERIFY(prueba::Leer(carpeta / "TORMEN.INI").find(grande) == std::string::npos);
  }

  void LaVentanaRecuerdaSuLugar() {
    prueba::CarpetaTemporal config;
    const QByteArray antes = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.Ruta()));
    CarpetaPrograma carpeta;
    {
      gui::InteraccionQt ui;
      gui::Documento doc_s(Variante::Pluvial, ui);
      Sesion& s = doc_s.sesion();
      s.config.MostrarPistas = 0;
      auto v = gui::IniciarVentana(doc_s, ui, carpeta.Ruta(), {"tormen"});
      QVERIFY(v);
      // First start: a share of the screen that fits on it.
      QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
      QVERIFY(v->width() <= pantalla.width() && v->height() <= pantalla.height());
      v->show();
      v->resize(640, 480);
      QVERIFY(v->close());
    }
    // Kept in a file of its own in the config folder; the settings file stays as it was.
    QVERIFY(ExisteArchivo(config / "cauzal/tormen-ventana.conf"));
    QVERIFY(prueba::Leer(carpeta / "TORMEN.INI").find("ventana") == std::string::npos);
    gui::InteraccionQt ui;
    gui::Documento doc_s(Variante::Pluvial, ui);
    Sesion& s = doc_s.sesion();
    s.config.MostrarPistas = 0;
    auto v = gui::IniciarVentana(doc_s, ui, carpeta.Ruta(), {"tormen"});
    QCOMPARE(v->size(), QSize(640, 480));
    qputenv("XDG_CONFIG_HOME", antes);
  }

  void LaBarraDeEstadoDiceDondeQuedoElArchivo() {
    prueba::VentanaPrueba p;
    auto* nota = p.v->findChild<QLabel*>("lblArchivoEscrito");
    QVERIFY(nota);
    QVERIFY(nota->text().isEmpty());
    p.ui.ArchivoEscrito("/obras/entregas/red <1> - Plano.pdf");
    QVERIFY(nota->text().contains("red &lt;1&gt; - Plano.pdf"));  // shown as text, not markup
    QVERIFY(nota->text().contains("href=\"file:///obras/entregas/red%20%3C1%3E%20-%20Plano.pdf\">Abrir</a>"));
    QVERIFY(nota->text().contains("href=\"file:///obras/entregas\">Carpeta</a>"));
    QCOMPARE(nota->toolTip(), QString("/obras/entregas/red <1> - Plano.pdf"));
  }

  void CerrarYCancelarElGuardadoSigueAbierto() {
    gui::InteraccionQt ui;
    Guion guion;
    guion.Conectar(ui);
    gui::Documento doc_s(Variante::Pluvial, ui);
    Sesion& s = doc_s.sesion();
    s.DiametrosComerciales = DiametrosIncorporados(false);
    CarpetaPrograma carpeta;
    s.carpetas = CarpetasDelPrograma(carpeta.Ruta());
    NuevoProyecto(s);
    AgregarCamara(s.proyecto, PropuestaCamara(s.proyecto, 1, 1));
    s.proyecto.ProyectoModificado = true;
    gui::VentanaPrincipal v(doc_s, ui);
    v.show();
    guion.respuestas = {Respuesta::Si};  // save, then the save dialog is cancelled
    QVERIFY(!v.close());
    QVERIFY(v.isVisible());
    QCOMPARE(guion.mostrados.size(), std::size_t(1));
    QCOMPARE(guion.mostrados[0].titulo, std::string("Salir de Cauzal"));
    QCOMPARE(guion.pedidos.size(), std::size_t(1));

    guion.respuestas = {Respuesta::Cancelar};
    QVERIFY(!v.close());
    guion.respuestas = {Respuesta::No};
    QVERIFY(v.close());
    QVERIFY(ExisteArchivo(carpeta / "TORMEN.INI"));  // the settings are kept on the way out
  }

  void EspacioRecorreLasHerramientas() {
    gui::InteraccionQt ui;
    gui::Documento doc_s(Variante::Pluvial, ui);
    gui::VentanaPrincipal v(doc_s, ui);
    QCOMPARE(v.Herramienta(), 1);
    std::vector<int> vistas;
    for (int i = 0; i < 4; ++i) {
      QTest::keyClick(&v, Qt::Key_Space);
      vistas.push_back(v.Herramienta());
    }
    QCOMPARE(vistas, (std::vector<int>{2, 3, 4, 1}));
    QVERIFY(Accion(v, "mnuTool0")->isChecked());
    Accion(v, "mnuTool2")->trigger();
    QCOMPARE(v.Herramienta(), 3);
    QVERIFY(!Accion(v, "mnuTool0")->isChecked());
  }

  void DisenoDesdeElMenuTerminaEnResultados() {
    CarpetaPrograma carpeta;
    gui::InteraccionQt ui;
    Guion guion;
    guion.Conectar(ui);
    gui::Documento doc_s(Variante::Pluvial, ui);
    Sesion& s = doc_s.sesion();
    s.config.MostrarPistas = 0;
    auto v = gui::IniciarVentana(doc_s, ui, carpeta.Ruta(), {"tormen"});
    QVERIFY(v);
    prueba::RedDePrueba(s.proyecto);
    v->HabilitarMenus();

    Accion(*v, "mnuCalcularBateasDiametros")->trigger();
    QVERIFY(Accion(*v, "mnuCalcularBateasDiametros")->isChecked());
    QCOMPARE(s.config.ModoCalculo, 2);
    QVERIFY(v->TextoEstado().contains("Calcular Cotas y Diámetros"));
    Accion(*v, "mnuTablaResulta")->trigger();

    for (const Mensaje& m : guion.mostrados) qWarning("mensaje: %s", m.texto.c_str());
    QVERIFY(guion.mostrados.empty());
    QVERIFY(s.proyecto.Calculo.RedCalculada);
    gui::Resultados* r = v->VentanaResultados();
    QVERIFY(r && r->isVisible());
    QVERIFY(r->isModal());
    QVERIFY(r->windowTitle().startsWith("Tabla de Resultados"));
    const FuenteTabla& t = r->Rejilla()->Fuente();
    QCOMPARE(t.Filas(), 2 + s.proyecto.NumTramos());
    QModelIndex actual = r->Rejilla()->CeldaActual();
    QCOMPARE(actual.row(), t.FilasFijas());
    QCOMPARE(actual.column(), t.ColumnasFijas());
    // The progress window came and went, and the menus are back.
    QVERIFY(ui.Avance() && !ui.Avance()->isVisible());
    QVERIFY(v->menuBar()->isEnabled());
    r->close();

    // A mode button: the mode, then the results table of that mode.
    v->Botones()[3]->click();
    QVERIFY(Accion(*v, "mnuCalcularBateas")->isChecked());
    QVERIFY(v->VentanaResultados() && v->VentanaResultados()->isVisible());
  }

  void ElAvanceSeInterrumpeConCancelar() {
    gui::InteraccionQt ui;
    QWidget padre;
    ui.FijarPadre(&padre);
    ui.MostrarProgreso("Calculando...", 0, 100);
    gui::AvanceCalculo* avance = ui.Avance();
    QVERIFY(avance->isVisible());
    QCOMPARE(avance->windowTitle(), QString("Calculando..."));
    QCOMPARE(avance->width(), 300);
    QVERIFY(!ui.Interrumpir());
    QTest::keyClick(avance, Qt::Key_Escape);
    QVERIFY(avance->isVisible());  // Escape asks; closing is the run's
    QVERIFY(ui.Interrumpir());
    ui.CerrarProgreso();
    ui.MostrarProgreso("Cálculo Automático", 0, 5);
    QVERIFY(!ui.Interrumpir());
    QTest::mouseClick(avance->findChild<QPushButton*>("cmdCancelar"), Qt::LeftButton);
    QVERIFY(ui.Interrumpir());
  }
};

QTEST_MAIN(PruebaVentanaPrincipal)
#include "test_ventana_principal.moc"
