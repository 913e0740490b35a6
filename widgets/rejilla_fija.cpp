#include "widgets/rejilla_fija.h"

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

namespace cauzal::gui {

namespace {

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

ModeloTablaTexto::ModeloTablaTexto(std::unique_ptr<FuenteTabla> fuente, QObject* padre)
    : QAbstractTableModel(padre), fuente_(std::move(fuente)) {
  const auto& lista = fuente_->Forma().resaltadas;
  for (std::size_t i = 0; i < lista.size(); ++i) {
    const CeldaResaltada& c = lista[i];
    if (c.fila < 0 || c.fila >= fuente_->Filas() || c.columna < 0 || c.columna >= fuente_->Columnas())
      continue;
    resaltadas_[static_cast<long long>(c.fila) * fuente_->Columnas() + c.columna] = static_cast<int>(i);
  }
}

int ModeloTablaTexto::rowCount(const QModelIndex& padre) const {
  return padre.isValid() ? 0 : fuente_->Filas();
}

int ModeloTablaTexto::columnCount(const QModelIndex& padre) const {
  return padre.isValid() ? 0 : fuente_->Columnas();
}

const CeldaResaltada* ModeloTablaTexto::Resaltada(int fila, int columna) const {
  if (resaltadas_.empty()) return nullptr;
  auto it = resaltadas_.find(static_cast<long long>(fila) * fuente_->Columnas() + columna);
  return it == resaltadas_.end() ? nullptr
                                 : &fuente_->Forma().resaltadas[static_cast<std::size_t>(it->second)];
}

QVariant ModeloTablaTexto::data(const QModelIndex& indice, int rol) const {
  if (!indice.isValid()) return {};
  int f = indice.row();
  int c = indice.column();
  const CeldaResaltada* resaltada = Resaltada(f, c);
  const auto& alineaciones = fuente_->Forma().alineaciones;
  switch (rol) {
    case Qt::DisplayRole:
      return QString::fromStdString(fuente_->Celda(f, c));
    case Qt::TextAlignmentRole:
      if (resaltada) return QVariant::fromValue(Alinear(resaltada->alineacion));
      if (f < fuente_->FilasFijas()) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
      if (c < static_cast<int>(alineaciones.size()))
        return QVariant::fromValue(Alinear(alineaciones[std::size_t(c)]));
      return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::BackgroundRole:
      if (resaltada) return Color(resaltada->colorFondo);
      if (EsFija(f, c)) return QColor(192, 192, 192);
      return {};
    case Qt::ForegroundRole:
      if (resaltada) return Color(resaltada->colorTexto);
      return {};
    case Qt::FontRole:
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
  cuerpo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  cuerpo_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  for (QTableView* v : {esquina_, encabezado_, lateral_}) v->setFocusPolicy(Qt::NoFocus);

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
    connect(a, &QScrollBar::valueChanged, b, &QScrollBar::setValue);
    connect(b, &QScrollBar::valueChanged, a, &QScrollBar::setValue);
    connect(a, &QScrollBar::rangeChanged, b, [b](int mn, int mx) { b->setRange(mn, mx); });
  };
  enlazar(cuerpo_->horizontalScrollBar(), encabezado_->horizontalScrollBar());
  enlazar(cuerpo_->verticalScrollBar(), lateral_->verticalScrollBar());
  // The header band and the corner hold every row but show only the header rows at their
  // top (hiding thousands of rows one by one costs more than the table itself): they never
  // scroll down, not even to the current cell.
  for (QTableView* v : {esquina_, encabezado_}) {
    v->setAutoScroll(false);
    QScrollBar* barra = v->verticalScrollBar();
    connect(barra, &QScrollBar::valueChanged, barra, [barra](int valor) {
      if (valor != 0) barra->setValue(0);
    });
  }
  FijarTabla(TablaTexto{});
}

void RejillaFija::FijarTabla(const TablaTexto& tabla) {
  FijarTabla(std::make_unique<FuenteTablaTexto>(tabla));
}

void RejillaFija::FijarTabla(std::unique_ptr<FuenteTabla> fuente) {
  auto* anterior = modelo_;
  auto* seleccionAnterior = seleccion_;
  modelo_ = new ModeloTablaTexto(std::move(fuente), this);
  seleccion_ = new QItemSelectionModel(modelo_, this);
  for (QTableView* v : {esquina_, encabezado_, lateral_, cuerpo_}) {
    v->setModel(modelo_);
    v->setSelectionModel(seleccion_);
  }
  delete seleccionAnterior;
  delete anterior;

  const FuenteTabla& t = Fuente();
  int ff = std::min(t.FilasFijas(), t.Filas());
  int cf = t.ColumnasFijas();
  for (int f = 0; f < ff; ++f) {
    lateral_->setRowHidden(f, true);
    cuerpo_->setRowHidden(f, true);
  }
  for (int c = 0; c < t.Columnas(); ++c) {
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
  const FuenteTabla& t = Fuente();
  QFont negrita = font();
  negrita.setBold(true);
  QFontMetrics normal(font());
  QFontMetrics gruesa(negrita);
  bool cifrasIguales = true;
  for (char cifra = '1'; cifra <= '9'; ++cifra)
    cifrasIguales = cifrasIguales && normal.horizontalAdvance(QChar(cifra)) == normal.horizontalAdvance(QChar('0'));
  std::vector<int> anchos(static_cast<std::size_t>(t.Columnas()), 0);
  for (int c = 0; c < t.Columnas(); ++c)
    for (const std::string& candidato : t.CandidatosAncho(c, cifrasIguales)) {
      QString texto = " " + QString::fromStdString(candidato) + " ";
      anchos[std::size_t(c)] = std::max(anchos[std::size_t(c)], normal.horizontalAdvance(texto));
    }
  for (const CeldaResaltada& r : t.Forma().resaltadas) {
    if (!r.negrita || r.columna < 0 || r.columna >= t.Columnas() || r.fila < 0 || r.fila >= t.Filas())
      continue;
    QString texto = " " + QString::fromStdString(t.Celda(r.fila, r.columna)) + " ";
    anchos[std::size_t(r.columna)] =
        std::max(anchos[std::size_t(r.columna)], gruesa.horizontalAdvance(texto));
  }
  for (int& a : anchos) ++a;  // one more pixel for the grid line each section draws at its edge
  anchos_ = anchos;
  int alto = AltoFila();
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
  const FuenteTabla& t = Fuente();
  int anchoFijo = 0;
  for (int c = 0; c < t.ColumnasFijas() && c < t.Columnas(); ++c) anchoFijo += anchos_[std::size_t(c)];
  int altoFijo = AltoFila() * std::min(t.FilasFijas(), t.Filas());
  esquina_->setFixedSize(anchoFijo, altoFijo);
  encabezado_->setFixedHeight(altoFijo);
  lateral_->setFixedWidth(anchoFijo);
  esquina_->setVisible(anchoFijo > 0 && altoFijo > 0);
  lateral_->setVisible(anchoFijo > 0);
  encabezado_->setVisible(altoFijo > 0);
}

QSize RejillaFija::TamanoTabla() const {
  int ancho = 2 * frameWidth();
  for (int a : anchos_) ancho += a;
  int alto = 2 * frameWidth() + AltoFila() * Fuente().Filas();
  return {ancho, alto};
}

QModelIndex RejillaFija::CeldaActual() const { return seleccion_->currentIndex(); }

void RejillaFija::IrACelda(int fila, int columna) {
  QModelIndex i = modelo_->index(fila, columna);
  if (!i.isValid()) return;
  seleccion_->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
  if (!modelo_->EsFija(fila, columna)) cuerpo_->scrollTo(i);
}

QString RejillaFija::TextoSeleccion() const {
  // The block that bounds the selection; its cells outside the selection stay empty.
  QItemSelection elegida = seleccion_->selection();
  if (elegida.isEmpty() && seleccion_->currentIndex().isValid())
    elegida.select(seleccion_->currentIndex(), seleccion_->currentIndex());
  if (elegida.isEmpty()) return {};
  int f0 = elegida.first().top(), f1 = f0, c0 = elegida.first().left(), c1 = c0;
  for (const QItemSelectionRange& r : elegida) {
    f0 = std::min(f0, r.top());
    f1 = std::max(f1, r.bottom());
    c0 = std::min(c0, r.left());
    c1 = std::max(c1, r.right());
  }
  const FuenteTabla& t = Fuente();
  const bool unBloque = elegida.size() == 1;
  QString salida;
  for (int f = f0; f <= f1; ++f) {
    for (int c = c0; c <= c1; ++c) {
      if (c > c0) salida += '\t';
      bool dentro = unBloque;
      for (const QItemSelectionRange& r : elegida)
        if (dentro || (dentro = r.contains(modelo_->index(f, c)))) break;
      if (!dentro) continue;
      QString texto = QString::fromStdString(t.Celda(f, c)).trimmed();
      texto.replace('\t', ' ').replace('\n', ' ').replace('\r', ' ');
      salida += texto;
    }
    salida += '\n';
  }
  return salida;
}

void RejillaFija::Copiar() const {
  QString texto = TextoSeleccion();
  if (texto.isEmpty()) return;
  auto* datos = new QMimeData;
  datos->setText(texto);
  QApplication::clipboard()->setMimeData(datos);
}

bool RejillaFija::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Copy)) {
    Copiar();
    return true;
  }
  return QFrame::eventFilter(objeto, evento);
}

void RejillaFija::changeEvent(QEvent* evento) {
  QFrame::changeEvent(evento);
  if (evento->type() == QEvent::FontChange && modelo_) AjustarColumnas();
}

}  // namespace cauzal::gui
