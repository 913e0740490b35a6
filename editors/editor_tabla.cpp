// The editor window: grid, edit box, keys and moves. The commands are in comandos_editor.cpp.
#include "editors/editor_tabla.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "editors/modelo_tabla.h"
#include "printing/qt/imprimir_tabla.h"
#include "widgets/ayuda.h"
#include "widgets/geometria_ventana.h"
#include "widgets/interaccion_qt.h"
#include "widgets/plataforma.h"
#include "widgets/tira_imagenes.h"

namespace cauzal::gui {

namespace {

// Fixed height of the button band under the grid. The 33-pixel buttons sit at y 6 inside it, and
// AjustarVentana both subtracts it from the screen's free height and adds it to the window's.
constexpr int kBanda = 43;  // height of the button band, pixels

}  // namespace

// --- RejillaEditor -------------------------------------------------------------------------

RejillaEditor::RejillaEditor(EditorTabla& editor, QWidget* padre) : QTableView(padre), editor_(editor) {
  PrepararRejilla(*this, editor);
}

// Null when no edit box is open on the grid. CerrarCelda, AbrirCelda and the editor's
// ConfirmarCelda and IrA all branch on that.
CeldaRejilla* RejillaEditor::Celda() const { return CeldaAbierta(*this); }

void RejillaEditor::CerrarCelda() {
  // closeEditor removes the box without moving the current cell. Storing its text is
  // ConfirmarCelda's work, which the callers run before this.
  if (CeldaRejilla* c = Celda()) closeEditor(c, QAbstractItemDelegate::NoHint);
}

// Runs after a command has changed the table: closing and reopening makes the box show the model's
// new text. A cell the model marks read-only gets no box, and the focus goes to the grid so Tecla
// still receives the keys through keyPressEvent.
void RejillaEditor::AbrirCelda() {
  CerrarCelda();
  QModelIndex i = currentIndex();
  if (i.isValid() && (model()->flags(i) & Qt::ItemIsEditable)) {
    edit(i);
    if (CeldaRejilla* c = Celda()) c->setFocus();
  } else {
    setFocus();
  }
}

// Every move to an editable cell opens its box at once, so typing goes straight into it. The focus
// is taken only while the window is visible, because the constructor's IrA moves the current cell
// before the dialog is shown.
void RejillaEditor::currentChanged(const QModelIndex& actual, const QModelIndex& anterior) {
  QTableView::currentChanged(actual, anterior);
  if (actual.isValid() && (model()->flags(actual) & Qt::ItemIsEditable)) {
    edit(actual);
    if (CeldaRejilla* c = Celda(); c && isVisible()) c->setFocus();
  }
}

void RejillaEditor::mousePressEvent(QMouseEvent* e) {
  QModelIndex i = indexAt(e->position().toPoint());
  // Clicking another cell first confirms the open one. If its text is refused, the click is
  // dropped and the box stays on that value.
  if (i.isValid() && i != currentIndex() && !editor_.ConfirmarCelda()) return;
  if (i.isValid() && !(model()->flags(i) & Qt::ItemIsEditable)) {
    // The segments' cover levels send the click to the row's first column; the nominal
    // diameters to the internal one.
    editor_.IrA(i.row() + 1, editor_.Diseno().tipo == TipoEditor::Diametros ? 2 : 1);
    // Returning before the base handler keeps Qt from acting on the read-only cell after IrA has
    // moved. IrA takes 1-based numbers, hence row()+1: a click on row index 4 goes to row 5.
    return;
  }
  QTableView::mousePressEvent(e);
}

void RejillaEditor::keyPressEvent(QKeyEvent* e) {
  // Keys that reach the grid itself, with no box holding the focus, go to Tecla as outside text
  // mode. Only the keys it declines get Qt's own table navigation.
  if (editor_.Tecla(e, false)) return;
  QTableView::keyPressEvent(e);
}

// --- EditorTabla -------------------------------------------------------------------------

EditorTabla::EditorTabla(TipoEditor tipo, Documento& documento, InteraccionQt& ui, int& primeraFila,
                         QWidget* padre)
    : QDialog(padre),
      tipo_(tipo),
      doc_(documento),
      sesion_(documento.sesion()),
      ui_(ui),
      historial_(documento.historia()),
      primeraFila_(primeraFila),
      diseno_(CrearDiseno(tipo, sesion_.variante, sesion_.DiametrosEnMilimetros)) {
  setObjectName(tipo == TipoEditor::Camaras ? "Camaras" : tipo == TipoEditor::Tramos ? "Tramos" : "Diametros");
  setWindowTitle(QString::fromStdString(diseno_.titulo));
  seps_.decimal = sesion_.SeparadorDecimal;
  // The thousands separator is always the other mark: a ',' decimal gives '.', and any other
  // decimal gives ','.
  seps_.miles = seps_.decimal == ',' ? '.' : ',';
  // Copy and paste reach the clipboard only through these two members, so assigning other
  // functions redirects them.
  leerPortapapeles = [] { return QGuiApplication::clipboard()->text(); };
  escribirPortapapeles = [](const QString& t) { QGuiApplication::clipboard()->setText(t); };

  const QFont fuente = FuenteTablas(sesion_);
  setFont(fuente);

  // The model reads the session's project, the layout and the separators held here.
  modelo_ = new ModeloTabla(sesion_.proyecto, diseno_, seps_, this);
  rejilla_ = new RejillaEditor(*this, this);
  rejilla_->setFont(fuente);
  rejilla_->setModel(modelo_);
  QFontMetrics medida(fuente);
  // Each row is the font's line height plus 6 pixels. AjustarVentana and Tecla's page size both
  // divide by this height.
  rejilla_->verticalHeader()->setDefaultSectionSize(medida.height() + 6);
  for (int c = 1; c <= diseno_.Columnas(); ++c) {
    const ColumnaEditor& col = diseno_.Columna(c);
    // Layout columns are 1-based and grid columns are 0-based. The width is the wider of the two
    // header lines, the first measured with two leading spaces, plus 10 pixels: if "  "+linea1
    // measures 52 and linea2 measures 70, the column is 80 wide.
    int ancho = std::max(medida.horizontalAdvance("  " + QString::fromStdString(col.linea1)),
                         medida.horizontalAdvance(QString::fromStdString(col.linea2)));
    rejilla_->setColumnWidth(c - 1, ancho + 10);
  }

  CrearMenu();
  CrearBanda();
  auto* capas = new QVBoxLayout(this);
  capas->setContentsMargins(0, 0, 0, 0);
  capas->setSpacing(0);
  // CrearMenu made the bar a child of the dialog, so it must run first. The layout places the bar
  // above the grid, and the grid takes all spare height through its stretch of 1.
  capas->setMenuBar(findChild<QMenuBar*>());
  capas->addWidget(rejilla_, 1);
  capas->addWidget(banda_);

  // The diameters editor takes no copy of its table. The other two keep one from the moment the
  // editor opens.
  if (tipo_ != TipoEditor::Diametros) copia_ = TomarCopia(sesion_.proyecto, tipo_);
  // Where the user left this editor last, else sized to its columns and about 20 rows.
  if (ArchivoGeometria().isEmpty() || !RestaurarGeometria(this, ArchivoGeometria())) AjustarVentana();
  const int filas = FilasDe(sesion_.proyecto, diseno_);
  if (filas > 0) {
    // The remembered first row is kept within the table: with 12 rows, 0 becomes 1 and 20 becomes
    // 12.
    int primera = std::clamp(primeraFila_, 1, filas);
    rejilla_->scrollTo(modelo_->index(primera - 1, 0), QAbstractItemView::PositionAtTop);
    IrA(primera, diseno_.fijas + 1);
    // IrA's own scrollTo only makes the cell visible, which may leave it anywhere in the view.
    // This second scroll puts that row back at the top.
    rejilla_->scrollTo(modelo_->index(primera - 1, 0), QAbstractItemView::PositionAtTop);
  }
  // What changed the table (this editor, the main window's undo, a run) refreshes the grid.
  const unsigned propios = CambioDe(static_cast<TablaEditada>(tipo_)) | cambio::kFilas | cambio::kProyecto;
  connect(&doc_, &Documento::Cambiado, this, [this, propios](unsigned cambios) {
    if (cambios & propios) {
      // A new row count resets the grid's model and with it the current cell: kept here.
      const int fila = Fila(), columna = Columna();
      modelo_->Refrescar();
      // When no cell was current, Fila and Columna gave 0, so the cursor returns to row 1, column
      // 1. Otherwise it returns to the same place, clamped by IrA if rows were removed.
      if (!rejilla_->currentIndex().isValid()) IrA(std::max(1, fila), std::max(1, columna));
    }
    ActualizarMenu();
  });
  ActualizarMenu();
}

EditorTabla::~EditorTabla() {
  // The grid and its model read the layout, a member: they go before it.
  delete rejilla_;
  delete modelo_;
}

void EditorTabla::CrearMenu() {
  auto* barra = new QMenuBar(this);
  QMenu* menu = barra->addMenu("&Edición");
  deshacer_ = menu->addAction("Deshacer", this, &EditorTabla::Deshacer);
  deshacer_->setObjectName("mnuDeshacer");
  deshacer_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  rehacer_ = menu->addAction("Rehacer", this, &EditorTabla::Rehacer);
  rehacer_->setObjectName("mnuRehacer");
  // Both Ctrl+Y and Ctrl+Shift+Z redo, the same pair Tecla accepts from the edit box.
  rehacer_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  menu->addSeparator();
  menu->addAction("Copiar", this, &EditorTabla::Copiar)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  menu->addAction("Pegar", this, [this] { PegarBloque(false); })
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  menu->addAction("Pegar columna", this, [this] { PegarBloque(true); })
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V));
  for (QAction* a : menu->actions()) a->setShortcutContext(Qt::WindowShortcut);
}

void EditorTabla::CrearBanda() {
  banda_ = new QWidget(this);
  banda_->setObjectName("banda");
  banda_->setFixedHeight(kBanda);
  // Each band button has a 1-based cell in the image strips, a tip, an x position in pixels (-1
  // hides it) and an optional command.
  struct Boton {
    int celda;
    const char* aviso;
    int izquierda;  // -1: hidden
    std::function<void()> orden;
  };
  std::vector<Boton> botones;
  QString normal, presionada;
  int celdas = 9;
  auto grabar = [this] { Grabar(); };
  auto buscar = [this] { Buscar(false); };
  auto llenar = [this] { Llenar(); };
  auto revertir = [this] { RevertirCambios(); };
  auto imprimir = [this] { Imprimir(); };
  auto ayuda = [this] { MostrarAyuda(this, sesion_.carpetas.programa, 5, ui_); };
  // The tip of the fill button names the key that fills (Ctrl+F multiplies the diameters).
  switch (tipo_) {
    case TipoEditor::Camaras:
      normal = "tools1f.bmp", presionada = "tools1o.bmp";
      botones = {{1, " Grabar [Ctrl+G] ", 5, grabar},
                 {2, " Buscar [F3] ", 42, buscar},
                 {3, " Llenar la columna [Ctrl+L] ", 116, llenar},
                 {4, " Ordenar Cámaras [Ctrl+O] ", 153, [this] { Ordenar(); }},
                 {5, " Cortar Cámara [Ctrl+May+X] ", -1, {}},
                 {6, " Pegar Cámara [Ctrl+May+V] ", -1, {}},
                 {7, " Revertir cambios [Ctrl+R] ", 190, revertir},
                 {8, " Imprimir [Ctrl+P] ", 264, imprimir},
                 {9, " Ayuda [F1] ", 301, ayuda}};
      break;
    case TipoEditor::Tramos:
      normal = "tools1f.bmp", presionada = "tools1o.bmp";
      botones = {{1, " Grabar [Ctrl+G] ", 5, grabar},
                 {2, " Buscar [F3] ", 42, buscar},
                 {3, " Llenar la columna [Ctrl+L] ", 116, llenar},
                 {4, " Ordenar Tramos [Ctrl+O] ", -1, {}},
                 {5, " Cortar Tramo [Ctrl+May+X] ", 153, [this] { CortarTramo(); }},
                 {6, " Pegar Tramo [Ctrl+May+V] ", 190, [this] { PegarTramo(); }},
                 {7, " Revertir cambios [Ctrl+R] ", 227, revertir},
                 {8, " Imprimir [Ctrl+P] ", 301, imprimir},
                 {9, " Ayuda [F1] ", 338, ayuda}};
      break;
    case TipoEditor::Diametros:
      normal = "tools2f.bmp", presionada = "tools2o.bmp";
      celdas = 6;
      botones = {{1, " Grabar [Ctrl+G] ", 5, grabar},
                 {2, " Buscar [F3] ", 42, buscar},
                 {3, " Diámetros por defecto [Ctrl+D] ", 79, [this] { DiametrosDefecto(); }},
                 {4, " Ordenar cámaras [Ctrl+O] ", -1, {}},
                 {5, " Imprimir [Ctrl+P] ", 116, imprimir},
                 {6, " Ayuda [F1] ", -1, ayuda}};
      break;
  }
  TiraImagenes tiraNormal = CargarTira(normal, celdas, sesion_.carpetas.programa);
  TiraImagenes tiraPresionada = CargarTira(presionada, celdas, sesion_.carpetas.programa);
  for (const Boton& b : botones) {
    auto* boton = new BotonImagen(tiraNormal.CopyCell(b.celda), tiraPresionada.CopyCell(b.celda), banda_);
    boton->setObjectName(QString("imgTool%1").arg(b.celda - 1));
    boton->setToolTip(b.aviso);
    // A hidden button is still created and placed at x 0. Every cell of the strip therefore has
    // its button, named imgTool(celda-1), at index celda-1 of botones_.
    boton->setGeometry(std::max(0, b.izquierda), 6, 33, 33);
    boton->setVisible(b.izquierda >= 0);
    // Entries without a command, such as "Cortar Cámara" or "Ordenar Tramos", get no connection.
    if (b.orden) {
      auto orden = b.orden;
      connect(boton, &BotonImagen::Pulsado, this, [this, orden] {
        // A refused cell stops the command. After the command runs, the box is reopened to show
        // the new text, the same sequence as Tecla's orden.
        if (!ConfirmarCelda()) return;
        orden();
        rejilla_->AbrirCelda();
      });
    }
    botones_.push_back(boton);
  }
}

void EditorTabla::Imprimir() {
  DevolverMemoria alTerminar;  // runs once the table's texts below are gone
  // The whole table as the grid shows it, with the table's title lines, title block and
  // default export name; the print dialog takes the grid's selection.
  const bool pluvial = sesion_.variante == Variante::Pluvial;
  const std::string programa = pluvial ? " [Pluvial]" : " [Sanitario]";
  std::string nombre, archivo;
  double alto = 1.2;
  switch (tipo_) {
    case TipoEditor::Camaras: nombre = "Tabla de Cámaras" + programa, archivo = "CAMARAS.TXT"; break;
    case TipoEditor::Tramos:
      nombre = "Tabla de Tramos" + programa, archivo = "TRAMOS.TXT", alto = 2.5;
      break;
    // Only the diameters title carries no program name, and only the segments pass 2.5 instead of
    // 1.2 as alto.
    case TipoEditor::Diametros: nombre = "Tabla de Diámetros", archivo = "DIAMETRO.TXT"; break;
  }
  const DatosGenerales& g = sesion_.proyecto.Generales;
  TablaTexto t = gui::TablaDesdeModelo(*modelo_, diseno_.fijas, {nombre, g.Titulo, g.Subtitulo},
                                       alto, archivo);
  // RangoDeSeleccion turns the grid's selection into a range of t, given its fixed rows.
  const RangoTabla seleccion = RangoDeSeleccion(rejilla_->selectionModel()->selection(), t.filasFijas);
  gui::ImprimirTabla(this, sesion_, t, seleccion);
}

void EditorTabla::AjustarVentana() {
  QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
  QSize area = pantalla ? pantalla->availableSize() : QSize(1024, 768);
  // The width adds up the row header, both frames, the vertical scroll bar and every column. It is
  // capped later at 20 pixels under the screen's width.
  int ancho = rejilla_->verticalHeader()->sizeHint().width() + 2 * rejilla_->frameWidth() +
              rejilla_->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < diseno_.Columnas(); ++c) ancho += rejilla_->columnWidth(c);
  const int alto = rejilla_->verticalHeader()->defaultSectionSize();
  const int encabezado = rejilla_->horizontalHeader()->sizeHint().height();
  const int menu = findChild<QMenuBar*>() ? findChild<QMenuBar*>()->sizeHint().height() : 0;
  // Room for about twenty rows, however few the table has (a paste or an insert adds more),
  // as far as the screen allows.
  constexpr int kFilasVisibles = 20;
  // This counts the rows that fit the screen's free height after the band, the menu, the header
  // and an 80-pixel margin. With 768 pixels, a 22-pixel menu, a 24-pixel header and 20-pixel rows:
  // (768-43-22-24-80)/20 = 29, so 20 rows are shown. With 400 pixels the result is 11.
  int libres = (area.height() - kBanda - menu - encabezado - 80) / alto;
  int filas = std::clamp(kFilasVisibles, 1, std::max(1, libres));
  int altoRejilla = encabezado + filas * alto + 2 * rejilla_->frameWidth() + 2;
  resize(std::min(ancho, area.width() - 20), altoRejilla + kBanda + menu);
  CentrarEnPantalla(this);
}

QString EditorTabla::ArchivoGeometria() const {
  // Without a user folder the editor neither restores nor saves its geometry.
  if (sesion_.carpetas.usuario.empty()) return {};
  const char* programa = sesion_.variante == Variante::Pluvial ? "tormen" : "cloacal";
  const char* tabla = tipo_ == TipoEditor::Camaras ? "camaras" : tipo_ == TipoEditor::Tramos ? "tramos" : "diametros";
  // There is one file per program and table: the Pluvial segments editor uses usuario followed by
  // "tormen-editor-tramos.conf". The folder is joined as it stands, so it must end with a
  // separator.
  return QString::fromStdString(sesion_.carpetas.usuario) + programa + "-editor-" + tabla + ".conf";
}

// Both are 1-based and give 0 when the grid has no current cell.
int EditorTabla::Fila() const { return rejilla_->currentIndex().row() + 1; }
int EditorTabla::Columna() const { return rejilla_->currentIndex().column() + 1; }

void EditorTabla::IrA(int fila, int columna) {
  const int filas = FilasDe(sesion_.proyecto, diseno_);
  if (filas == 0) return;
  fila = std::clamp(fila, 1, filas);
  // Both numbers are clamped into the table: on 12 rows and 8 columns, IrA(0, 99) goes to row 1,
  // column 8.
  columna = std::clamp(columna, 1, diseno_.Columnas());
  QModelIndex i = modelo_->index(fila - 1, columna - 1);
  // Setting the same index again would not emit currentChanged. So the selection is reset to that
  // cell here, and the box is opened here when it is missing.
  if (i == rejilla_->currentIndex()) {
    rejilla_->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect);
    if (!rejilla_->Celda()) rejilla_->AbrirCelda();
  } else {
    rejilla_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
  }
  rejilla_->scrollTo(i);
}

CeldaRejilla* EditorTabla::CrearCelda(const QModelIndex& i, QWidget* padre) {
  const ColumnaEditor& c = diseno_.Columna(i.column() + 1);
  const int a = c.alineacion;
  // Alignment code 0 is left, 2 is centre and any other value is right, always centred vertically.
  const Qt::Alignment alineacion =
      (a == 0 ? Qt::AlignLeft : a == 2 ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter;
  // In text mode Ctrl+Z and Ctrl+Y undo the typing, as in any text box.
  return new CeldaRejilla(*this, QString::fromStdString(c.mascara), alineacion, true, padre);
}

std::optional<QChar> EditorTabla::Filtrar(const CeldaRejilla& celda, QChar tecla) const {
  QModelIndex i = rejilla_->currentIndex();
  // The filter receives the current column's mask, the decimal mark and the cell's text as the
  // model shows it.
  return FiltrarEnCelda(celda, tecla, QString::fromStdString(diseno_.Columna(i.column() + 1).mascara),
                        seps_.decimal, i.data().toString());
}

bool EditorTabla::ConfirmarCelda() {
  CeldaRejilla* c = rejilla_->Celda();
  if (!c) return true;
  Confirmacion r = Confirmar(sesion_.proyecto, diseno_, Fila(), Columna(), c->text().toStdString(), seps_);
  // A refused value keeps the box on the cell. Confirmar may hand back a text to show and a
  // warning, and outside text mode the whole text is selected so the next key replaces it.
  if (!r.aceptada) {
    if (r.textoDevuelto) c->setText(QString::fromStdString(*r.textoDevuelto));
    if (r.aviso) Avisar(*r.aviso);
    if (!c->ModoTexto()) c->selectAll();
    c->setFocus();
    return false;
  }
  // A change is run through Ejecutar only when Confirmar returns a command.
  if (r.comando) Ejecutar(std::move(r.comando));
  return true;
}

// Finds the next editable column from columna in steps of paso, wrapping past either end over the
// non-fixed columns. With 8 columns and 1 fixed, Saltar(9, 1) starts at column 2 and Saltar(1, -1)
// starts at column 8. After n tries without finding an editable column, it returns the first
// non-fixed one.
int EditorTabla::Saltar(int columna, int paso) const {
  const int n = diseno_.Columnas();
  const int primera = diseno_.fijas + 1;
  for (int vueltas = 0; vueltas < n; ++vueltas) {
    if (columna > n) columna = primera;
    if (columna < primera) columna = n;
    if (diseno_.Editable(columna)) return columna;
    columna += paso;
  }
  return primera;
}

// Returns true when the key was handled here and must go no further. modoTexto says the key comes
// from a box in text mode, where the caret keys belong to the text.
bool EditorTabla::Tecla(QKeyEvent* e, bool modoTexto) {
  const Qt::KeyboardModifiers m = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const int k = e->key();
  const bool ctrl = m == Qt::ControlModifier;
  const bool ctrlShift = m == (Qt::ControlModifier | Qt::ShiftModifier);
  CeldaRejilla* celda = rejilla_->Celda();
  // A move always consumes the key. If the open cell is refused, the cursor stays where it was.
  auto mover = [this](int fila, int columna) {
    if (!ConfirmarCelda()) return true;
    IrA(fila, columna);
    return true;
  };
  const int fila = Fila(), col = Columna();
  const int filas = FilasDe(sesion_.proyecto, diseno_);
  // alto is the number of rows shown in the view, at least 1; arriba is the first row on screen
  // and abajo the last, never past the table. With a 200-pixel view, 20-pixel rows and row 4 at
  // the top: alto is 10, arriba is 5 and abajo is min(filas, 14).
  const int alto = std::max(1, rejilla_->viewport()->height() / rejilla_->verticalHeader()->defaultSectionSize());
  const int arriba = rejilla_->rowAt(0) + 1;
  const int abajo = std::min(filas, arriba + alto - 1);

  // Keys with Control.
  if (m & Qt::ControlModifier) {
    // This is checked before text mode, so Ctrl+Tab in the diameter column always opens the
    // chooser.
    if (k == Qt::Key_Tab && diseno_.columnaDiametro == col) {
      ElegirDiametro();
      return true;
    }
    // In text mode, the Control keys that TeclaDelTexto claims stay with the box.
    if (modoTexto && TeclaDelTexto(*e, true)) return false;
    auto orden = [this](auto f) {
      if (!ConfirmarCelda()) return true;
      f();
      rejilla_->AbrirCelda();
      return true;
    };
    if (m == (Qt::ControlModifier | Qt::AltModifier) && k == Qt::Key_V)
      return orden([this] { PegarBloque(true); });
    if (ctrlShift && k == Qt::Key_X && tipo_ == TipoEditor::Tramos) return orden([this] { CortarTramo(); });
    if (ctrlShift && k == Qt::Key_V && tipo_ == TipoEditor::Tramos) return orden([this] { PegarTramo(); });
    // This is tested before the plain-Control filter below, because Ctrl+Shift+Z is not plain
    // Control.
    if ((ctrlShift && k == Qt::Key_Z) || (ctrl && k == Qt::Key_Y)) {
      Rehacer();
      return true;
    }
    // Any other mix with Control, such as Ctrl+Shift or Ctrl+Alt with another key, is left
    // unhandled.
    if (!ctrl) return false;
    switch (k) {
      case Qt::Key_Z: Deshacer(); return true;
      case Qt::Key_C: Copiar(); return true;
      case Qt::Key_V: return orden([this] { PegarBloque(false); });
      case Qt::Key_G: return orden([this] { Grabar(); });
      case Qt::Key_L: return orden([this] { Llenar(); });
      case Qt::Key_F: return orden([this] { Factor(); });
      case Qt::Key_O: return orden([this] { Ordenar(); });
      case Qt::Key_R: return orden([this] { RevertirCambios(); });
      case Qt::Key_D: return orden([this] { DiametrosDefecto(); });
      case Qt::Key_Insert: return orden([this] { InsertarFila(); });
      case Qt::Key_Delete: return orden([this] { EliminarFila(); });
      case Qt::Key_P: return orden([this] { Imprimir(); });
      // Ctrl+Home goes to row 1 at the first non-fixed column. Ctrl+End goes to the last row at
      // the last editable column.
      case Qt::Key_Home: return mover(1, diseno_.fijas + 1);
      case Qt::Key_End: return mover(filas, Saltar(diseno_.Columnas(), -1));
      default: return false;
    }
  }

  switch (k) {
    case Qt::Key_F1:
      MostrarAyuda(this, sesion_.carpetas.programa, 5, ui_);
      return true;
    case Qt::Key_F3:
      // Shift+F3 and Shift+F5 pass true; the plain keys pass false.
      if (ConfirmarCelda()) Buscar(m == Qt::ShiftModifier);
      return true;
    case Qt::Key_F5:
      if (ConfirmarCelda()) BuscarElemento(m == Qt::ShiftModifier);
      return true;
    case Qt::Key_F2:
    case Qt::Key_Insert:
      // Insert with any modifier is left unhandled; F2 toggles text mode whatever the modifiers.
      if (k == Qt::Key_Insert && m != Qt::NoModifier) return false;
      if (celda) celda->FijarModoTexto(!modoTexto);
      return true;
    case Qt::Key_Escape:
      // Escape closes through the reject override below, which may still keep the window open.
      if (ConfirmarCelda()) reject();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
      // In text mode these keys end text mode and confirm in place instead of moving.
      if (modoTexto) {
        celda->FijarModoTexto(false);
        if (ConfirmarCelda()) rejilla_->AbrirCelda();
        return true;
      }
      // The cursor goes to the next editable column of the same row, wrapping to the first.
      return mover(fila, Saltar(col + 1, 1));
    case Qt::Key_Backtab:
      if (modoTexto) {
        celda->FijarModoTexto(false);
        if (ConfirmarCelda()) rejilla_->AbrirCelda();
        return true;
      }
      return mover(fila, Saltar(col - 1, -1));
    case Qt::Key_Right:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Down:
      // In text mode, Left and Right move the caret inside the box.
      if (modoTexto && (k == Qt::Key_Right || k == Qt::Key_Left)) return false;
      if (m == Qt::ShiftModifier) {
        // The selection grows from the cell where it started.
        if (!ConfirmarCelda()) return true;
        QModelIndex actual = rejilla_->currentIndex();
        QModelIndex ancla = actual;
        auto rangos = rejilla_->selectionModel()->selection();
        if (!rangos.isEmpty()) {
          const QItemSelectionRange& r = rangos.first();
          // The anchor is the corner of the first range opposite the current cell. With rows 2 to
          // 5, columns 1 to 3 and the current cell at (5, 3), the anchor is (2, 1).
          ancla = modelo_->index(actual.row() == r.top() ? r.bottom() : r.top(),
                                 actual.column() == r.left() ? r.right() : r.left());
        }
        int f = actual.row() + (k == Qt::Key_Down) - (k == Qt::Key_Up);
        int c = actual.column() + (k == Qt::Key_Right) - (k == Qt::Key_Left);
        QModelIndex nuevo = modelo_->index(std::clamp(f, 0, filas - 1), std::clamp(c, 0, diseno_.Columnas() - 1));
        // NoUpdate moves the current cell without touching the selection, which the next line sets
        // to the whole rectangle.
        rejilla_->selectionModel()->setCurrentIndex(nuevo, QItemSelectionModel::NoUpdate);
        rejilla_->selectionModel()->select(QItemSelection(ancla, nuevo), QItemSelectionModel::ClearAndSelect);
        rejilla_->scrollTo(nuevo);
        return true;
      }
      if (m != Qt::NoModifier) return false;
      if (k == Qt::Key_Right) return mover(fila, Saltar(col + 1, 1));
      if (k == Qt::Key_Left) return mover(fila, Saltar(col - 1, -1));
      // Past the last row of the table the first row on screen; before the first, the last.
      if (k == Qt::Key_Down) return mover(fila >= filas ? arriba : fila + 1, col);
      return mover(fila <= 1 ? abajo : fila - 1, col);
    case Qt::Key_PageDown:
      // Page keys move alto-1 rows: from row 5 with alto 10, PageDown goes to row 14 and PageUp to
      // row 1.
      return mover(std::min(filas, fila + alto - 1), col);
    case Qt::Key_PageUp:
      return mover(std::max(1, fila - alto + 1), col);
    case Qt::Key_Home:
      // In text mode, Home and End move the caret.
      if (modoTexto) return false;
      return mover(fila, diseno_.fijas + 1);
    case Qt::Key_End:
      if (modoTexto) return false;
      return mover(fila, Saltar(diseno_.Columnas(), -1));
    default:
      return false;
  }
}

void EditorTabla::reject() {
  // A refused cell keeps the editor open.
  if (!ConfirmarCelda()) return;
  Proyecto& p = sesion_.proyecto;
  if (tipo_ == TipoEditor::Tramos) {
    if (int k = TramoSinCamara(p)) {
      auto etiqueta = [&p](float v) {
        // Chamber numbers in the segments table are floats truncated to int. A name is shown only
        // for a number from 1 to the chamber count; any other gives an empty string.
        int r = static_cast<int>(v);
        return r >= 1 && r <= p.NumCamaras() ? p.Nombre(r) : std::string();
      };
      Mensaje m;
      m.texto = " Una o ambas cámaras del tramo (" + etiqueta(p.TablaTramos(k, 1)) + "-" +
                etiqueta(p.TablaTramos(k, 2)) + ") no existen." + "\n" +
                "Desea abandonar la tabla sin corregir el tramo?" + "\n\n";
      m.titulo = "Error en las Cámaras de un Tramo";
      m.icono = Icono::Exclamacion;
      m.botones = Botones::SiNo;
      m.porDefecto = Respuesta::Si;
      // Any answer but Si keeps the editor open so the segment can be corrected.
      if (ui_.Mostrar(m) != Respuesta::Si) return;
    }
  }
  // The first row on screen is written back through the reference the constructor received, where
  // a later constructor given the same variable starts.
  if (FilasDe(p, diseno_) > 0) primeraFila_ = rejilla_->rowAt(0) + 1;
  if (!ArchivoGeometria().isEmpty()) GuardarGeometria(this, ArchivoGeometria());
  QDialog::reject();
}

void EditorTabla::closeEvent(QCloseEvent* e) {
  reject();
  // reject may refuse and leave the dialog shown; the close is then ignored as well.
  if (isVisible()) e->ignore();
}

}  // namespace cauzal::gui
