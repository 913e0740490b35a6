// The menu tree of the main window: captions, shortcuts, check marks and the commands they
// run. Part of VentanaPrincipal, kept apart because the tree is long.
#include "shell/ventana_principal.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <cmath>

#include "drawing/geometria_plano.h"
#include "drawing/plano_dxf.h"
#include "edit/comandos_plano.h"
#include "editors/dialogos_datos.h"
#include "editors/lluvias.h"
#include "engine/calculo.h"
#include "engine/tablas_resultados.h"
#include "import/comando_importar.h"
#include "model/comandos_archivo.h"
#include "model/inicio.h"
#include "model/numeros.h"
#include "plan/area_plano.h"
#include "plan/dimensiones_plano.h"
#include "plan/esquemas_color.h"
#include "plan/paleta_herramientas.h"
#include "printing/qt/dialogo_margenes.h"
#include "sanitary/importar_proyecto.h"
#include "shell/acerca.h"
#include "shell/importar.h"
#include "shell/resultados.h"
#include "widgets/ayuda.h"
#include "widgets/interaccion_qt.h"
#include "widgets/plataforma.h"
#include "widgets/tira_imagenes.h"

namespace cauzal::gui {

// --- Menus -------------------------------------------------------------------------------

QAction* VentanaPrincipal::Accion(QMenu* menu, const char* nombre, const QString& texto,
                                  const QKeySequence& tecla) {
  auto* a = new QAction(texto, this);
  a->setObjectName(nombre);
  if (!tecla.isEmpty()) a->setShortcut(tecla);
  menu->addAction(a);
  return a;
}

QMenu* VentanaPrincipal::NuevoMenu(QMenu* padre, const char* nombre, const QString& texto) {
  QMenu* m = padre ? padre->addMenu(texto) : menuBar()->addMenu(texto);
  m->setObjectName(nombre);
  m->menuAction()->setObjectName(QString(nombre) + "Menu");
  return m;
}

QAction* VentanaPrincipal::Marca(QMenu* menu, const char* nombre, const QString& texto,
                                 const QKeySequence& tecla) {
  QAction* a = Accion(menu, nombre, texto, tecla);
  a->setCheckable(true);
  return a;
}

void VentanaPrincipal::CrearMenus() {
  // In the order of the menu bar.
  CrearMenuArchivo();
  CrearMenuEdicion();
  CrearMenuOpciones();
  CrearMenuResultados();
  CrearMenuHerramientas();
  CrearMenuVer();
  CrearMenuAyuda();
  CrearMenuEmergente();

  // Ctrl+F10: the automatic run in any mode.
  auto* automatico = new QAction(this);
  automatico->setObjectName("CalculoAutomatico");
  automatico->setShortcut(QKeySequence("Ctrl+F10"));
  addAction(automatico);
  connect(automatico, &QAction::triggered, this, &VentanaPrincipal::CalculoAutomatico);

  ConectarMenusPlano();
  ConectarMenusPerfiles();
}

void VentanaPrincipal::CrearMenuArchivo() {
  const bool pluvial = sesion_.variante == Variante::Pluvial;
  archivo_ = NuevoMenu(nullptr, "mnuArchivo", "&Archivo");
  connect(Accion(archivo_, "mnuNuevo", "&Nuevo Proyecto", QKeySequence("Ctrl+N")),
          &QAction::triggered, this, &VentanaPrincipal::NuevoProyectoMenu);
  connect(Accion(archivo_, "mnuAbrir", "&Abrir Proyecto...", QKeySequence("Ctrl+A")),
          &QAction::triggered, this, &VentanaPrincipal::AbrirProyectoMenu);
  connect(Accion(archivo_, "mnuGrabar", "&Grabar Proyecto...", QKeySequence("Ctrl+G")),
          &QAction::triggered, this, &VentanaPrincipal::GrabarProyectoMenu);
  connect(Accion(archivo_, "mnuGrabarComo", "Grabar Proyecto C&omo..."), &QAction::triggered,
          this, &VentanaPrincipal::GrabarComoMenu);
  archivo_->addSeparator();
  connect(pluvial ? Accion(archivo_, "mnuImportarSanitario", "&Importar Sanitario...")
                  : Accion(archivo_, "mnuImportarPluvial", "&Importar Pluvial..."),
          &QAction::triggered, this, [this] {
            if (calculando_) return;
            if (ImportarProyecto(sesion_) == Resultado::Completado) {
              HabilitarMenusProyecto(false);
              HabilitarMenus();  // by the counts of the imported network
              doc_.Avisar(cambio::kTodo);
            }
            ConstruirRecientes();
            Actualizar();  // a save asked for first shows in the caption
          });
  QMenu* delimitado = NuevoMenu(archivo_, "mnuImportarDelimitado", "Importar &Texto Delimitado");
  auto importarTexto = [this](TablaImportada tabla) {
    if (calculando_) return;
    PedidoImportacion pedido;
    pedido.tabla = tabla;
    pedido.formulario = [this](const std::string& bytes, DefinicionImportacion& d,
                               AsignacionColumnas& as) {
      Importar form(d, bytes, this);
      if (form.exec() != QDialog::Accepted) return false;
      d.opciones = form.Definicion().opciones;
      as = form.Asignacion();
      return true;
    };
    ImportarTexto(sesion_, historial_, pedido);
    Actualizar();  // a save asked for first shows in the caption
  };
  connect(Accion(delimitado, "mnuImportarCamaras", "&Cámaras"), &QAction::triggered, this,
          [importarTexto] { importarTexto(TablaImportada::Camaras); });
  connect(Accion(delimitado, "mnuImportarTramos", "&Tramos"), &QAction::triggered, this,
          [importarTexto] { importarTexto(TablaImportada::Tramos); });
  connect(Accion(archivo_, "mnuExportarPlano", "E&xportar Plano (DXF)...", QKeySequence("Ctrl+X")),
          &QAction::triggered, this, [this] {
            if (calculando_) return;
            ExportarPlano(sesion_, [this](const std::string& pregunta, const std::string& titulo,
                                          const std::string& propuesto) {
              return ui_.PedirTexto(pregunta, titulo, propuesto);
            });
          });
  connect(Accion(archivo_, "mnuImportarSwmm", "Importar SWMM 5 (.inp)..."), &QAction::triggered,
          this, &VentanaPrincipal::ImportarSwmmMenu);
  connect(Accion(archivo_, "mnuExportarSwmm", "Exportar a SWMM 5 (.inp)..."), &QAction::triggered,
          this, &VentanaPrincipal::ExportarSwmmMenu);
  connect(Accion(archivo_, "mnuImportarSig", "Importar desde SIG o CAD..."), &QAction::triggered,
          this, &VentanaPrincipal::ImportarSigMenu);
  connect(Accion(archivo_, "mnuExportarSig", "Exportar a SIG..."), &QAction::triggered, this,
          &VentanaPrincipal::ExportarSigMenu);
  connect(Accion(archivo_, "mnuImportarLandXml", "Importar LandXML..."), &QAction::triggered, this,
          &VentanaPrincipal::ImportarLandXmlMenu);
  connect(Accion(archivo_, "mnuExportarLandXml", "Exportar a LandXML..."), &QAction::triggered, this,
          &VentanaPrincipal::ExportarLandXmlMenu);
  connect(Accion(archivo_, "mnuSistemaCoordenadas", "Sistema de Coordenadas del Plano..."),
          &QAction::triggered, this, &VentanaPrincipal::SistemaCoordenadasMenu);
  archivo_->addSeparator();
  connect(Accion(archivo_, "mnuConfigurarImpresora", "Configurar I&mpresora..."),
          &QAction::triggered, this, [this] {
            QPageSetupDialog dialogo(&impresora_, this);
            dialogo.setWindowTitle("Configurar Impresora");
            dialogo.exec();
          });
  Accion(archivo_, "mnuImprimirPlano", "Imprimir &Plano", QKeySequence("Ctrl+P"));
  CrearMenuConfiguracion(archivo_);
  auto* separadorRecientes = archivo_->addSeparator();
  separadorRecientes->setObjectName("mnuListArchivos0");
  recientes_.push_back(separadorRecientes);
  archivo_->addSeparator();
  salir_ = Accion(archivo_, "mnuSalir", "&Salir");
  connect(salir_, &QAction::triggered, this, &QWidget::close);
}

void VentanaPrincipal::CrearMenuConfiguracion(QMenu* archivo) {
  QMenu* configuracion = NuevoMenu(archivo, "mnuConfiguracion", "&Configuración");
  connect(Accion(configuracion, "mnuSkins", "Esquema de C&olores..."), &QAction::triggered, this,
          [this] {
            EsquemasColor dialogo(sesion_, this);
            AyudaConF1(&dialogo, sesion_.carpetas.programa, kContextoEsquemas, ui_);
            if (dialogo.exec() != QDialog::Accepted) return;
            GrabarPreferencias();
            if (auto* paleta = findChild<PaletaHerramientas*>()) paleta->Cargar();
          });
  connect(Accion(configuracion, "mnuMargenes", "&Márgenes..."), &QAction::triggered, this, [this] {
    DialogoMargenes dialogo(sesion_, this);
    dialogo.exec();
  });
  QMenu* fuentes = NuevoMenu(configuracion, "mnuFuentes", "&Fuentes");
  connect(Accion(fuentes, "mnuFontPlano", "&Plano"), &QAction::triggered, this, [this] {
    Configuracion& cf = sesion_.config;
    bool aceptado = false;
    QFont inicial(QString::fromStdString(cf.NombreFuentePlano), cf.TamanoFuentePlano);
    QFont f = QFontDialog::getFont(&aceptado, inicial, this, "Fuente para el Plano");
    if (!aceptado) return;
    cf.NombreFuentePlano = f.family().toStdString();
    cf.TamanoFuentePlano = static_cast<int>(std::lround(f.pointSizeF()));
    GrabarPreferencias();
    RedibujarPlano();
  });
  connect(Accion(fuentes, "mnuFontTablas", "&Tablas"), &QAction::triggered, this, [this] {
    Configuracion& cf = sesion_.config;
    bool aceptado = false;
    QFont inicial(QString::fromStdString(cf.NombreFuenteTablas), cf.TamanoFuenteTablas);
    QFont f = QFontDialog::getFont(&aceptado, inicial, this, "Fuente para las Tablas");
    if (!aceptado) return;
    cf.NombreFuenteTablas = f.family().toStdString();
    cf.TamanoFuenteTablas = static_cast<int>(std::lround(f.pointSizeF()));
    GrabarPreferencias();
  });
  connect(Marca(configuracion, "mnuTemaColorPlano", "Tema Oscuro en el Plano"),
          &QAction::triggered, this, [this](bool activo) {
            sesion_.config.TemaColor = activo ? 1 : 0;
            RedibujarPlano();
            GrabarPreferencias();
          });
  connect(Marca(configuracion, "mnuPedirDatos", "&Pedir Datos al Insertar"), &QAction::triggered,
          this, [this](bool activo) { sesion_.config.PedirDatosAlInsertar = activo ? -1 : 0; });
  Accion(configuracion, "mnuPrecision", "&Ajuste de Coordenadas...");
  connect(Marca(configuracion, "mnuCalcularL", "Calcular &Longitudes"), &QAction::triggered,
          this, [this](bool activo) {
            sesion_.config.CalcularLongitudes = activo ? -1 : 0;
            RedibujarPlano();
          });
  Accion(configuracion, "mnuRadioCamaras", "&Radio de Cámaras");
  connect(Accion(configuracion, "mnuDecimales", "&Decimales"), &QAction::triggered, this,
          [this] { EditarDecimales(sesion_, ui_, this); });
  QAction* milimetros = Marca(configuracion, "mnuDmm", "Diámetros en milímetros");
  connect(milimetros, &QAction::triggered, this,
          [this, milimetros](bool activo) {
            // New projects and the diameter steps take the list of the chosen unit; a
            // damaged list keeps the unit as it was.
            std::string mensaje;
            auto lista = LeerDiametrosComerciales(sesion_.carpetas, activo, mensaje);
            if (!lista) {
              Mensaje m;
              m.texto = mensaje;
              m.icono = Icono::Exclamacion;
              ui_.Mostrar(m);
              milimetros->setChecked(!activo);
              return;
            }
            sesion_.DiametrosEnMilimetros = activo;
            sesion_.config.DiametrosEnMm = activo ? -1 : 0;
            sesion_.DiametrosComerciales = std::move(*lista);
            GrabarPreferencias();
            lblDiametros_->setText(activo ? "Diámetro en [mm]" : "Diámetro en [pulg]");
            lblDiametros_->adjustSize();
            RedibujarPlano();
          });
  connect(Marca(configuracion, "mnuExportarDDE", "Exportación Directa (DDE)"),
          &QAction::triggered, this, [this](bool activo) {
            sesion_.ExportacionDirecta = activo ? -1 : 0;
            std::string error;
            GrabarExportacionDirecta(sesion_.carpetas, sesion_.ExportacionDirecta, error);
          });
}

void VentanaPrincipal::CrearMenuEdicion() {
  const bool pluvial = sesion_.variante == Variante::Pluvial;
  QMenu* edicion = NuevoMenu(nullptr, "mnuEdicion", "&Edición");
  // The rain curve file chosen last, proposed by the next "Aplicar Curva de Lluvia".
  auto ultimaCurva = std::make_shared<std::string>();
  // Undo and redo of the project's history (Ctrl+Y stays with the rain curve).
  deshacer_ = Accion(edicion, "mnuDeshacer", "Deshacer", QKeySequence(Qt::CTRL | Qt::Key_Z));
  rehacer_ = Accion(edicion, "mnuRehacer", "Rehacer", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  auto pasos = [this] {
    deshacer_->setEnabled(historial_.PuedeDeshacer());
    deshacer_->setText(QString::fromStdString("Deshacer " + historial_.NombreDeshacer()).trimmed());
    rehacer_->setEnabled(historial_.PuedeRehacer());
    rehacer_->setText(QString::fromStdString("Rehacer " + historial_.NombreRehacer()).trimmed());
  };
  connect(edicion, &QMenu::aboutToShow, this, pasos);
  // The greyed items are for the open menu only: a disabled action also loses its shortcut,
  // and edits made later (plan tools, dialogs) would find Ctrl+Z dead. The handlers check.
  auto activos = [this] {
    deshacer_->setEnabled(true);
    rehacer_->setEnabled(true);
  };
  connect(edicion, &QMenu::aboutToHide, this, activos);
  connect(deshacer_, &QAction::triggered, this, [this] {
    if (calculando_ || !historial_.PuedeDeshacer()) return;
    doc_.Deshacer();
  });
  connect(rehacer_, &QAction::triggered, this, [this] {
    if (calculando_ || !historial_.PuedeRehacer()) return;
    doc_.Rehacer();
  });
  edicion->addSeparator();
  connect(Accion(edicion, "mnuPlano", "Dimensiones del P&lano..."), &QAction::triggered, this,
          &VentanaPrincipal::DimensionesPlanoMenu);
  Accion(edicion, "mnuRedAuto", "&Red Básica Automática...");
  edicion->addSeparator();
  connect(Accion(edicion, "mnuGenerales", "&Datos Generales...", QKeySequence("Ctrl+D")),
          &QAction::triggered, this, &VentanaPrincipal::GeneralesMenu);
  connect(Accion(edicion, "mnuNumero", "&Número de Tramos/Cámaras...", QKeySequence("Ctrl+U")),
          &QAction::triggered, this, &VentanaPrincipal::NumeroMenu);
  edicion->addSeparator();
  connect(Accion(edicion, "mnuCamaras", "Tabla de &Cámaras", QKeySequence("Ctrl+C")),
          &QAction::triggered, this, [this] { AbrirEditor(TipoEditor::Camaras); });
  connect(Accion(edicion, "mnuTramos", "Tabla de &Tramos", QKeySequence("Ctrl+T")),
          &QAction::triggered, this, [this] { AbrirEditor(TipoEditor::Tramos); });
  connect(Accion(edicion, "mnuDiametros", "Di&ametros"), &QAction::triggered, this,
          [this] { AbrirEditor(TipoEditor::Diametros); });
  if (pluvial) {
    edicion->addSeparator();
    connect(Accion(edicion, "mnuAplicarCurvaLLuvia", "Aplicar Cur&va de Lluvia", QKeySequence("Ctrl+Y")),
            &QAction::triggered, this, [this, ultimaCurva] {
              if (calculando_) return;
              AplicarCurvaDeLluvia(sesion_, ui_, historial_, *ultimaCurva);
            });
  }
}

void VentanaPrincipal::CrearMenuOpciones() {
  QMenu* opciones = NuevoMenu(nullptr, "mnuOpciones", "&Opciones");
  auto* metodos = new QActionGroup(this);
  QAction* batea = Marca(opciones, "mnuMetodoBatea", "Método Cota &Batea", QKeySequence("Ctrl+B"));
  QAction* energia =
      Marca(opciones, "mnuMetodoEnergia", "Método de la &Energía", QKeySequence("Ctrl+E"));
  metodos->addAction(batea);
  metodos->addAction(energia);
  connect(batea, &QAction::triggered, this, [this] { ElegirMetodoMenu(kMetodoBatea); });
  connect(energia, &QAction::triggered, this, [this] { ElegirMetodoMenu(kMetodoEnergia); });
  opciones->addSeparator();
  connect(Marca(opciones, "mnuDiametrosMinimos", "Diámetros &Mínimos"), &QAction::triggered,
          this, [this](bool activo) {
            const Proyecto& p = sesion_.proyecto;
            doc_.Ejecutar(std::make_unique<CambiarOpcionesCalculo>("Diámetros Mínimos", p, activo,
                                                                   p.IgnorarRestricciones));
          });
  connect(Marca(opciones, "mnuIgnorarRestricciones", "&Ignorar Restricciones"),
          &QAction::triggered, this, [this](bool activo) {
            const Proyecto& p = sesion_.proyecto;
            doc_.Ejecutar(std::make_unique<CambiarOpcionesCalculo>("Ignorar Restricciones", p,
                                                                   p.DiametrosMinimos, activo));
          });
  opciones->addSeparator();
  auto* modos = new QActionGroup(this);
  const char* nombresModo[] = {"mnuCalcularBateas", "mnuCalcularDiametros",
                               "mnuCalcularBateasDiametros", "mnuVerificar"};
  const char* textosModo[] = {"Calcular Cotas &Batea", "Calcular &Diámetros",
                              "Calcular Cotas Batea &y Diámetros", "&Verificar Red"};
  for (int m = 0; m < 4; ++m) {
    QAction* a = Marca(opciones, nombresModo[m], textosModo[m],
                       m == kVerificarRed ? QKeySequence("Ctrl+K") : QKeySequence());
    modos->addAction(a);
    connect(a, &QAction::triggered, this, [this, m] { ElegirModoMenu(m); });
  }
}

void VentanaPrincipal::CrearMenuResultados() {
  const bool pluvial = sesion_.variante == Variante::Pluvial;
  QMenu* resultados = NuevoMenu(nullptr, "mnuResultados", "&Resultados");
  connect(Accion(resultados, "mnuTablaCalculo", "Tabla de Cá&lculo", QKeySequence("Ctrl+L")),
          &QAction::triggered, this, [this] { TablaMenu(kTablaCalculo); });
  connect(Accion(resultados, "mnuTablaResulta", "Tabla de &Resultados", QKeySequence("Ctrl+R")),
          &QAction::triggered, this, [this] { TablaMenu(kTablaResultados); });
  connect(Accion(resultados, "mnuCantidades",
                 pluvial ? "Cantidades de &Obra" : "&Cantidades de Obra", QKeySequence("Ctrl+O")),
          &QAction::triggered, this, [this] { TablaMenu(kTablaCantidades); });
  connect(Accion(resultados, "mnuLineaPiezometrica", "Línea &Piezométrica..."), &QAction::triggered,
          this, &VentanaPrincipal::LineaPiezometricaMenu);
  resultados->addSeparator();
  Accion(resultados, "mnuPerfilCamara", "Esquema de Cá&mara", QKeySequence("Ctrl+F5"));
  Accion(resultados, "mnuPerfilTramo", "Esquema de Tramo", QKeySequence("Ctrl+F6"));
  Accion(resultados, "mnuPerfilSecuencia", "Perfil &Longitudinal", QKeySequence("Ctrl+F7"));
  resultados->addSeparator();
  connect(Accion(resultados, "mnuRecalcular", "&Recalcular"), &QAction::triggered, this,
          &VentanaPrincipal::RecalcularMenu);
}

void VentanaPrincipal::CrearMenuHerramientas() {
  const bool pluvial = sesion_.variante == Variante::Pluvial;
  QMenu* herramientas = NuevoMenu(nullptr, "mnuHerramientas", "&Herramientas");
  auto* grupo = new QActionGroup(this);
  const char* textosHerramienta[] = {"&Cámaras", "&Tramos", "&Eliminar", "&Zoom"};
  for (int i = 0; i < 4; ++i) {
    QAction* a = Marca(herramientas, qPrintable(QString("mnuTool%1").arg(i)), textosHerramienta[i],
                       QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_F1 + i)));
    grupo->addAction(a);
    connect(a, &QAction::triggered, this, [this, i] { ElegirHerramienta(i + 1); });
  }
  herramientas->addSeparator();
  Accion(herramientas, "mnuRenumera", "&Renumeración Automática...");
  herramientas->addSeparator();
  connect(Accion(herramientas, "mnuAjustarPlano", "&Ajustar Plano"), &QAction::triggered, this,
          &VentanaPrincipal::AjustarPlanoMenu);
  connect(Accion(herramientas, "mnuZoom", "&Zoom 100%"), &QAction::triggered, this, [this] {
    if (AreaPlano* plano = Plano(); plano && plano->Vista().ZoomActivo()) plano->Zoom100();
  });
  Accion(herramientas, "mnuCopiar", "Copiar Plano");
  if (pluvial) {
    herramientas->addSeparator();
    connect(Accion(herramientas, "mnuCurvasLluvia", "Curvas de &Lluvia"), &QAction::triggered, this, [this] {
      if (calculando_) return;
      Lluvias editor(sesion_, ui_, historial_, this);
      editor.exec();
    });
  }
}

void VentanaPrincipal::CrearMenuVer() {
  const bool pluvial = sesion_.variante == Variante::Pluvial;
  QMenu* ver = NuevoMenu(nullptr, "mnuVer", "&Ver");
  auto bandera = [this, ver](const char* nombre, const QString& texto, int Configuracion::*campo) {
    connect(Marca(ver, nombre, texto), &QAction::triggered, this, [this, campo](bool activo) {
      sesion_.config.*campo = activo ? -1 : 0;
      RedibujarPlano();
    });
  };
  bandera("mnuVerNumCamaras", "Numeración Cámaras", &Configuracion::VerNumCamaras);
  // The segment labels and the diameter text share one place: turning one on turns the
  // other off.
  auto exclusiva = [this, ver](const char* nombre, const QString& texto,
                               int Configuracion::*campo, const char* otra,
                               int Configuracion::*otroCampo) {
    connect(Marca(ver, nombre, texto), &QAction::triggered, this,
            [this, campo, otra, otroCampo](bool activo) {
              sesion_.config.*campo = activo ? -1 : 0;
              if (activo && sesion_.config.*otroCampo != 0) {
                sesion_.config.*otroCampo = 0;
                if (auto* a = findChild<QAction*>(otra)) a->setChecked(false);
              }
              RedibujarPlano();
            });
  };
  exclusiva("mnuVerNumTramos", "Numeración Tramos", &Configuracion::VerNumTramos, "mnuVerDyS",
            &Configuracion::VerDyS);
  exclusiva("mnuVerDyS", "Diámetro y Pendiente", &Configuracion::VerDyS, "mnuVerNumTramos",
            &Configuracion::VerNumTramos);
  bandera("mnuVerCotas", "Cotas", &Configuracion::VerCotas);
  bandera("mnuVerCamaras", pluvial ? "Cámaras" : "Camaras", &Configuracion::VerCamaras);
  connect(Marca(ver, "mnuVerFondo", "Imagen de &Fondo"), &QAction::triggered, this,
          [this](bool activo) {
            OpcionesPlano o = OpcionesPlanoDe(sesion_.proyecto);
            o.verFondo = activo ? -1 : 0;
            doc_.Ejecutar(std::make_unique<CambiarPlano>("Imagen de Fondo", sesion_.proyecto, o));
          });
  connect(Marca(ver, "mnuVerHilos", "&Líneas Auxiliares"), &QAction::triggered, this,
          [this, pluvial](bool activo) {
            sesion_.config.VerHilos = activo ? -1 : 0;
            // The cross-hair lines live on the overlay: no redraw, only their removal.
            if (!activo && pluvial)
              if (AreaPlano* plano = Plano()) plano->LimpiarCapa();
          });
  ver->addSeparator();
  connect(Marca(ver, "mnuVerTools", "&Herramientas"), &QAction::triggered, this,
          [this](bool activo) {
            sesion_.config.VerHerramientas = activo ? -1 : 0;
            GrabarPreferencias();
          });
  connect(Marca(ver, "mnuVerPanel", "Panel Horizontal"), &QAction::triggered, this,
          [this](bool activo) {
            sesion_.config.VerPanelHorizontal = activo ? -1 : 0;
            panel_->setVisible(activo);
            RedibujarPlano();
            GrabarPreferencias();
          });
}

void VentanaPrincipal::CrearMenuAyuda() {
  QMenu* ayuda = NuevoMenu(nullptr, "mnuAyuda", "Ayu&da");
  connect(Accion(ayuda, "mnuAyudaContenido", "&Contenido", QKeySequence(Qt::Key_F1)),
          &QAction::triggered, this, [this] { Ayuda(kContextoContenido); });
  connect(Accion(ayuda, "mnuComandos", "Comandos de &Teclado"), &QAction::triggered, this,
          [this] { Ayuda(kContextoTeclado); });
  ayuda->addSeparator();
  connect(Accion(ayuda, "mnuAyudaPistas", "&Pistas"), &QAction::triggered, this,
          &VentanaPrincipal::MostrarPistas);
  ayuda->addSeparator();
  connect(Accion(ayuda, "mnuWeb", "Ir a la Página Web"), &QAction::triggered, this, [this] {
    std::string web = sesion_.datosPrograma.Web;
    AbrirDireccion("http://" + QString::fromStdString(web.empty() ? "www.cauzal.example" : web));
  });
  connect(Accion(ayuda, "mnuMail", "Enviar e-mail"), &QAction::triggered, this, [this] {
    std::string correo = sesion_.datosPrograma.Correo;
    QUrl direccion("mailto:" +
                   QString::fromStdString(correo.empty() ? "soporte@cauzal.example" : correo));
    QUrlQuery consulta;
    consulta.addQueryItem("subject",
                          "Usuario " + QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    consulta.addQueryItem("body", "Texto del mensaje");
    direccion.setQuery(consulta);
    AbrirDireccion(direccion.toString());
  });
  ayuda->addSeparator();
  connect(Accion(ayuda, "mnuAcerca", "Acerca &de"), &QAction::triggered, this,
          &VentanaPrincipal::AcercaDe);
}

// The plan's context menu, shown by the plan tools.
void VentanaPrincipal::CrearMenuEmergente() {
  auto* emergente = new QMenu(this);
  emergente->setObjectName("mnuEmerge");
  Accion(emergente, "mnuPropsElegido", "&Propiedades");
  Accion(emergente, "mnuEliminarElegido", "&Eliminar");
  Accion(emergente, "mnuPerfilElegido", "Per&fil");
}

}  // namespace cauzal::gui
