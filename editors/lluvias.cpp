// The rain curve editor: grid, edit box, keys, plot and the curve file commands.
#include "editors/lluvias.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "editors/grafico_lluvia.h"
#include "model/archivos.h"
#include "model/numeros.h"
#include "model/texto.h"
#include "printing/qt/imprimir_tabla.h"
#include "widgets/ayuda.h"
#include "widgets/interaccion_qt.h"
#include "widgets/plataforma.h"
#include "widgets/tira_imagenes.h"

namespace cauzal::gui {

namespace {

constexpr int kBanda = 43;            // height of the button band, pixels
constexpr int kAyudaLluvias = 10;     // help context of the editor
// The same mask formats the cells, filters the keys typed into the edit box and is matched by
// Buscar.
constexpr const char* kMascara = "###0.0";  // durations and intensities, shown and typed
constexpr const char* kSinDatos = "No hay datos en la Tabla";

}  // namespace

// The grid's rows: value j on row j - 1; column 0 the duration, column 1 the intensity.
class ModeloCurva : public QAbstractTableModel {
 public:
  // Holds a reference to the editor's EdicionCurva, so the editor's destructor deletes the model
  // before that member goes.
  ModeloCurva(const EdicionCurva& e, char decimal, QObject* padre)
      : QAbstractTableModel(padre), e_(e), decimal_(decimal) {}
  // The row count is fixed at kValoresCurva, whether or not the curve has that many nonzero
  // values.
  int rowCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : kValoresCurva; }
  int columnCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : 2; }
  QVariant data(const QModelIndex& i, int rol) const override {
    if (!i.isValid()) return {};
    if (rol == Qt::DisplayRole || rol == Qt::EditRole) {
      // Durations are not stored: row r shows DuracionCurva(r + 1). Intensities are read 1-based,
      // so row 0 shows value 1.
      const double v = i.column() == 0 ? DuracionCurva(i.row() + 1) : double{e_.Valor(i.row() + 1)};
      return QString::fromStdString(FormatoMascara(v, kMascara, decimal_));
    }
    if (rol == Qt::TextAlignmentRole)
      return QVariant::fromValue((i.column() == 0 ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter);
    return {};
  }
  QVariant headerData(int seccion, Qt::Orientation o, int rol) const override {
    if (o != Qt::Horizontal) return {};
    if (rol == Qt::DisplayRole) return seccion == 0 ? " Duración \n (min) " : " Intensidad \n (Lt/sg.Ha) ";
    if (rol == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
    return {};
  }
  Qt::ItemFlags flags(const QModelIndex& i) const override {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only the intensity column can be edited.
    if (i.isValid() && i.column() == 1) f |= Qt::ItemIsEditable;
    return f;
  }
  // Inserting, deleting, pasting or filling can shift many rows, so the whole table is reported as
  // changed.
  void Refrescar() { emit dataChanged(index(0, 0), index(kValoresCurva - 1, 1)); }

 private:
  const EdicionCurva& e_;
  char decimal_;
};

namespace {

// Commits the cell before a click moves the current cell away from it.
class FiltroClic : public QObject {
 public:
  FiltroClic(Lluvias& editor, QObject* padre) : QObject(padre), editor_(editor) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    // Runs before the view handles the press, so the typed text is committed while the old cell is
    // still current.
    if (e->type() == QEvent::MouseButtonPress) editor_.ConfirmarCelda();
    // Returning false lets the view still receive the click and move the current cell.
    return false;
  }

 private:
  Lluvias& editor_;
};

}  // namespace

// --- Lluvias -------------------------------------------------------------------------------

Lluvias::Lluvias(Sesion& sesion, InteraccionQt& ui, Historial& historial, QWidget* padre)
    : QDialog(padre), sesion_(sesion), ui_(ui), historial_(historial), edicion_(sesion.proyecto.CurvaLluvia) {
  setObjectName("Lluvias");
  decimal_ = sesion.SeparadorDecimal;
  // The thousands separator is the opposite of the session's decimal one; both feed ValorNumerico.
  miles_ = decimal_ == ',' ? '.' : ',';
  // Tests may replace this reader; by default it returns the system clipboard text.
  leerPortapapeles = [] { return QGuiApplication::clipboard()->text(); };

  const QFont fuente = FuenteTablas(sesion);
  setFont(fuente);

  modelo_ = new ModeloCurva(edicion_, decimal_, this);
  rejilla_ = new QTableView(this);
  PrepararRejilla(*rejilla_, *this);
  rejilla_->setModel(modelo_);
  rejilla_->setFont(fuente);
  rejilla_->verticalHeader()->hide();
  // The filter goes on the viewport because clicks on the cells land there, not on the view.
  rejilla_->viewport()->installEventFilter(new FiltroClic(*this, this));
  QFontMetrics medida(fuente);
  rejilla_->verticalHeader()->setDefaultSectionSize(medida.height() + 6);
  // The grid width is both frames, the vertical scroll bar and 2 pixels, plus each column added
  // below.
  int ancho = 2 * rejilla_->frameWidth() + rejilla_->verticalScrollBar()->sizeHint().width() + 2;
  for (int c = 0; c < 2; ++c) {
    const QString linea = modelo_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    int w = 0;
    // A header has two lines; the column is as wide as its wider line with two spaces in front.
    for (const QString& parte : linea.split('\n')) w = std::max(w, medida.horizontalAdvance("  " + parte));
    rejilla_->setColumnWidth(c, w + 10);
    ancho += w + 10;
  }
  // A fixed grid width leaves all the extra window width to the plot.
  rejilla_->setFixedWidth(ancho);
  connect(rejilla_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& actual, const QModelIndex&) {
            if (!actual.isValid()) return;
            if (actual.column() == 0) {
              // The durations are not edited: a click there goes to the row's intensity.
              rejilla_->selectionModel()->setCurrentIndex(modelo_->index(actual.row(), 1),
                                                          QItemSelectionModel::ClearAndSelect);
              return;
            }
            rejilla_->edit(actual);
            // Focus is set only while the dialog is visible, because during construction it is not
            // shown yet.
            if (CeldaRejilla* c = Celda(); c && isVisible()) c->setFocus();
            // The plot highlights the current value, row + 1.
            grafico_->Fijar(edicion_.Valores(), actual.row() + 1);
          });

  grafico_ = new GraficoLluvia(this);
  grafico_->FijarSeparador(decimal_);
  grafico_->setFont(fuente);

  CrearMenu();
  CrearBanda();
  auto* capas = new QVBoxLayout(this);
  capas->setContentsMargins(0, 0, 0, 0);
  capas->setSpacing(0);
  // The menu bar created in CrearMenu is handed to the layout so it sits above the grid.
  capas->setMenuBar(findChild<QMenuBar*>());
  auto* centro = new QHBoxLayout;
  centro->setSpacing(6);
  centro->addWidget(rejilla_);
  centro->addWidget(grafico_, 1);
  capas->addLayout(centro, 1);
  capas->addWidget(banda_);

  // The starting height fits the header and 22 rows.
  const int alto = rejilla_->horizontalHeader()->sizeHint().height() +
                   22 * rejilla_->verticalHeader()->defaultSectionSize() + 2 * rejilla_->frameWidth();
  resize(ancho + 520, alto + kBanda + 30);
  CentrarEnPantalla(this);
  ActualizarTitulo();
  // These calls must follow CrearMenu: Refrescar updates deshacer_ and rehacer_, which CrearMenu
  // creates.
  grafico_->Fijar(edicion_.Valores(), 1);
  IrA(1);
  Refrescar();
}

Lluvias::~Lluvias() {
  // The grid and its model read the editor's copy, a member: they go before it.
  delete rejilla_;
  delete modelo_;
}

void Lluvias::CrearMenu() {
  auto* barra = new QMenuBar(this);
  QMenu* curva = barra->addMenu("&Curva");
  // Each menu action commits the edit box first, so the command sees the typed value, and then
  // reopens the box on the current cell.
  auto accion = [this](QMenu* m, const QString& texto, const QKeySequence& tecla, auto f) {
    QAction* a = m->addAction(texto, this, [this, f] {
      ConfirmarCelda();
      f();
      rejilla_->edit(rejilla_->currentIndex());
    });
    if (!tecla.isEmpty()) a->setShortcut(tecla);
    // The shortcuts work anywhere in this window, including while the edit box has focus.
    a->setShortcutContext(Qt::WindowShortcut);
    return a;
  };
  accion(curva, "&Nueva Curva", QKeySequence(Qt::CTRL | Qt::Key_N), [this] { NuevaCurva(); });
  accion(curva, "&Abrir Curva...", QKeySequence(Qt::CTRL | Qt::Key_A), [this] { AbrirCurva(); });
  accion(curva, "&Grabar Curva", QKeySequence(Qt::CTRL | Qt::Key_G), [this] { GrabarCurva(); });
  accion(curva, "Grabar C&omo...", QKeySequence(Qt::CTRL | Qt::Key_O), [this] { GrabarComo(); });
  curva->addSeparator();
  accion(curva, "&Imprimir...", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Imprimir(); });
  QMenu* edicion = barra->addMenu("&Edición");
  deshacer_ = accion(edicion, "Deshacer", QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { Deshacer(); });
  deshacer_->setObjectName("mnuDeshacer");
  rehacer_ = accion(edicion, "Rehacer", QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { Rehacer(); });
  rehacer_->setObjectName("mnuRehacer");
  edicion->addSeparator();
  accion(edicion, "&Buscar...", QKeySequence(Qt::Key_F3), [this] { Buscar(false); });
  accion(edicion, "&Llenar la columna...", QKeySequence(Qt::CTRL | Qt::Key_F), [this] { Llenar(); });
  accion(edicion, "&Pegar columna", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V), [this] { Pegar(); });
  accion(edicion, "&Insertar fila", QKeySequence(Qt::CTRL | Qt::Key_Insert), [this] { InsertarFila(); });
  accion(edicion, "&Eliminar fila", QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { EliminarFila(); });
  edicion->addSeparator();
  accion(edicion, "Curva por &Fórmula...", QKeySequence(Qt::CTRL | Qt::Key_I), [this] { Formula(); });
}

void Lluvias::CrearBanda() {
  banda_ = new QWidget(this);
  banda_->setObjectName("banda");
  banda_->setFixedHeight(kBanda);
  struct Boton {
    const char* aviso;
    std::function<void()> orden;
  };
  // The order here is the order of the image strips: button i takes cell i + 1, and the strips are
  // loaded with as many cells as there are buttons.
  const std::vector<Boton> botones = {
      {" Nueva Curva [Ctrl+N] ", [this] { NuevaCurva(); }},
      {" Abrir Curva [Ctrl+A] ", [this] { AbrirCurva(); }},
      {" Grabar Curva [Ctrl+G] ", [this] { GrabarCurva(); }},
      {" Grabar Como [Ctrl+O] ", [this] { GrabarComo(); }},
      {" Buscar [F3] ", [this] { Buscar(false); }},
      {" Llenar la columna [Ctrl+F] ", [this] { Llenar(); }},
      {" Imprimir [Ctrl+P] ", [this] { Imprimir(); }},
  };
  const int celdas = static_cast<int>(botones.size());
  TiraImagenes normal = CargarTira("tools6f.bmp", celdas, sesion_.carpetas.programa);
  TiraImagenes presionada = CargarTira("tools6o.bmp", celdas, sesion_.carpetas.programa);
  for (int i = 0; i < celdas; ++i) {
    auto* boton = new BotonImagen(normal.CopyCell(i + 1), presionada.CopyCell(i + 1), banda_);
    boton->setObjectName(QString("imgTool%1").arg(i));
    boton->setToolTip(botones[static_cast<std::size_t>(i)].aviso);
    // Buttons are 33 pixels square and 37 apart, so the third one starts at x = 5 + 37 * 2 = 79.
    boton->setGeometry(5 + 37 * i, 6, 33, 33);
    auto orden = botones[static_cast<std::size_t>(i)].orden;
    connect(boton, &BotonImagen::Pulsado, this, [this, orden] {
      ConfirmarCelda();
      orden();
      rejilla_->edit(rejilla_->currentIndex());
      if (CeldaRejilla* c = Celda()) c->setFocus();
    });
  }
  auto* formula = new QPushButton("Curva por &Fórmula...", banda_);
  formula->setObjectName("cmdFormula");
  formula->setToolTip(" Curva por Fórmula I = a / (t + b)^c [Ctrl+I] ");
  // Without focus the button does not take the keyboard from the edit box.
  formula->setFocusPolicy(Qt::NoFocus);
  formula->adjustSize();
  // The button sits 12 pixels after the last image button: with seven buttons x = 5 + 259 + 12 =
  // 276. It is centred vertically in the band.
  formula->move(5 + 37 * celdas + 12, (kBanda - formula->height()) / 2);
  connect(formula, &QPushButton::clicked, this, [this] {
    ConfirmarCelda();
    Formula();
    rejilla_->edit(rejilla_->currentIndex());
  });
}

CeldaRejilla* Lluvias::Celda() const { return CeldaAbierta(*rejilla_); }

std::string Lluvias::NombreCurva() const { return SinExtension(archivo_); }

void Lluvias::ActualizarTitulo() {
  setWindowTitle(QString::fromStdString("Curva de Lluvias [" + NombreCurva() + "]"));
}

CeldaRejilla* Lluvias::CrearCelda(const QModelIndex&, QWidget* padre) {
  // Ctrl+Z and Ctrl+Y stay the editor's in text mode: its undo list takes back the typing.
  return new CeldaRejilla(*this, kMascara, Qt::AlignRight | Qt::AlignVCenter, false, padre);
}

std::optional<QChar> Lluvias::Filtrar(const CeldaRejilla& celda, QChar tecla) const {
  return FiltrarEnCelda(celda, tecla, kMascara, decimal_);
}

// Without a current index the row is -1, and the result is still 1.
int Lluvias::Fila() const { return std::max(1, rejilla_->currentIndex().row() + 1); }

void Lluvias::IrA(int fila) {
  // Out-of-range rows are clamped to 1..kValoresCurva.
  fila = std::clamp(fila, 1, kValoresCurva);
  QModelIndex i = modelo_->index(fila - 1, 1);
  // Setting an index that is already current does not trigger the currentChanged handler, so the
  // box is opened directly if it is closed.
  if (i == rejilla_->currentIndex()) {
    if (!Celda()) rejilla_->edit(i);
  } else {
    rejilla_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
  }
  rejilla_->scrollTo(i);
}

void Lluvias::Refrescar() {
  modelo_->Refrescar();
  // The open edit box shows the value as it is now.
  if (CeldaRejilla* c = Celda()) {
    // The box is reloaded from the model after each change; in cell mode its text is selected so
    // typing replaces it.
    c->setText(rejilla_->currentIndex().data().toString());
    if (!c->ModoTexto()) c->selectAll();
  }
  grafico_->Fijar(edicion_.Valores(), Fila());
  deshacer_->setEnabled(edicion_.PuedeDeshacer());
  // trimmed keeps the label at plain "Deshacer" when the history gives no name.
  deshacer_->setText(QString::fromStdString("Deshacer " + edicion_.NombreDeshacer()).trimmed());
  rehacer_->setEnabled(edicion_.PuedeRehacer());
  rehacer_->setText(QString::fromStdString("Rehacer " + edicion_.NombreRehacer()).trimmed());
}

void Lluvias::ConfirmarCelda() {
  CeldaRejilla* c = Celda();
  // Unchanged text adds no command, so walking through cells leaves the undo list as it was.
  if (!c || c->text() == rejilla_->currentIndex().data().toString()) return;
  // The text is trimmed, parsed with the session separators and passed through UnDecimal before it
  // is stored in the current row.
  const float v = UnDecimal(ValorNumerico(Recortar(c->text().toStdString()), decimal_, miles_));
  edicion_.PonerValor(Fila(), v);
  Refrescar();
}

bool Lluvias::Tecla(QKeyEvent* e, bool modoTexto) {
  // Only Shift, Ctrl and Alt are kept, so keypad or other modifiers do not spoil the exact
  // comparisons below.
  const Qt::KeyboardModifiers m = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const int k = e->key();
  const int fila = Fila();
  // alto is the number of whole rows visible (at least 1); arriba is the first visible row,
  // 1-based.
  const int alto = std::max(1, rejilla_->viewport()->height() / rejilla_->verticalHeader()->defaultSectionSize());
  const int arriba = rejilla_->rowAt(0) + 1;
  auto mover = [this](int destino) {
    ConfirmarCelda();
    IrA(destino);
    return true;
  };
  // A command commits the box, runs, and then IrA on the current row reopens the box and gives it
  // focus.
  auto orden = [this](auto f) {
    ConfirmarCelda();
    f();
    IrA(Fila());
    if (CeldaRejilla* c = Celda()) c->setFocus();
    return true;
  };

  if (m & Qt::ControlModifier) {
    // In text mode the box's own Ctrl keys are answered false, so they go to the text.
    if (modoTexto && TeclaDelTexto(*e, false)) return false;
    if (m == (Qt::ControlModifier | Qt::AltModifier) && k == Qt::Key_V) return orden([this] { Pegar(); });
    // Both Ctrl+Shift+Z and Ctrl+Y redo.
    if ((m == (Qt::ControlModifier | Qt::ShiftModifier) && k == Qt::Key_Z) ||
        (m == Qt::ControlModifier && k == Qt::Key_Y))
      return orden([this] { Rehacer(); });
    // Any other Ctrl combination that also uses Shift or Alt is left to the box.
    if (m != Qt::ControlModifier) return false;
    switch (k) {
      // Ctrl+Z does not commit first, so Deshacer can still drop typing that is not yet committed.
      case Qt::Key_Z: Deshacer(); return true;
      case Qt::Key_N: return orden([this] { NuevaCurva(); });
      case Qt::Key_A: return orden([this] { AbrirCurva(); });
      case Qt::Key_G: return orden([this] { GrabarCurva(); });
      case Qt::Key_O: return orden([this] { GrabarComo(); });
      case Qt::Key_F: return orden([this] { Llenar(); });
      case Qt::Key_P: return orden([this] { Imprimir(); });
      case Qt::Key_I: return orden([this] { Formula(); });
      case Qt::Key_Insert: return orden([this] { InsertarFila(); });
      case Qt::Key_Delete: return orden([this] { EliminarFila(); });
      case Qt::Key_Home: return mover(1);
      case Qt::Key_End: return mover(kValoresCurva);
      default: return false;
    }
  }
  switch (k) {
    case Qt::Key_F1:
      MostrarAyuda(this, sesion_.carpetas.programa, kAyudaLluvias, ui_);
      return true;
    case Qt::Key_F3:
      return orden([this, m] { Buscar(m == Qt::ShiftModifier); });
    case Qt::Key_F2:
    case Qt::Key_Insert:
      // Insert with a modifier (Shift+Insert, for example) is left to the box.
      if (k == Qt::Key_Insert && m != Qt::NoModifier) return false;
      if (CeldaRejilla* c = Celda()) c->FijarModoTexto(!modoTexto);
      return true;
    case Qt::Key_Escape:
      // Escape commits the box first, so reject sees the typed value as a change.
      ConfirmarCelda();
      reject();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
      // In text mode Enter and Tab return to cell mode and commit without moving.
      if (modoTexto) {
        if (CeldaRejilla* c = Celda()) c->FijarModoTexto(false);
        ConfirmarCelda();
        return true;
      }
      // One column to fill: Enter goes down to the next duration.
      return mover(fila >= kValoresCurva ? arriba : fila + 1);
    case Qt::Key_Backtab:
      // Backtab on row 1 wraps to the last visible row: with arriba 1 and alto 20 that is row 20.
      return mover(fila <= 1 ? std::min(kValoresCurva, arriba + alto - 1) : fila - 1);
    case Qt::Key_Down:
      if (m != Qt::NoModifier) return false;
      // Past the last value the first row on screen; before the first, the last.
      return mover(fila >= kValoresCurva ? arriba : fila + 1);
    case Qt::Key_Up:
      if (m != Qt::NoModifier) return false;
      return mover(fila <= 1 ? std::min(kValoresCurva, arriba + alto - 1) : fila - 1);
    // PageDown moves alto - 1 rows: from row 5 with alto 20 it goes to row 24, clamped to the last
    // value.
    case Qt::Key_PageDown: return mover(std::min(kValoresCurva, fila + alto - 1));
    case Qt::Key_PageUp: return mover(std::max(1, fila - alto + 1));
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
      return !modoTexto;  // one editable column: nothing to move to
    default:
      return false;
  }
}

// --- Commands ------------------------------------------------------------------------------

bool Lluvias::HayDatos() {
  // A curve with values returns true silently; an empty one shows kSinDatos and returns false.
  if (TieneValores(edicion_.Valores())) return true;
  Mensaje m;
  m.texto = kSinDatos;
  ui_.Mostrar(m);
  return false;
}

bool Lluvias::PreguntarGrabar(const std::string& texto) {
  Mensaje m;
  m.texto = texto;
  m.icono = Icono::Pregunta;
  m.botones = Botones::SiNo;
  m.porDefecto = Respuesta::Si;
  return ui_.Mostrar(m) == Respuesta::Si;
}

void Lluvias::PasarAlProyecto(const std::string& nombre) {
  // An identical curve adds no command to the project's history.
  if (edicion_.Valores() == sesion_.proyecto.CurvaLluvia) return;
  historial_.Ejecutar(std::make_unique<CambiarCurvaLluvia>(nombre, sesion_.proyecto, edicion_.Valores()));
}

std::optional<std::string> Lluvias::ElegirArchivo(bool grabar) {
  PedidoArchivo p{ModoDialogo::CurvaLluvia, grabar ? "Grabar Curva de Lluvia" : "Abrir Curva de Lluvia", archivo_, "LLV",
                  "Curvas de Lluvia (*.LLV)|*.LLV", grabar};
  auto r = ui_.ElegirArchivo(p);
  // A cancelled dialog and an empty path both count as no choice; a chosen path goes through
  // RutaCurva.
  if (!r || r->empty()) return std::nullopt;
  return RutaCurva(*r);
}

void Lluvias::NuevaCurva() {
  // An empty curve has nothing to clear, so the command does nothing and asks nothing.
  if (!TieneValores(edicion_.Valores())) return;
  Mensaje m;
  m.texto = "En realidad desea iniciar una nueva Tabla?";
  m.titulo = "Nueva Tabla";
  m.icono = Icono::Informacion;
  m.botones = Botones::AceptarCancelar;
  m.porDefecto = Respuesta::Cancelar;
  if (ui_.Mostrar(m) != Respuesta::Aceptar) return;
  if (edicion_.Cambiada() && PreguntarGrabar("Se han realizado cambios, desea grabar la tabla?")) Grabar();
  edicion_.Cambiar("Nueva curva", Curva{});
  // MarcarGrabada follows Cambiar, so the new empty curve does not count as unsaved.
  edicion_.MarcarGrabada();
  // The project gets the new curve through its history at once.
  PasarAlProyecto("Nueva curva de lluvia");
  Refrescar();
}

void Lluvias::AbrirCurva() {
  // The offer to save comes only for a changed curve that has values.
  if (edicion_.Cambiada() && TieneValores(edicion_.Valores()) &&
      PreguntarGrabar("Se han realizado cambios, desea grabar la tabla?"))
    Grabar();
  auto ruta = ElegirArchivo(false);
  if (!ruta) return;
  std::optional<Curva> curva;
  std::string error;
  {
    // The Espera lasts only for the file read, as its scope shows.
    Espera espera(ui_);
    curva = AbrirCurvaLlv(*ruta, error);
  }
  if (!curva) {
    Mensaje m;
    m.texto = "No se pudo leer la curva " + *ruta + ":\n" + error;
    m.titulo = "Abrir Curva de Lluvia";
    m.icono = Icono::Exclamacion;
    ui_.Mostrar(m);
    return;
  }
  // archivo_ and the title change only after a successful read.
  archivo_ = *ruta;
  edicion_.Cambiar("Abrir curva", *curva);
  edicion_.MarcarGrabada();
  PasarAlProyecto("Abrir curva de lluvia");
  ActualizarTitulo();
  Refrescar();
}

void Lluvias::GrabarCurva() {
  Mensaje m;
  m.texto = "Desea grabar/actualizar la curva de lluvias?";
  m.titulo = "Grabar";
  m.icono = Icono::Pregunta;
  m.botones = Botones::AceptarCancelar;
  if (ui_.Mostrar(m) == Respuesta::Aceptar) Grabar();
}

bool Lluvias::Grabar(bool como) {
  // Saving an empty curve only beeps and shows kSinDatos.
  if (!TieneValores(edicion_.Valores())) {
    ui_.Pitido();
    HayDatos();
    return false;
  }
  // A file ends at its first value of 0 or less: say so before values after a gap are lost.
  if (auto aviso = AvisoValoresPerdidos(edicion_.Valores(), decimal_);
      aviso && ui_.Mostrar(*aviso) != Respuesta::Aceptar)
    return false;
  std::string ruta = archivo_;
  // Grabar Como, or a curve that was never saved, asks for a path; otherwise it saves to archivo_.
  if (como || ruta.empty()) {
    auto elegida = ElegirArchivo(true);
    if (!elegida) return false;
    ruta = *elegida;
  }
  std::string error;
  bool grabado;
  {
    Espera espera(ui_);
    grabado = GrabarCurvaLlv(ruta, edicion_.Valores(), error);
  }
  if (!grabado) {
    Mensaje m;
    m.texto = "No se pudo grabar la curva en " + ruta + ":\n" + error;
    m.titulo = "Grabar Curva de Lluvia";
    m.icono = Icono::Exclamacion;
    ui_.Mostrar(m);
    return false;
  }
  // The file name and the saved mark change only when the write succeeded.
  archivo_ = ruta;
  edicion_.MarcarGrabada();
  ActualizarTitulo();
  return true;
}

void Lluvias::GrabarComo() { Grabar(true); }

void Lluvias::Buscar(bool repetir) {
  // A repeat with no earlier text still asks for one; an empty answer ends the search.
  if (!repetir || ultimoTexto_.empty()) {
    auto t = ui_.PedirTexto("Introduzca el Texto a Buscar", "Buscar Texto", ultimoTexto_);
    if (!t) return;
    ultimoTexto_ = Recortar(*t);
    if (ultimoTexto_.empty()) return;
  }
  const std::string buscado = Mayusculas(ultimoTexto_);
  // A value matches by the text it shows or by its plain decimal text.
  auto coincide = [&](int j) {
    // Both the duration and the intensity of value j are checked, each as masked text and as plain
    // text.
    for (double v : {DuracionCurva(j), double{edicion_.Valor(j)}}) {
      if (Mayusculas(FormatoMascara(v, kMascara, decimal_)).find(buscado) != std::string::npos) return true;
      if (TextoPlano(v).find(buscado) != std::string::npos) return true;
    }
    return false;
  };
  // From the row after the current one to the last, then from the first up to the current.
  const int inicio = Fila();
  int hallada = 0;
  for (int paso = 1; paso <= kValoresCurva && !hallada; ++paso) {
    // From row 3 the first step checks row 4. From the last row it wraps to row 1. The current row
    // is checked last, at step kValoresCurva.
    const int j = (inicio - 1 + paso) % kValoresCurva + 1;
    if (coincide(j)) hallada = j;
  }
  if (!hallada) {
    Mensaje m;
    m.texto = "No se encontró el texto \"" + ultimoTexto_ + "\"";
    m.icono = Icono::Informacion;
    ui_.Mostrar(m);
    return;
  }
  IrA(hallada);
}

void Lluvias::Llenar() {
  auto t = ui_.PedirTexto("Introduzca el Valor de la columna", "Llenar Columna", "");
  // A cancelled or blank answer changes nothing.
  if (!t || Recortar(*t).empty()) return;
  // EdicionCurva::Llenar receives the current row and the parsed value.
  edicion_.Llenar(Fila(), UnDecimal(ValorNumerico(Recortar(*t), decimal_, miles_)));
  Refrescar();
}

void Lluvias::Imprimir() {
  // An empty curve is not printed; HayDatos says why.
  if (!HayDatos()) return;
  const DatosGenerales& g = sesion_.proyecto.Generales;
  TablaTexto t = TablaDesdeModelo(*modelo_, 1, {"Tabla de Intensidad de Lluvia", g.Titulo, g.Subtitulo},
                                  1.2, "LLUVIAS.TXT");
  // The grid's selection is turned into a range of the printed table, with its fixed rows taken
  // into account.
  const RangoTabla seleccion = RangoDeSeleccion(rejilla_->selectionModel()->selection(), t.filasFijas);
  ImprimirTabla(this, sesion_, t, seleccion);
}

void Lluvias::Pegar() {
  // The clipboard text is parsed with the session separators and pasted from the current row.
  edicion_.Pegar(Fila(), leerPortapapeles().toStdString(), decimal_, miles_);
  Refrescar();
}

void Lluvias::InsertarFila() {
  edicion_.Insertar(Fila());
  Refrescar();
}

void Lluvias::EliminarFila() {
  edicion_.Eliminar(Fila());
  Refrescar();
}

void Lluvias::Formula() {
  std::optional<Curva> curva;
  // When pedirFormula is set it replaces the dialog; only the dialog path stores the typed formula
  // in formula_ for the next opening.
  if (pedirFormula) {
    curva = pedirFormula(formula_);
  } else {
    FormulaLluvia dialogo(formula_, decimal_, this);
    dialogo.setFont(font());
    // The curve is taken only when the dialog was accepted and gave a result.
    if (dialogo.exec() == QDialog::Accepted && dialogo.Resultado()) {
      formula_ = dialogo.Formula();
      curva = dialogo.Resultado();
    }
  }
  if (!curva) return;
  // The formula curve changes the editor's copy only; the project gets it through PasarAlProyecto
  // when the editor closes.
  edicion_.Cambiar("Curva por fórmula", *curva);
  Refrescar();
}

void Lluvias::Deshacer() {
  // Typing not yet committed is dropped first; the next Ctrl+Z takes back the last change.
  if (DescartarTecleado(*rejilla_)) return;
  edicion_.Deshacer();
  Refrescar();
}

void Lluvias::Rehacer() {
  edicion_.Rehacer();
  Refrescar();
}

void Lluvias::reject() {
  // Commits the box before the check, so typed but uncommitted text also counts as a change.
  ConfirmarCelda();
  if (edicion_.Cambiada()) {
    Mensaje m;
    m.texto = "Se han realizado cambios, desea grabar antes de salir?";
    m.titulo = "Salir de LLUVIAS";
    m.icono = Icono::Pregunta;
    m.botones = Botones::SiNoCancelar;
    m.porDefecto = Respuesta::Si;
    const Respuesta r = ui_.Mostrar(m);
    if (r == Respuesta::Cancelar) return;
    // A save that did not happen (no file chosen, refused, failed) keeps the editor open.
    if (r == Respuesta::Si && !Grabar()) return;
  }
  // What the editor shows is the project's curve from now on, saved to a file or not.
  PasarAlProyecto("Curva de lluvia");
  QDialog::reject();
}

void Lluvias::closeEvent(QCloseEvent* e) {
  reject();
  // When reject did not close the window (Cancelar, or a save that did not happen), the close
  // event is ignored.
  if (isVisible()) e->ignore();
}

// --- Aplicar Curva de Lluvia ---------------------------------------------------------------

bool AplicarCurvaDeLluvia(Sesion& sesion, InteraccionQt& ui, Historial& historial,
                          std::string& ultimoArchivo) {
  // With no previous file the dialog opens on the project's folder with a *.LLV pattern.
  PedidoArchivo p{ModoDialogo::CurvaLluvia, "Elección de la Curva de Lluvias",
                  ultimoArchivo.empty() ? CarpetaDe(sesion.proyecto.ArchivoProyecto) + "*.LLV" : ultimoArchivo,
                  "LLV", "Curvas de LLuvia (*.LLV)|*.LLV", false};
  auto ruta = ui.ElegirArchivo(p);
  // A cancelled dialog or an empty path changes nothing.
  if (!ruta || ruta->empty()) return false;
  std::string error;
  auto c = AplicarCurvaLluvia(sesion.proyecto, *ruta, error);
  if (!c) {
    // A missing file changes nothing and says nothing; one that is not a curve says why.
    if (!error.empty()) {
      Mensaje m;
      m.texto = "No se pudo leer la curva " + *ruta + ":\n" + error;
      m.titulo = "Elección de la Curva de Lluvias";
      m.icono = Icono::Exclamacion;
      ui.Mostrar(m);
    }
    return false;
  }
  // The path is remembered for the next call only after the curve was read.
  ultimoArchivo = RutaCurva(*ruta);
  // The change goes through the history, so Ctrl+Z can take it back.
  historial.Ejecutar(std::move(c));
  return true;
}

}  // namespace cauzal::gui
