/*
 * Runs the main window of the program: the menus, the button panel, the plan area and the status
 * bar over one Documento and its session. Commands check calculando_ first, so none starts while a
 * run is in progress. Runs go through Calculando, which disables the menus and panel and hands the
 * work to the document. Changes reach the window as the document's Cambiado notice, which
 * Refrescar turns into redrawing the plan, enabling menus, marking checks and updating the undo
 * texts and caption. Start-up ends in PrimeraActivacion, called at the first activation or from a
 * timer. Closing asks to save, then stores the preferences and geometry.
 */
#include "shell/ventana_principal.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPointer>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

#include "drawing/geometria_plano.h"
#include "drawing/plano_dxf.h"
#include "edit/comandos_plano.h"
#include "editors/dialogo_piezometrica.h"
#include "editors/dialogos_datos.h"
#include "editors/editor_tabla.h"
#include "engine/calculo.h"
#include "engine/linea_piezometrica.h"
#include "engine/tablas_resultados.h"
#include "model/archivos.h"
#include "model/comandos_archivo.h"
#include "model/inicio.h"
#include "model/numeros.h"
#include "plan/area_plano.h"
#include "plan/dimensiones_plano.h"
#include "plan/esquemas_color.h"
#include "plan/paleta_herramientas.h"
#include "sanitary/importar_proyecto.h"
#include "shell/acerca.h"
#include "shell/resultados.h"
#include "shell/dialogo_swmm.h"
#include "swmm/archivo_inp.h"
#include "swmm/comando_importar_swmm.h"
#include "widgets/ayuda.h"
#include "widgets/geometria_ventana.h"
#include "widgets/interaccion_qt.h"
#include "widgets/plataforma.h"
#include "widgets/tira_imagenes.h"

namespace cauzal::gui {

namespace {

constexpr int kAltoPanel = 41;        // 4 + 33 + 4 pixels

}  // namespace

VentanaPrincipal::VentanaPrincipal(Documento& documento, InteraccionQt& ui, QWidget* padre)
    : QMainWindow(padre), doc_(documento), sesion_(documento.sesion()), ui_(ui),
      historial_(documento.historia()) {
  setObjectName(sesion_.variante == Variante::Pluvial ? "Pluvial" : "Sanitario");
  // After a failed run the failing segment opens in its dialog; what is accepted there is a
  // step of the history like any other edit, after the run's own step.
  sesion_.EditarTramo = [this](int tramo) {
    return doc_.FueraDeCorrida([&] { return EditarTramo(sesion_, ui_, historial_, tramo, this); });
  };
  // Menus and panel come first: MarcarMenus, HabilitarMenusProyecto and ConstruirRecientes below
  // look up actions by name and use what they find.
  CrearMenus();
  CrearPanel();

  auto* centro = new QWidget(this);
  auto* capas = new QVBoxLayout(centro);
  capas->setContentsMargins(0, 0, 0, 0);
  capas->setSpacing(0);
  capas->addWidget(panel_);
  plano_ = new AreaPlano(sesion_, centro);
  capas->addWidget(plano_, 1);
  setCentralWidget(centro);

  estado_ = new QLabel(this);
  estado_->setObjectName("Panel3D1");
  estado_->setFrameShape(QFrame::Panel);
  estado_->setFrameShadow(QFrame::Sunken);
  statusBar()->addWidget(estado_, 1);
  archivoEscrito_ = new QLabel(this);
  archivoEscrito_->setObjectName("lblArchivoEscrito");
  archivoEscrito_->setTextFormat(Qt::RichText);
  archivoEscrito_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  // The label's links are file URLs built by MostrarArchivoEscrito; activating one opens the file
  // or its folder with the desktop's default handler.
  connect(archivoEscrito_, &QLabel::linkActivated, this,
          [](const QString& enlace) { QDesktopServices::openUrl(QUrl(enlace)); });
  senalados_ = new QLabel(this);
  senalados_->setObjectName("lblSenalados");
  senalados_->setStyleSheet("color: #c00000");
  senalados_->hide();
  statusBar()->addPermanentWidget(senalados_);
  statusBar()->addPermanentWidget(archivoEscrito_);
  statusBar()->setSizeGripEnabled(true);
  // The interaction may outlive this window (tests open several on one).
  ui_.alEscribirArchivo = [ventana = QPointer<VentanaPrincipal>(this)](const std::string& ruta) {
    if (ventana) ventana->MostrarArchivoEscrito(ruta);
  };

  ConectarPlano();
  CargarOpcionesPiezometrica(sesion_);
  MarcarMenus();
  HabilitarMenusProyecto(false);
  ConstruirRecientes();
  // The panel's visibility comes from the settings, after the menus have been marked from them.
  panel_->setVisible(sesion_.config.VerPanelHorizontal != 0);
  RestaurarGeometria(this, ArchivoGeometria());
  // Connected last, once every widget Refrescar touches exists.
  connect(&doc_, &Documento::Cambiado, this, &VentanaPrincipal::Refrescar);
  Actualizar();
}

void VentanaPrincipal::Refrescar(unsigned cambios) {
  using namespace cambio;
  AreaPlano* plano = Plano();
  // A new project rebuilds the plan, which covers any change of extents; a plan change alone only
  // resizes it.
  if (cambios & kProyecto) {
    if (plano) plano->NuevoPlano();
  } else if ((cambios & kPlano) && plano) {
    plano->DimensionarPlano();  // the extents may be new
  }
  // The marks of a grade line check belong to the design it checked.
  if ((cambios & (kTablas | kGenerales | kOpciones | kProyecto | kResultados)) && plano &&
      plano->HayMarcas()) {
    plano->MarcarTramos({});
    senalados_->hide();
  }
  // A change of options alone does not redraw; it only re-marks the menus below.
  if (cambios & (kTablas | kGenerales | kPlano | kProyecto | kResultados)) RedibujarPlano();
  // A new project sets its menus by its own rule (HabilitarMenusProyecto).
  if ((cambios & kFilas) && !(cambios & kProyecto)) HabilitarMenus();
  if (cambios & (kOpciones | kPlano | kProyecto)) MarcarMenus();
  // An empty name would leave a trailing space after "Deshacer", hence the trim.
  deshacer_->setText(QString::fromStdString("Deshacer " + historial_.NombreDeshacer()).trimmed());
  rehacer_->setText(QString::fromStdString("Rehacer " + historial_.NombreRehacer()).trimmed());
  Actualizar();
}

Resultado VentanaPrincipal::Grabar(bool como) {
  // The document is told of the save only on success; the recent list and caption are rebuilt in
  // every case.
  const Resultado r = GrabarProyecto(sesion_, como);
  if (r == Resultado::Completado) doc_.Grabado();
  ConstruirRecientes();
  Actualizar();
  return r;
}

void VentanaPrincipal::CrearPanel() {
  panel_ = new QWidget(this);
  panel_->setObjectName("Picture1");
  panel_->setFixedHeight(kAltoPanel);
  const std::string& carpeta = sesion_.carpetas.programa;
  TiraImagenes normal = CargarTira("tools3f.bmp", 8, carpeta);
  TiraImagenes presionada = CargarTira("tools3o.bmp", 8, carpeta);
  const char* avisos[] = {" Nuevo Proyecto [Ctrl+N] ",
                          " Abrir Proyecto [Ctrl+A] ",
                          " Grabar Proyecto [Ctrl+G] ",
                          " Calcular Cotas Batea ",
                          " Calcular Diámetros ",
                          " Calcular Diámetros y Cotas Batea ",
                          " Verificar Red ",
                          " Ayuda [F1] "};
  // Buttons are 33 wide with 2 between them; 33 more before buttons 3 and 7 leaves the group gaps,
  // so x runs 10, 45, 80 and then 148 for button 3.
  int x = 10;
  for (int i = 0; i < 8; ++i) {
    if (i == 3 || i == 7) x += 33;  // groups: files, calculation, help
    auto* boton = new BotonImagen(normal.CopyCell(i + 1), presionada.CopyCell(i + 1), panel_);
    boton->setObjectName(QString("imgTool%1").arg(i));
    boton->setToolTip(avisos[i]);
    boton->setGeometry(x, 4, 33, 33);
    botones_.push_back(boton);
    x += 33 + 2;
  }
  connect(botones_[0], &BotonImagen::Pulsado, this, &VentanaPrincipal::NuevoProyectoMenu);
  connect(botones_[1], &BotonImagen::Pulsado, this, &VentanaPrincipal::AbrirProyectoMenu);
  connect(botones_[2], &BotonImagen::Pulsado, this, &VentanaPrincipal::GrabarProyectoMenu);
  // Buttons 3 to 6 choose calculation modes 0 to 3, the order of kModos in TextoEstado, and then
  // open the results table through TablaMenu, which runs the calculation.
  for (int m = 0; m < 4; ++m)
    connect(botones_[std::size_t(3 + m)], &BotonImagen::Pulsado, this, [this, m] {
      ElegirModoMenu(m);
      TablaMenu(kTablaResultados);
    });
  connect(botones_[7], &BotonImagen::Pulsado, this, [this] { Ayuda(kContextoContenido); });

  lblDiametros_ = new QLabel(panel_);
  lblDiametros_->setObjectName("lblDiametros");
  lblDiametros_->setText(sesion_.DiametrosEnMilimetros ? "Diámetro en [mm]" : "Diámetro en [pulg]");
  lblDiametros_->adjustSize();
  // After the loop x is 356, just past the last button; the label starts 31 pixels further on and
  // is centred vertically in the panel.
  lblDiametros_->move(x - 2 + 33, (kAltoPanel - lblDiametros_->height()) / 2);
}

void VentanaPrincipal::MarcarMenus() {
  const Configuracion& c = sesion_.config;
  const Proyecto& p = sesion_.proyecto;
  // An action that cannot be found is skipped.
  auto marcar = [this](const char* nombre, bool activo) {
    if (auto* a = findChild<QAction*>(nombre)) a->setChecked(activo);
  };
  marcar("mnuExportarDDE", sesion_.ExportacionDirecta != 0);
  marcar("mnuDmm", sesion_.DiametrosEnMilimetros);
  marcar("mnuTemaColorPlano", c.TemaColor == 1);
  marcar("mnuVerNumCamaras", c.VerNumCamaras != 0);
  marcar("mnuVerNumTramos", c.VerNumTramos != 0);
  marcar("mnuVerDyS", c.VerDyS != 0);
  marcar("mnuVerCotas", c.VerCotas != 0);
  marcar("mnuVerCamaras", c.VerCamaras != 0);
  marcar("mnuVerHilos", c.VerHilos != 0);
  marcar("mnuVerTools", c.VerHerramientas != 0);
  marcar("mnuVerPanel", c.VerPanelHorizontal != 0);
  marcar("mnuVerFondo", p.VerFondo != 0);
  marcar("mnuPedirDatos", c.PedirDatosAlInsertar != 0);
  marcar("mnuCalcularL", c.CalcularLongitudes != 0);
  marcar("mnuCalcularBateas", c.ModoCalculo == kCalcularBateas);
  marcar("mnuCalcularDiametros", c.ModoCalculo == kCalcularDiametros);
  marcar("mnuCalcularBateasDiametros", c.ModoCalculo == kBateasYDiametros);
  marcar("mnuVerificar", c.ModoCalculo == kVerificarRed);
  marcar("mnuMetodoBatea", c.MetodoCalculo == kMetodoBatea);
  marcar("mnuMetodoEnergia", c.MetodoCalculo == kMetodoEnergia);
  marcar("mnuDiametrosMinimos", p.DiametrosMinimos);
  marcar("mnuIgnorarRestricciones", p.IgnorarRestricciones);
  // Tools 1 to 4 map to the actions mnuTool0 to mnuTool3.
  marcar(qPrintable(QString("mnuTool%1").arg(herramienta_ - 1)), true);
}

void VentanaPrincipal::HabilitarMenus() {
  const Proyecto& p = sesion_.proyecto;
  // Chambers need at least one chamber and segments at least one segment; options and diameters
  // need both.
  bool camaras = p.NumCamaras() > 0;
  bool tramos = p.NumTramos() > 0;
  findChild<QAction*>("mnuCamaras")->setEnabled(camaras);
  findChild<QAction*>("mnuTramos")->setEnabled(tramos);
  findChild<QMenu*>("mnuOpciones")->menuAction()->setEnabled(camaras && tramos);
  findChild<QAction*>("mnuDiametros")->setEnabled(camaras && tramos);
  // The results menu is only ever turned on here, never off.
  if (camaras && tramos) findChild<QMenu*>("mnuResultados")->menuAction()->setEnabled(true);
}

void VentanaPrincipal::HabilitarMenusProyecto(bool habilitar) {
  findChild<QAction*>("mnuCamaras")->setEnabled(habilitar);
  findChild<QAction*>("mnuTramos")->setEnabled(habilitar);
  findChild<QAction*>("mnuDiametros")->setEnabled(habilitar);
  findChild<QMenu*>("mnuOpciones")->menuAction()->setEnabled(habilitar);
  findChild<QMenu*>("mnuResultados")->menuAction()->setEnabled(habilitar);
}

void VentanaPrincipal::ConstruirRecientes() {
  const auto& lista = sesion_.config.ArchivosRecientes;
  // The entries go between their separator and the one before "Salir".
  QList<QAction*> acciones = archivo_->actions();
  qsizetype iSalir = acciones.indexOf(salir_);
  // New entries are inserted before the action just above Salir, so they stay in order above it.
  QAction* separadorSalir = acciones[iSalir - 1];
  for (std::size_t i = 0; i < lista.size() && i < std::size_t(kMaxRecientes); ++i) {
    // Entries are created only when the list outgrows those made before; existing ones are reused
    // and relabelled. Entry i sits at recientes_[i + 1].
    if (recientes_.size() <= i + 1) {
      auto* entrada = new QAction(this);
      entrada->setObjectName(QString("mnuListArchivos%1").arg(i + 1));
      archivo_->insertAction(separadorSalir, entrada);
      connect(entrada, &QAction::triggered, this,
              [this, entrada] { ElegirReciente(entrada->data().toString()); });
      recientes_.push_back(entrada);
    }
    QAction* entrada = recientes_[i + 1];
    QString ruta = QString::fromStdString(lista[i]);
    entrada->setData(ruta);
    // Ampersands in the path are doubled so they show instead of making a mnemonic; the leading &1
    // to &n are the mnemonics, so the second entry reads "&2 " and its path.
    entrada->setText("&" + QString::number(i + 1) + " " + QString(ruta).replace("&", "&&"));
    entrada->setVisible(true);
  }
  // Entries past the list are hidden, not deleted, so a later, longer list can reuse them.
  for (std::size_t i = lista.size() + 1; i < recientes_.size(); ++i) recientes_[i]->setVisible(false);
  recientes_[0]->setVisible(!lista.empty());
}

// --- Caption and status ------------------------------------------------------------------

void VentanaPrincipal::Actualizar() {
  const Proyecto& p = sesion_.proyecto;
  QString variante = sesion_.variante == Variante::Pluvial ? " [Pluvial] - " : " [Sanitario] - ";
  setWindowTitle("Cauzal" + variante + QString::fromStdString(p.Generales.Titulo));
  estado_->setText(TextoEstado());
}

QString VentanaPrincipal::TextoEstado() const {
  const Proyecto& p = sesion_.proyecto;
  const char sep = sesion_.SeparadorDecimal;
  auto regional = [sep](double v) { return QString::fromStdString(TextoRegional(v, sep)); };
  auto mascara = [sep](double v) {
    return QString::fromStdString(FormatoMascara(v, "#####0.00", sep));
  };
  const QString blancos(6, ' ');
  static const char* const kModos[] = {" Calcular Cotas", " Calcular Diámetros",
                                       " Calcular Cotas y Diámetros", " Verificar Red"};
  // Modes outside 0 to 3 show as the nearest end of kModos.
  int modo = std::clamp(sesion_.config.ModoCalculo, 0, 3);
  QString texto = " [" + QString::fromStdString(p.ArchivoProyecto) + "]";
  // A project never saved counts as unsaved even when it is unmodified.
  if (p.ProyectoModificado || p.ArchivoProyecto.empty()) texto += " [ ¡SIN GRABAR! ]";
  texto += blancos + kModos[modo];
  // A whole percentage: the wheel gives factors such as 1.5625.
  texto += blancos + "Zoom: " + regional(std::round(factorZoom_ * 100)) + "%";
  texto += blancos + "PAPEL: [" + regional(p.PlanoXmin) + "," + regional(p.PlanoYmin) + "]-[" +
           regional(p.PlanoXmax) + "," + regional(p.PlanoYmax) + "]";
  texto += blancos + "COORD: " + mascara(cursorX_) + " , " + mascara(cursorY_);
  return texto;
}

// --- File commands -----------------------------------------------------------------------

void VentanaPrincipal::NuevoProyectoMenu() {
  if (calculando_) return;
  Resultado r = ComandoNuevoProyecto(sesion_);
  ConstruirRecientes();
  // On a new project the menus stay off until it has content, the tool is chosen again to clear
  // the chosen element, every view is notified, and the general data dialog opens.
  if (r == Resultado::Completado) {
    HabilitarMenusProyecto(false);
    ElegirHerramienta(herramienta_);
    doc_.Avisar(cambio::kTodo);
    GeneralesMenu();
    return;
  }
  Actualizar();  // a save asked for first shows in the caption
}

void VentanaPrincipal::GeneralesMenu() {
  if (calculando_) return;
  EditarGenerales(sesion_, ui_, historial_, this);
}

void VentanaPrincipal::NumeroMenu() {
  if (calculando_) return;
  EditarNumero(sesion_, ui_, historial_, this);
}

void VentanaPrincipal::AbrirProyectoMenu() { AbrirReciente(QString()); }

void VentanaPrincipal::AbrirReciente(const QString& ruta) {
  if (calculando_) return;
  // The Open command passes an empty path; recent entries pass their stored path.
  Resultado r = AbrirProyecto(sesion_, ruta.toStdString());
  ConstruirRecientes();
  if (r == Resultado::Completado) {
    HabilitarMenusProyecto(true);
    doc_.Avisar(cambio::kTodo);
    return;
  }
  Actualizar();  // a save asked for first shows in the caption
}

void VentanaPrincipal::ElegirReciente(const QString& ruta) {
  if (calculando_) return;
  std::string base = ruta.toStdString();
  // Recent entries are stored without extension; the session's extension is added back to test for
  // the file.
  if (!ExisteArchivo(ConExtension(base, sesion_.Extension()))) {
    // The file was moved or deleted since: the entry goes, and the user is told why.
    Mensaje m;
    m.texto = "No se encontró el proyecto\n" + base + "." + sesion_.Extension() +
              "\n\nSe quitará de la lista de proyectos recientes.";
    m.titulo = "Abrir Proyecto";
    m.icono = Icono::Exclamacion;
    ui_.Mostrar(m);
    // Preferences are written only when an entry was actually removed.
    if (QuitarReciente(sesion_.config, base)) GrabarPreferencias();
    ConstruirRecientes();
    return;
  }
  AbrirReciente(ruta);
}

void VentanaPrincipal::MostrarArchivoEscrito(const std::string& ruta) {
  const QFileInfo archivo(QFile::decodeName(ruta.c_str()));
  // Fully encoded file URLs, escaped again for HTML, so names with spaces or markup characters
  // stay intact in the rich-text label.
  const QString enlace = QUrl::fromLocalFile(archivo.absoluteFilePath()).toString(QUrl::FullyEncoded);
  const QString carpeta = QUrl::fromLocalFile(archivo.absolutePath()).toString(QUrl::FullyEncoded);
  archivoEscrito_->setText(QString("Grabado: %1 &nbsp;<a href=\"%2\">Abrir</a> &nbsp;<a href=\"%3\">Carpeta</a>")
                               .arg(archivo.fileName().toHtmlEscaped(), enlace.toHtmlEscaped(),
                                    carpeta.toHtmlEscaped()));
  archivoEscrito_->setToolTip(archivo.absoluteFilePath());
}

QString VentanaPrincipal::ArchivoGeometria() const {
  const char* nombre = sesion_.variante == Variante::Pluvial ? "tormen" : "cloacal";
  // One geometry file per variant in the user folder, so each variant keeps its own window place.
  return QString::fromStdString(sesion_.carpetas.usuario) + nombre + "-ventana.conf";
}

void VentanaPrincipal::GrabarProyectoMenu() {
  if (!calculando_) Grabar(false);
}

void VentanaPrincipal::GrabarComoMenu() {
  if (!calculando_) Grabar(true);
}

void VentanaPrincipal::GrabarPreferencias() {
  std::string error;
  GrabarConfiguracion(sesion_, error);  // a preference that cannot be kept stops nothing
}

// --- Calculation commands ----------------------------------------------------------------

template <class F>
void VentanaPrincipal::Calculando(F&& orden) {
  // A call during a run does nothing.
  if (calculando_) return;
  calculando_ = true;
  // The run lets events through so the progress window repaints: meanwhile no command
  // may start another run or change the project.
  menuBar()->setEnabled(false);
  panel_->setEnabled(false);
  // What the run reorders or fills in is one step of the history; the plan and the caption
  // follow from the document's notice.
  doc_.Correr(orden);
  menuBar()->setEnabled(true);
  panel_->setEnabled(true);
  calculando_ = false;
  MarcarMenus();  // a run may change the mode
}
// For the commands kept in other files of the window (shell/menus_perfiles.cpp).
template void VentanaPrincipal::Calculando(std::function<void()>&&);

void VentanaPrincipal::ElegirModoMenu(int modo) {
  if (calculando_) return;
  // The mode shows in the status text, so the caption is updated along with the checks.
  ElegirModo(sesion_, modo);
  MarcarMenus();
  Actualizar();
}

void VentanaPrincipal::ElegirMetodoMenu(int metodo) {
  if (calculando_) return;
  // The method does not appear in the status text, so only the checks are updated.
  ElegirMetodo(sesion_, metodo);
  MarcarMenus();
}

void VentanaPrincipal::RecalcularMenu() {
  Calculando([this] { Recalcular(sesion_); });
  if (plano_) plano_->setFocus();
}

void VentanaPrincipal::CalculoAutomatico() {
  Calculando([this] { CalcularAutomatico(sesion_); });
}

void VentanaPrincipal::AbrirEditor(TipoEditor tipo) {
  if (calculando_) return;
  Proyecto& p = sesion_.proyecto;
  if (tipo == TipoEditor::Tramos) {
    // The segments show their chambers' cover levels (and, when asked, the lengths between
    // them): a change of those is a step of the history like any other.
    Proyecto puesto = p;
    // The lengths (when enabled) and the cover levels are computed on a copy. Each cell of rows 1
    // to NumTramos that differs is then recorded in one undoable change.
    if (sesion_.config.CalcularLongitudes != 0) LongitudesDesdeCoordenadas(puesto);
    CopiarCotasTapa(puesto);
    auto cambio = std::make_unique<CambiarCeldas>("Copiar cotas de tapa", TablaEditada::Tramos);
    for (int k = 1; k <= p.NumTramos(); ++k)
      for (int c = 1; c <= p.TablaTramos.Columnas(); ++c)
        if (puesto.TablaTramos(k, c) != p.TablaTramos(k, c)) cambio->Poner(p, k, c, puesto.TablaTramos(k, c));
    // No step is pushed when nothing differs, so opening the editor alone leaves the history
    // unchanged.
    if (!cambio->SinEfecto()) historial_.Ejecutar(std::move(cambio));
  }
  {
    EditorTabla editor(tipo, doc_, ui_, primeraFila_[static_cast<int>(tipo)], this);
    editor.exec();
  }
  if (plano_) plano_->setFocus();
}

void VentanaPrincipal::TablaMenu(int tipo) {
  bool abrir = false;
  // PrepararTabla runs inside Calculando; the window opens after the run, with the menus enabled
  // again.
  Calculando([&] { abrir = PrepararTabla(sesion_, tipo); });
  if (abrir) AbrirResultados(FuenteResultados(sesion_, tipo, sesion_.SeparadorDecimal));
}

void VentanaPrincipal::LineaPiezometricaMenu() {
  {
    // The options dialog comes before the run; a cancel stops without calculating.
    DatosPiezometrica datos(sesion_.piezometrica, sesion_.SeparadorDecimal, this);
    if (datos.exec() != QDialog::Accepted) return;
    sesion_.piezometrica = datos.Opciones();
    RecordarOpcionesPiezometrica(sesion_);
  }
  bool abrir = false;
  // A failed design has said why; a grade line over its partial results would mislead.
  Calculando([&] {
    abrir = PrepararTabla(sesion_, kTablaResultados) &&
            sesion_.proyecto.Calculo.EstadoCalculo == kSinFalla;
  });
  if (!abrir) return;
  OpcionesPiezometrica o = sesion_.piezometrica;
  // The diameter unit is taken from the session at each run, not from the remembered options.
  o.diametrosEnMilimetros = sesion_.DiametrosEnMilimetros;
  LineaPiezometrica linea = CalcularLineaPiezometrica(sesion_.proyecto, o);
  MarcarSenalados(linea);
  AbrirResultados(FuentePiezometrica(sesion_, std::move(linea), o, sesion_.SeparadorDecimal));
}

// The segments the check flags stand out on the plan until the project changes.
void VentanaPrincipal::MarcarSenalados(const LineaPiezometrica& linea) {
  std::vector<char> marcados(linea.tramos.size(), 0);
  int cuantos = 0;
  // Starts at index 1, so entry 0 is never marked.
  for (std::size_t i = 1; i < linea.tramos.size(); ++i)
    if (Senalado(linea.tramos[i])) {
      marcados[i] = 1;
      ++cuantos;
    }
  // With no flagged segment, an empty vector is passed instead of a vector of zeros.
  if (AreaPlano* plano = Plano()) plano->MarcarTramos(cuantos > 0 ? std::move(marcados) : std::vector<char>{});
  senalados_->setText(cuantos == 1 ? QString("Línea piezométrica: 1 tramo señalado")
                                   : QString("Línea piezométrica: %1 tramos señalados").arg(cuantos));
  senalados_->setVisible(cuantos > 0);
}

// The export designs the network first, as the results commands do; the dialog chooses the
// form of the model, and keeps it for the next export of the session.
void VentanaPrincipal::ExportarSwmmMenu() {
  Calculando([this] {
    ExportarSwmm(sesion_, [this](OpcionesSwmm& o) {
      // A function-local static, so the chosen options carry over between exports for the life of
      // the program.
      static OpcionesSwmm anteriores;
      DialogoSwmm dialogo(sesion_, anteriores, this);
      if (dialogo.exec() != QDialog::Accepted) return false;
      o = anteriores = dialogo.Opciones();
      return true;
    });
  });
}

void VentanaPrincipal::ImportarSwmmMenu() {
  if (calculando_) return;
  if (ImportarSwmm(sesion_, historial_, "") == Resultado::Completado) {
    HabilitarMenusProyecto(false);
    HabilitarMenus();  // by the counts of the imported network
    doc_.Avisar(cambio::kTodo);
  }
  ConstruirRecientes();
  Actualizar();  // a save asked for first shows in the caption
}

void VentanaPrincipal::AbrirResultados(std::unique_ptr<FuenteTabla> tabla) {
  // Only one results window at a time: an open one is closed first.
  if (resultados_) resultados_->close();
  auto* ventana = new Resultados(std::move(tabla), sesion_, ui_, this);
  ventana->setAttribute(Qt::WA_DeleteOnClose);
  // Application-modal, yet show() returns at once, so the caller goes on while the window is up.
  ventana->setWindowModality(Qt::ApplicationModal);
  resultados_ = ventana;
  ventana->show();
}

// --- Tools and keys ----------------------------------------------------------------------

void VentanaPrincipal::ElegirHerramienta(int herramienta) {
  // Tools are 1 to 4; Space cycles 1, 2, 3, 4, 1 through herramienta_ % 4 + 1.
  herramienta_ = std::clamp(herramienta, 1, 4);
  if (auto* a = findChild<QAction*>(QString("mnuTool%1").arg(herramienta_ - 1))) a->setChecked(true);
  // Changing tool drops the chosen element.
  sesion_.proyecto.ElementoElegido = 0;
  if (plano_) plano_->unsetCursor();
  if (AreaPlano* plano = Plano()) plano->FijarHerramienta(herramienta_);
  if (auto* paleta = findChild<PaletaHerramientas*>()) paleta->FijarHerramienta(herramienta_);
  Actualizar();
}

void VentanaPrincipal::keyPressEvent(QKeyEvent* evento) {
  if (calculando_) return;
  switch (evento->key()) {
    case Qt::Key_Space:
      ElegirHerramienta(herramienta_ % 4 + 1);
      return;
    case Qt::Key_Delete:
      EliminarElegido();
      return;
    case Qt::Key_Escape:
      if (AreaPlano* plano = Plano()) plano->Escape();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The plan's double click on the selected element.
      if (AreaPlano* plano = Plano()) plano->Propiedades();
      return;
    default:
      QMainWindow::keyPressEvent(evento);
  }
}

void VentanaPrincipal::EliminarElegido() {
  // With tool 1 the selected chamber, with tool 2 the selected segment, after the question.
  if (AreaPlano* plano = Plano()) plano->EliminarElegido();
}

// --- Help, about, tips -------------------------------------------------------------------

void VentanaPrincipal::Ayuda(int contexto) {
  MostrarAyuda(this, sesion_.carpetas.programa, contexto, ui_);
}

void VentanaPrincipal::AcercaDe() {
  Acerca acerca(sesion_.variante, QString::fromStdString(sesion_.carpetas.programa), true, this);
  AyudaConF1(&acerca, sesion_.carpetas.programa, kContextoAcerca, ui_);
  acerca.exec();
}

void VentanaPrincipal::MostrarPistas() {
  // A second request raises the tips window already open instead of opening another.
  if (auto* abierta = findChild<Pistas*>()) {
    abierta->raise();
    abierta->activateWindow();
    return;
  }
  auto* pistas = new Pistas(sesion_, pistas_, this);
  AyudaConF1(pistas, sesion_.carpetas.programa, kContextoPistas, ui_);
  pistas->setAttribute(Qt::WA_DeleteOnClose);
  pistas->show();
}

// --- Start-up, activation and closing --------------------------------------------------

void VentanaPrincipal::FijarPresentacion(Acerca* presentacion, QElapsedTimer reloj) {
  presentacion_ = presentacion;
  relojPresentacion_ = reloj;
  // Should the window never be activated (no window manager), the splash still goes.
  QTimer::singleShot(1500, this, [this] {
    if (!iniciada_) PrimeraActivacion();
  });
}

void VentanaPrincipal::ConectarPlano() {
  AreaPlano* plano = Plano();
  if (!plano) return;
  plano->FijarHerramienta(herramienta_);
  ConectarHerramientas(plano);
  // Zoom and cursor are copied here so TextoEstado builds the status from this window's own
  // fields.
  connect(plano, &AreaPlano::EstadoCambiado, this, [this, plano] {
    factorZoom_ = plano->Vista().FactorZoom();
    cursorX_ = plano->CursorX();
    cursorY_ = plano->CursorY();
    Actualizar();
  });
}

void VentanaPrincipal::RedibujarPlano() {
  if (plano_) plano_->DibujarPlano();
}

void VentanaPrincipal::DimensionesPlanoMenu() {
  if (calculando_) return;
  DimensionesPlano dialogo(doc_, this);
  AyudaConF1(&dialogo, sesion_.carpetas.programa, kContextoDimensionesPlano, ui_);
  dialogo.exec();  // the dialog's step is the change
}

void VentanaPrincipal::AjustarPlanoMenu() {
  if (calculando_) return;
  Mensaje m;
  m.titulo = "Ajustar Plano";
  m.icono = Icono::Pregunta;
  m.botones = Botones::SiNo;
  m.texto = "El sistema ajustará las automáticamente las dimensiones del\n"
            "plano, de manera que su área abarque justamente todo\n"
            "el alcantarillado.\n\n"
            "Está seguro de realizar esta operación? \n";
  if (ui_.Mostrar(m) != Respuesta::Si) return;
  const Proyecto& p = sesion_.proyecto;
  // The limits come from the chamber table; the change goes through the document as one undoable
  // step named "Ajustar Plano".
  const LimitesPlano l = LimitesAjustados(p.TablaCamaras);
  doc_.Ejecutar(std::make_unique<CambiarPlano>("Ajustar Plano", p,
                                               ConExtensiones(p, l.xmin, l.xmax, l.ymin, l.ymax)));
}

void VentanaPrincipal::PrimeraActivacion() {
  // Set first, so the timer and the activation handler, both guarded by !iniciada_, run this only
  // once.
  iniciada_ = true;
  if (presentacion_ && relojPresentacion_.isValid()) {
    // The splash stays up at least one second from the start of its clock: with 400 ms gone, the
    // thread sleeps 600 ms before closing it.
    qint64 falta = 1000 - relojPresentacion_.elapsed();
    if (falta > 0) QThread::msleep(static_cast<unsigned long>(falta));
  }
  Actualizar();
  if (presentacion_) presentacion_->close();
  // Lets the splash's closing be processed before the tips are considered.
  QCoreApplication::processEvents();
  if (sesion_.config.MostrarPistas != 0) MostrarPistasCuandoLibre();
}

void VentanaPrincipal::MostrarPistasCuandoLibre() {
  constexpr int kPasoMs = 250, kPasosLibres = 2;  // half a second with nothing open
  auto* espera = new QTimer(this);
  espera->setInterval(kPasoMs);
  // Counts consecutive free ticks, and any busy tick starts the count over, so the tips appear
  // only after two free 250 ms ticks in a row.
  libreDesde_ = 0;
  connect(espera, &QTimer::timeout, this, [this, espera] {
    const bool ocupada = QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
                         !isVisible() || calculando_;
    libreDesde_ = ocupada ? 0 : libreDesde_ + 1;
    if (libreDesde_ < kPasosLibres) return;
    espera->stop();
    espera->deleteLater();
    // The setting is checked again, since it may have been turned off while waiting.
    if (sesion_.config.MostrarPistas != 0) MostrarPistas();
  });
  espera->start();
}

void VentanaPrincipal::changeEvent(QEvent* evento) {
  QMainWindow::changeEvent(evento);
  // Only an activation that leaves this window active matters here.
  if (evento->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  if (!iniciada_) {
    // After the activation has been handled: the tips window must come up over this one.
    QTimer::singleShot(0, this, [this] {
      if (!iniciada_) PrimeraActivacion();
    });
    return;
  }
  // Every change of the project comes with the document's notice: nothing to redraw here.
}

void VentanaPrincipal::closeEvent(QCloseEvent* evento) {
  if (calculando_) {
    evento->ignore();
    return;
  }
  Proyecto& p = sesion_.proyecto;
  if (p.ProyectoModificado) {
    Mensaje m;
    m.texto = "Se han realizado cambios, desea grabar el proyecto?";
    m.titulo = "Salir de Cauzal";
    m.icono = Icono::Pregunta;
    m.botones = Botones::SiNoCancelar;
    m.porDefecto = Respuesta::Si;
    Respuesta r = ui_.Mostrar(m);
    // A save that did not complete (cancelled dialog, write error) keeps the program open.
    if (r == Respuesta::Cancelar || (r == Respuesta::Si && Grabar(false) != Resultado::Completado)) {
      evento->ignore();
      return;
    }
  }
  // Preferences and window geometry are stored only once closing is certain.
  GrabarPreferencias();
  GuardarGeometria(this, ArchivoGeometria());
  // The windows that belong to this one (help, tips) go with it.
  for (QWidget* hija : findChildren<QWidget*>()) {
    if (hija->isWindow() && hija->isVisible()) hija->close();
  }
  evento->accept();
}

}  // namespace cauzal::gui
