/*
 * Opens a table as a dialog with a fixed-header grid and a band of image buttons, and searches its
 * cells. The constructor builds the grid in the session's table font and wires the buttons and the
 * F3, Shift+F3, Ctrl+P and F1 shortcuts. It then sizes the window to the table within the screen
 * and puts the current cell on the first data cell. BusquedaGrid asks for a text unless it is
 * repeating a search, scans with BuscarCelda from the current cell, and moves to the hit, shifting
 * header hits onto data. Imprimir hands the grid's whole table and the selected range to the print
 * dialog.
 */
#include "shell/resultados.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QItemSelectionModel>
#include <QTableView>
#include <QVBoxLayout>

#include "model/texto.h"
#include "printing/qt/imprimir_tabla.h"
#include "widgets/ayuda.h"
#include "widgets/interaccion_qt.h"
#include "widgets/plataforma.h"
#include "widgets/rejilla_fija.h"
#include "widgets/tira_imagenes.h"

namespace cauzal::gui {

namespace {

constexpr int kBanda = 43;       // pixels below the grid for the buttons
// The window is never made narrower than this, even for a table of one narrow column.
constexpr int kAnchoMinimo = 300;
constexpr int kContextoAyuda = 15;

}  // namespace

std::optional<std::pair<int, int>> BuscarCelda(int filas, int columnas,
                                               const std::function<std::string(int, int)>& celda,
                                               int fila, int columna, const std::string& texto) {
  // The cell count is kept in 64 bits, so numbering the cells of a wide and long table row-major
  // does not overflow int.
  const long long total = static_cast<long long>(filas) * columnas;
  // An empty table or empty text finds nothing; it also keeps the clamp bounds below from dropping
  // under zero.
  if (total == 0 || texto.empty()) return std::nullopt;
  std::string buscado = Mayusculas(texto);
  // A start outside the table is pulled to its nearest cell and then numbered row-major: with 5
  // columns, cell (2, 3) is 13.
  long long inicio = static_cast<long long>(std::clamp(fila, 0, filas - 1)) * columnas +
                     std::clamp(columna, 0, columnas - 1);
  // Steps 1 to total visit every cell once, beginning just after the start and ending on it: with
  // 10 cells and inicio 8, k runs 9, 0, 1 and on up to 8.
  for (long long paso = 1; paso <= total; ++paso) {
    long long k = (inicio + paso) % total;
    int f = static_cast<int>(k / columnas), c = static_cast<int>(k % columnas);
    if (Mayusculas(celda(f, c)).find(buscado) != std::string::npos) return std::make_pair(f, c);
  }
  return std::nullopt;
}

std::optional<std::pair<int, int>> BuscarCelda(const std::vector<std::vector<std::string>>& celdas,
                                               int fila, int columna, const std::string& texto) {
  int filas = static_cast<int>(celdas.size());
  // The column count comes from the first row, so extra cells in a longer row are never searched
  // and a shorter row reads as empty past its end.
  int columnas = filas ? static_cast<int>(celdas[0].size()) : 0;
  auto celda = [&celdas](int f, int c) {
    const auto& linea = celdas[std::size_t(f)];
    return std::size_t(c) < linea.size() ? linea[std::size_t(c)] : std::string();
  };
  return BuscarCelda(filas, columnas, celda, fila, columna, texto);
}

Resultados::Resultados(const TablaTexto& tabla, Sesion& sesion, InteraccionQt& ui, QWidget* padre)
    : Resultados(std::make_unique<FuenteTablaTexto>(tabla), sesion, ui, padre) {}

Resultados::Resultados(std::unique_ptr<FuenteTabla> tabla, Sesion& sesion, InteraccionQt& ui,
                       QWidget* padre)
    : QDialog(padre), sesion_(sesion), ui_(ui) {
  setObjectName("Resultados");
  setWindowTitle(QString::fromStdString(tabla->Forma().titulo));
  const int filasFijas = tabla->FilasFijas(), columnasFijas = tabla->ColumnasFijas();
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  setSizeGripEnabled(true);
  // A wait cursor is shown while the grid is built and measured, and restored at the end of the
  // constructor.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);

  // The table font comes from the settings; a size below 1 becomes 1 point.
  QFont fuente(QString::fromStdString(sesion.config.NombreFuenteTablas));
  fuente.setPointSize(std::max(1, sesion.config.TamanoFuenteTablas));
  fuente.setBold(false);
  setFont(fuente);

  rejilla_ = new RejillaFija(this);
  rejilla_->setFont(fuente);
  rejilla_->FijarTabla(std::move(tabla));

  // The button band: search, print (not yet available) and the hidden help button.
  banda_ = new QWidget(this);
  banda_->setObjectName("banda");
  banda_->setFixedHeight(kBanda);
  std::string carpeta = sesion.carpetas.programa;
  // Both strips are read as three cells; cell i + 1 gives button i its normal and pressed images.
  TiraImagenes normal = CargarTira("tools4f.bmp", 3, carpeta);
  TiraImagenes presionada = CargarTira("tools4o.bmp", 3, carpeta);
  const char* avisos[] = {" Buscar [F3] ", " Imprimir [Ctrl+P] ", " Ayuda [F1] "};
  for (int i = 0; i < 3; ++i) {
    auto* boton = new BotonImagen(normal.CopyCell(i + 1), presionada.CopyCell(i + 1), banda_);
    boton->setObjectName(QString("imgTool%1").arg(i));
    boton->setToolTip(avisos[i]);
    // Buttons are 33 pixels square, 37 apart starting at x 5, placed at y 6 in the 43-pixel band.
    boton->setGeometry(5 + 37 * i, 6, 33, 33);
    botones_.push_back(boton);
  }
  connect(botones_[0], &BotonImagen::Pulsado, this, [this] { BusquedaGrid(false); });
  connect(botones_[1], &BotonImagen::Pulsado, this, &Resultados::Imprimir);
  // The help button is hidden; F1 still reaches the help through the action below.
  botones_[2]->setVisible(false);
  connect(botones_[2], &BotonImagen::Pulsado, this,
          [this] { MostrarAyuda(this, sesion_.carpetas.programa, kContextoAyuda, ui_); });

  auto accion = [this](const QString& nombre, const QKeySequence& tecla) {
    auto* a = new QAction(nombre, this);
    a->setShortcut(tecla);
    // Window-wide shortcuts fire wherever the focus is within this dialog, the grid's views
    // included.
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
    return a;
  };
  connect(accion("Buscar", Qt::Key_F3), &QAction::triggered, this, [this] { BusquedaGrid(false); });
  connect(accion("Buscar de nuevo", QKeySequence(Qt::SHIFT | Qt::Key_F3)), &QAction::triggered,
          this, [this] { BusquedaGrid(true); });
  connect(accion("Imprimir", QKeySequence(Qt::CTRL | Qt::Key_P)), &QAction::triggered, this,
          &Resultados::Imprimir);
  connect(accion("Ayuda", Qt::Key_F1), &QAction::triggered, this,
          [this] { MostrarAyuda(this, sesion_.carpetas.programa, kContextoAyuda, ui_); });

  auto* capas = new QVBoxLayout(this);
  capas->setContentsMargins(0, 0, 0, 0);
  capas->setSpacing(0);
  capas->addWidget(rejilla_, 1);
  capas->addWidget(banda_);

  AjustarFormAlGrid(kBanda);
  CentrarEnPantalla(this);
  // The first cell past the header rows and fixed columns; IrACelda ignores it when the table has
  // no such cell.
  rejilla_->IrACelda(filasFijas, columnasFijas);
  // Focus goes to the body so the arrow keys and the copy key work at once.
  rejilla_->Cuerpo()->setFocus();
  QGuiApplication::restoreOverrideCursor();
}

void Resultados::AjustarFormAlGrid(int espacio) {
  QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
  QSize area = pantalla ? pantalla->availableSize() : QSize(1024, 768);
  // The frame the window system adds; before the first show an estimate.
  QSize borde = isVisible() ? frameGeometry().size() - size() : QSize(8, 32);
  int anchoLibre = area.width() - borde.width();
  // Height left for the grid: the screen area minus the frame and the button band.
  int altoLibre = area.height() - borde.height() - espacio;

  QSize tabla = rejilla_->TamanoTabla();
  int ancho = tabla.width();
  int alto = tabla.height();
  int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // Too wide: the horizontal scroll bar will show, so its thickness is added to the height. Then,
  // if too tall, the vertical bar will show and its width is added, within the free width. For
  // example, a 2000-pixel table on 1912 free pixels becomes 1912 wide and one bar taller.
  if (ancho > anchoLibre) {
    ancho = anchoLibre;
    alto += barra;
  }
  if (alto > altoLibre) {
    alto = altoLibre;
    ancho = std::min(ancho + barra, anchoLibre);
  }
  // Clears any minimum so the resize below can make the grid smaller than its table.
  rejilla_->setMinimumSize(0, 0);
  resize(std::max(ancho, kAnchoMinimo), alto + espacio);
}

RangoTabla Resultados::Seleccion() const {
  QItemSelectionModel* modelo = rejilla_->Cuerpo()->selectionModel();
  // A selection is turned into a range by RangoDeSeleccion; otherwise the current cell alone is
  // used, and with no current cell, cell (0, 0).
  if (modelo->hasSelection()) return RangoDeSeleccion(modelo->selection(), 0);
  if (modelo->currentIndex().isValid()) {
    QModelIndex i = modelo->currentIndex();
    return {i.row(), i.row(), i.column(), i.column()};
  }
  return {0, 0, 0, 0};
}

void Resultados::Imprimir() {
  DevolverMemoria alTerminar;  // the whole table as text, and its pages, are dropped first
  ImprimirTabla(this, sesion_, rejilla_->Fuente().Completa(), Seleccion());
}

void Resultados::BusquedaGrid(bool conDesplazamiento) {
  // Shift+F3 with a text already searched repeats it without asking; every other case asks, and a
  // cancelled or blank answer clears the text and stops.
  if (!conDesplazamiento || textoBuscado_.empty()) {
    auto respuesta = ui_.PedirTexto("Introduzca el Texto a Buscar", "Buscar Texto", textoBuscado_);
    textoBuscado_ = respuesta ? Recortar(*respuesta) : std::string();
    if (textoBuscado_.empty()) return;
  }
  const FuenteTabla& t = rejilla_->Fuente();
  QModelIndex actual = rejilla_->CeldaActual();
  // With no current cell the search starts after (0, 0), so (0, 0) itself is looked at last.
  int fila = actual.isValid() ? actual.row() : 0;
  int columna = actual.isValid() ? actual.column() : 0;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);  // a large table is read cell by cell
  auto hallada = BuscarCelda(
      t.Filas(), t.Columnas(), [&t](int f, int c) { return t.Celda(f, c); }, fila, columna,
      textoBuscado_);
  QGuiApplication::restoreOverrideCursor();
  if (!hallada) {
    Mensaje m;
    m.texto = "No se encontró el texto \"" + textoBuscado_ + "\"";
    m.icono = Icono::Informacion;
    ui_.Mostrar(m);
    return;
  }
  // A header cell stands for its column (or row): the first data cell below (or beside) it.
  int f = std::max(hallada->first, std::min(t.FilasFijas(), t.Filas() - 1));
  int c = std::max(hallada->second, std::min(t.ColumnasFijas(), t.Columnas() - 1));
  rejilla_->IrACelda(f, c);
}

}  // namespace cauzal::gui
