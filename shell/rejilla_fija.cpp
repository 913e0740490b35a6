/*
 * Shows a read-only TablaTexto as a grid whose fixed rows and columns stay in view.
 * ModeloTablaTexto answers, for each role, the cell texts, alignments, colours and bold font.
 * RejillaFija puts one model and one selection model under four table views laid out as corner,
 * header band, side band and body. FijarTabla swaps in a new model and hides, in each view, the
 * rows and columns that belong to another view. AjustarColumnas then measures every column and
 * sizes all four views alike before Distribuir fixes the bands to the size of the fixed part. Only
 * the body has scroll bars, and the bands follow it through linked scroll bars.
 */
#include "shell/rejilla_fija.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTableView>
#include <map>

namespace cauzal::gui {

namespace {

// Splits a 0xRRGGBB value into its three bytes: 0x00FF8000 gives red 255, green 128, blue 0.
QColor Color(std::uint32_t rgb) {
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

Qt::Alignment Alinear(Alineacion a) {
  switch (a) {
    case Alineacion::Izquierda: return Qt::AlignLeft | Qt::AlignVCenter;
    case Alineacion::Derecha: return Qt::AlignRight | Qt::AlignVCenter;
    case Alineacion::Centro: return Qt::AlignCenter;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

// --- ModeloTablaTexto -----------------------------------------------------------------

ModeloTablaTexto::ModeloTablaTexto(TablaTexto tabla, QObject* padre)
    : QAbstractTableModel(padre), tabla_(std::move(tabla)) {
  // One slot per cell in row-major order (fila * Columnas + columna), so Resaltada finds a cell's
  // highlight without scanning the list; -1 marks a cell with no highlight.
  resaltadas_.assign(static_cast<std::size_t>(tabla_.Filas() * tabla_.Columnas()), -1);
  for (std::size_t i = 0; i < tabla_.resaltadas.size(); ++i) {
    const CeldaResaltada& c = tabla_.resaltadas[i];
    // Highlights outside the table are skipped, so every stored slot is in range; when two
    // highlights name the same cell, the later one in the list wins because it overwrites the
    // slot.
    if (c.fila < 0 || c.fila >= tabla_.Filas() || c.columna < 0 || c.columna >= tabla_.Columnas())
      continue;
    resaltadas_[static_cast<std::size_t>(c.fila * tabla_.Columnas() + c.columna)] =
        static_cast<int>(i);
  }
}

int ModeloTablaTexto::rowCount(const QModelIndex& padre) const {
  return padre.isValid() ? 0 : tabla_.Filas();
}

int ModeloTablaTexto::columnCount(const QModelIndex& padre) const {
  return padre.isValid() ? 0 : tabla_.Columnas();
}

const CeldaResaltada* ModeloTablaTexto::Resaltada(int fila, int columna) const {
  // No bounds check here: callers pass a row and column inside the table, as data does with a
  // valid index.
  int i = resaltadas_[static_cast<std::size_t>(fila * tabla_.Columnas() + columna)];
  return i < 0 ? nullptr : &tabla_.resaltadas[static_cast<std::size_t>(i)];
}

QVariant ModeloTablaTexto::data(const QModelIndex& indice, int rol) const {
  if (!indice.isValid()) return {};
  int f = indice.row();
  int c = indice.column();
  // A row may be shorter than the column count, so the DisplayRole branch checks the column
  // against this row's own size and gives empty text past its end.
  const std::vector<std::string>& fila = tabla_.celdas[static_cast<std::size_t>(f)];
  const CeldaResaltada* resaltada = Resaltada(f, c);
  switch (rol) {
    case Qt::DisplayRole:
      return c < static_cast<int>(fila.size()) ? QString::fromStdString(fila[std::size_t(c)])
                                               : QString();
    // Alignment precedence: a highlight's own alignment first, then centred for header rows, then
    // the column's entry in alineaciones when it has one, else left.
    case Qt::TextAlignmentRole:
      if (resaltada) return QVariant::fromValue(Alinear(resaltada->alineacion));
      if (f < tabla_.filasFijas) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
      if (c < static_cast<int>(tabla_.alineaciones.size()))
        return QVariant::fromValue(Alinear(tabla_.alineaciones[std::size_t(c)]));
      return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::BackgroundRole:
      if (resaltada) return Color(resaltada->colorFondo);
      // Every fixed cell, whether in a header row or a fixed column, gets the grey ground unless a
      // highlight gives its own.
      if (EsFija(f, c)) return QColor(192, 192, 192);
      return {};
    case Qt::ForegroundRole:
      if (resaltada) return Color(resaltada->colorTexto);
      return {};
    case Qt::FontRole:
      // Only bold is set here; AjustarColumnas measures these same cells with the bold metrics of
      // the grid's font so their text fits.
      if (resaltada && resaltada->negrita) {
        QFont negrita;
        negrita.setBold(true);
        return negrita;
      }
      return {};
    default: return {};
  }
}

// --- RejillaFija -------------------------------------------------------------------------

RejillaFija::RejillaFija(QWidget* padre) : QFrame(padre) {
  setObjectName("Grid1");
  setFrameShape(QFrame::Box);
  setLineWidth(1);
  // The four views share one look: no headers, no own scroll bars, no editing, contiguous
  // selection, and this frame as event filter so the copy key reaches Copiar from any of them.
  auto vista = [this](const char* nombre) {
    auto* v = new QTableView(this);
    v->setObjectName(nombre);
    v->setFrameShape(QFrame::NoFrame);
    v->horizontalHeader()->hide();
    v->verticalHeader()->hide();
    v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionMode(QAbstractItemView::ContiguousSelection);
    v->setWordWrap(false);
    v->setTextElideMode(Qt::ElideNone);
    v->setGridStyle(Qt::SolidLine);
    v->installEventFilter(this);
    v->setMinimumSize(1, 1);  // the grid is sized to its table, not to the scroll bars
    return v;
  };
  esquina_ = vista("esquina");
  encabezado_ = vista("encabezado");
  lateral_ = vista("lateral");
  cuerpo_ = vista("cuerpo");
  // Only the body scrolls on its own; the bands receive its positions through the links below.
  cuerpo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  cuerpo_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Focus stays in the body, so keyboard movement happens where the scrolling is.
  for (QTableView* v : {esquina_, encabezado_, lateral_}) v->setFocusPolicy(Qt::NoFocus);

  // Row 1 and column 1 take all extra space, so the corner and bands keep the sizes Distribuir
  // fixes.
  auto* capas = new QGridLayout(this);
  capas->setContentsMargins(0, 0, 0, 0);
  capas->setSpacing(0);
  capas->addWidget(esquina_, 0, 0);
  capas->addWidget(encabezado_, 0, 1);
  capas->addWidget(lateral_, 1, 0);
  capas->addWidget(cuerpo_, 1, 1);
  capas->setRowStretch(1, 1);
  capas->setColumnStretch(1, 1);

  // The bands follow the body; a wheel turned over a band moves the body too.
  auto enlazar = [](QScrollBar* a, QScrollBar* b) {
    // Two-way value link; setValue with an unchanged value emits nothing, so the pair settles
    // instead of looping.
    connect(a, &QScrollBar::valueChanged, b, &QScrollBar::setValue);
    connect(b, &QScrollBar::valueChanged, a, &QScrollBar::setValue);
    // Only the body's range is copied to the band, so the band can reach every position the body
    // can.
    connect(a, &QScrollBar::rangeChanged, b, [b](int mn, int mx) { b->setRange(mn, mx); });
  };
  enlazar(cuerpo_->horizontalScrollBar(), encabezado_->horizontalScrollBar());
  enlazar(cuerpo_->verticalScrollBar(), lateral_->verticalScrollBar());
  // Starts with an empty table, so modelo_ and seleccion_ exist for Tabla(), CeldaActual() and the
  // other members from the start.
  FijarTabla(TablaTexto{});
}

void RejillaFija::FijarTabla(const TablaTexto& tabla) {
  // The old model and selection model are deleted only after every view has the new ones, so no
  // view is left pointing at a deleted model.
  auto* anterior = modelo_;
  auto* seleccionAnterior = seleccion_;
  modelo_ = new ModeloTablaTexto(tabla, this);
  seleccion_ = new QItemSelectionModel(modelo_, this);
  for (QTableView* v : {esquina_, encabezado_, lateral_, cuerpo_}) {
    v->setModel(modelo_);
    v->setSelectionModel(seleccion_);
  }
  delete seleccionAnterior;
  delete anterior;

  int ff = tabla.filasFijas;
  int cf = tabla.columnasFijas;
  // Each row shows in exactly two views: with filasFijas 2, rows 0 and 1 show in the corner and
  // header band, and rows 2 onward show in the side band and body.
  for (int f = 0; f < tabla.Filas(); ++f) {
    bool fija = f < ff;
    esquina_->setRowHidden(f, !fija);
    encabezado_->setRowHidden(f, !fija);
    lateral_->setRowHidden(f, fija);
    cuerpo_->setRowHidden(f, fija);
  }
  // Columns split the same way, between the left pair (corner and side band) and the right pair
  // (header band and body).
  for (int c = 0; c < tabla.Columnas(); ++c) {
    bool fija = c < cf;
    esquina_->setColumnHidden(c, !fija);
    lateral_->setColumnHidden(c, !fija);
    encabezado_->setColumnHidden(c, fija);
    cuerpo_->setColumnHidden(c, fija);
  }
  AjustarColumnas();
}

int RejillaFija::AltoFila() const { return QFontMetrics(font()).height() + 4; }

void RejillaFija::AjustarColumnas() {
  const TablaTexto& t = Tabla();
  QFont negrita = font();
  negrita.setBold(true);
  QFontMetrics normal(font());
  QFontMetrics gruesa(negrita);
  std::vector<int> anchos(static_cast<std::size_t>(t.Columnas()), 0);
  for (int f = 0; f < t.Filas(); ++f)
    for (int c = 0; c < t.Columnas(); ++c) {
      // Each text is measured with a space on either side: a 40-pixel text in a font whose space
      // is 3 pixels needs 46, plus the grid line added below.
      QString texto = " " + modelo_->index(f, c).data().toString() + " ";
      int ancho = normal.horizontalAdvance(texto);
      anchos[std::size_t(c)] = std::max(anchos[std::size_t(c)], ancho);
    }
  // Bold cells are measured again with bold metrics; since the maximum is kept, this can only
  // widen their column.
  for (const CeldaResaltada& r : t.resaltadas) {
    if (!r.negrita || r.columna < 0 || r.columna >= t.Columnas() || r.fila < 0 || r.fila >= t.Filas())
      continue;
    QString texto = " " + modelo_->index(r.fila, r.columna).data().toString() + " ";
    anchos[std::size_t(r.columna)] =
        std::max(anchos[std::size_t(r.columna)], gruesa.horizontalAdvance(texto));
  }
  for (int& a : anchos) ++a;  // one more pixel for the grid line each section draws at its edge
  anchos_ = anchos;
  int alto = AltoFila();
  // All four views take the same widths and row height, so a column lines up across the header
  // band and body, and a row lines up across the side band and body.
  for (QTableView* v : {esquina_, encabezado_, lateral_, cuerpo_}) {
    v->setFont(font());
    v->verticalHeader()->setMinimumSectionSize(1);
    v->verticalHeader()->setDefaultSectionSize(alto);
    v->horizontalHeader()->setMinimumSectionSize(1);
    for (int c = 0; c < t.Columnas(); ++c) v->setColumnWidth(c, anchos[std::size_t(c)]);
  }
  Distribuir();
}

void RejillaFija::Distribuir() {
  const TablaTexto& t = Tabla();
  int anchoFijo = 0;
  // The fixed width is the sum of the fixed columns' widths, counting no more columns than the
  // table has.
  for (int c = 0; c < t.columnasFijas && c < t.Columnas(); ++c) anchoFijo += anchos_[std::size_t(c)];
  // Rows all have the AltoFila height; a filasFijas larger than the table counts only the rows
  // that exist.
  int altoFijo = AltoFila() * std::min(t.filasFijas, t.Filas());
  esquina_->setFixedSize(anchoFijo, altoFijo);
  encabezado_->setFixedHeight(altoFijo);
  lateral_->setFixedWidth(anchoFijo);
  // A view with no fixed part is hidden: with filasFijas 0, altoFijo is 0, so the corner and
  // header band disappear and only the side band and body show.
  esquina_->setVisible(anchoFijo > 0 && altoFijo > 0);
  lateral_->setVisible(anchoFijo > 0);
  encabezado_->setVisible(altoFijo > 0);
}

QSize RejillaFija::TamanoTabla() const {
  // Twice the frame width for both edges, plus each column (grid line included) and each row at
  // AltoFila; scroll bars are not counted.
  int ancho = 2 * frameWidth();
  for (int a : anchos_) ancho += a;
  int alto = 2 * frameWidth() + AltoFila() * Tabla().Filas();
  return {ancho, alto};
}

QModelIndex RejillaFija::CeldaActual() const { return seleccion_->currentIndex(); }

void RejillaFija::IrACelda(int fila, int columna) {
  QModelIndex i = modelo_->index(fila, columna);
  if (!i.isValid()) return;
  seleccion_->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
  // Only cells outside the fixed rows and columns live in the body, so only those are scrolled to
  // there.
  if (!modelo_->EsFija(fila, columna)) cuerpo_->scrollTo(i);
}

QString RejillaFija::TextoSeleccion() const {
  QModelIndexList elegidas = seleccion_->selectedIndexes();
  // With no block selected, the current cell alone is copied.
  if (elegidas.isEmpty() && seleccion_->currentIndex().isValid())
    elegidas << seleccion_->currentIndex();
  if (elegidas.isEmpty()) return {};
  std::map<std::pair<int, int>, QString> textos;
  // Bounding rectangle of the selection; cells inside it that are not selected come out empty, so
  // every line has c1 - c0 + 1 fields.
  int f0 = elegidas.first().row(), f1 = f0, c0 = elegidas.first().column(), c1 = c0;
  for (const QModelIndex& i : elegidas) {
    f0 = std::min(f0, i.row());
    f1 = std::max(f1, i.row());
    c0 = std::min(c0, i.column());
    c1 = std::max(c1, i.column());
    QString texto = i.data().toString().trimmed();
    // Tabs and line breaks inside a cell would split it into extra fields or lines, so they become
    // spaces.
    texto.replace('\t', ' ').replace('\n', ' ').replace('\r', ' ');
    textos[{i.row(), i.column()}] = texto;
  }
  QStringList lineas;
  for (int f = f0; f <= f1; ++f) {
    QStringList celdas;
    for (int c = c0; c <= c1; ++c) {
      auto it = textos.find({f, c});
      celdas << (it == textos.end() ? QString() : it->second);
    }
    lineas << celdas.join('\t');
  }
  // Every line, the last included, ends with a line break: a single cell "abc" gives "abc\n".
  return lineas.join('\n') + '\n';
}

void RejillaFija::Copiar() const {
  QString texto = TextoSeleccion();
  if (texto.isEmpty()) return;
  auto* datos = new QMimeData;
  datos->setText(texto);
  QApplication::clipboard()->setMimeData(datos);
}

bool RejillaFija::eventFilter(QObject* objeto, QEvent* evento) {
  // Installed on all four views; the copy key is consumed here, so no view handles it itself.
  if (evento->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Copy)) {
    Copiar();
    return true;
  }
  return QFrame::eventFilter(objeto, evento);
}

void RejillaFija::changeEvent(QEvent* evento) {
  QFrame::changeEvent(evento);
  // Widths and row height depend on the font, so they are measured again; modelo_ is checked
  // because AjustarColumnas reads the table through it.
  if (evento->type() == QEvent::FontChange && modelo_) AjustarColumnas();
}

}  // namespace cauzal::gui
