#include "printing/qt/vista_previa.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

#include "printing/qt/documento_impresion.h"

namespace cauzal::gui {

namespace {
constexpr int kMargen = 20;  // pixels around the pages
}

// The grey surface the pages are drawn on.
class LienzoPaginas : public QWidget {
 public:
  LienzoPaginas(VistaPrevia& vista, DocumentoImpresion& documento)
      : QWidget(&vista), vista_(vista), documento_(documento) {
    setObjectName("picPaginas");
    setMouseTracking(true);
    setAutoFillBackground(false);
  }

  int PaginaEn(QPoint punto) const {
    for (const auto& [k, caja] : vista_.PaginasVisibles())
      if (caja.contains(punto)) return k;
    return -1;
  }

 protected:
  void paintEvent(QPaintEvent* evento) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(128, 128, 128));
    const Papel& papel = documento_.PapelActual();
    for (const auto& [k, caja] : vista_.PaginasVisibles()) {
      if (!caja.intersects(evento->rect())) continue;
      p.fillRect(caja, Qt::white);
      if (caja.width() >= 4) {
        // The page in printer twips, its origin at the printable area.
        const double escala = caja.width() / papel.AnchoHoja();
        p.save();
        p.setClipRect(caja);
        p.translate(caja.topLeft());
        p.scale(escala, escala);
        p.translate(papel.desplazamientoX, papel.desplazamientoY);
        // A screen pixel is 15 twips: fonts shrink with the page.
        documento_.DibujarPagina(p, k, escala * 15);
        p.restore();
      }
      p.setPen(Qt::black);
      p.setBrush(Qt::NoBrush);
      p.drawRect(caja.adjusted(0, 0, -1, -1));
      if (documento_.Paginas().paginas[std::size_t(k)].excluida) Marca(p, caja);
    }
  }

  void mousePressEvent(QMouseEvent* evento) override {
    int k = PaginaEn(evento->position().toPoint());
    if (k < 0) return;
    auto& pagina = documento_.Paginas().paginas[std::size_t(k)];
    pagina.excluida = !pagina.excluida;
    update();
  }

  void mouseMoveEvent(QMouseEvent* evento) override {
    QPoint punto = evento->position().toPoint();
    if (PaginaEn(punto) >= 0)
      QToolTip::showText(mapToGlobal(punto) + QPoint(8, 8), " Incluir/Excluir ", this);
    else
      QToolTip::hideText();
  }

 private:
  // A yellow disc crossed by two black diagonals over an excluded page.
  static void Marca(QPainter& p, const QRect& caja) {
    const double radio = caja.width() / 20.0;
    const QPointF centro = QRectF(caja).center();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(255, 255, 0));
    p.drawEllipse(centro, radio, radio);
    const double d = radio / 2;
    p.drawLine(centro + QPointF(-d, -d), centro + QPointF(d, d));
    p.drawLine(centro + QPointF(-d, d), centro + QPointF(d, -d));
    p.restore();
  }

  VistaPrevia& vista_;
  DocumentoImpresion& documento_;
};

VistaPrevia::VistaPrevia(DocumentoImpresion& documento, Interaccion& ui,
                         std::function<void()> imprimir, QWidget* padre)
    : QDialog(padre), documento_(documento), ui_(ui), imprimir_(std::move(imprimir)) {
  setObjectName("frmPreview");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  const ListaPaginas& lista = documento_.Paginas();
  modo_ = documento_.Trabajo().modo;
  if (modo_ == 2 && lista.paginasPorBanda == 1) modo_ = 1;

  auto* menu = new QMenuBar(this);
  QMenu* opciones = menu->addMenu("&Menu");
  opciones->setObjectName("mnuMenu");
  connect(opciones->addAction("I&ncluir Todas"), &QAction::triggered, this,
          [this] { IncluirTodas(true); });
  connect(opciones->addAction("&Excluir Todas"), &QAction::triggered, this,
          [this] { IncluirTodas(false); });
  QAction* imprimirAccion = opciones->addAction("Im&primir");
  imprimirAccion->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  connect(imprimirAccion, &QAction::triggered, this, [this] {
    Mensaje m;
    m.texto = "En realidad desea imprimir la tabla?";
    m.titulo = "Imprimir";
    m.icono = Icono::Pregunta;
    m.botones = Botones::SiNo;
    m.porDefecto = Respuesta::Si;
    if (ui_.Mostrar(m) == Respuesta::Si && imprimir_) imprimir_();
  });
  connect(opciones->addAction("&Cerrar"), &QAction::triggered, this, &QDialog::reject);

  lienzo_ = new LienzoPaginas(*this, documento_);
  barra_ = new QScrollBar(Qt::Vertical, this);
  barra_->setObjectName("VScroll1");
  const int n = lista.Cuantas();
  const int porBanda = std::max(1, lista.paginasPorBanda);
  bool conBarra = (modo_ == 1 && n >= 2) || (modo_ == 2 && n > porBanda);
  if (conBarra) {
    barra_->setRange(1, modo_ == 1 ? n : n - porBanda + 1);
    barra_->setSingleStep(Paso());
    barra_->setPageStep(Paso());
  }
  barra_->setVisible(conBarra);
  connect(barra_, &QScrollBar::valueChanged, this, [this](int v) { IrA(v); });

  auto* fila = new QHBoxLayout;
  fila->setContentsMargins(0, 0, 0, 0);
  fila->setSpacing(0);
  fila->addWidget(lienzo_, 1);
  fila->addWidget(barra_);
  auto* capas = new QVBoxLayout(this);
  capas->setContentsMargins(0, 0, 0, 0);
  capas->setMenuBar(menu);
  capas->addLayout(fila, 1);

  QScreen* pantalla = QGuiApplication::primaryScreen();
  resize(pantalla ? pantalla->availableSize() : QSize(1024, 768));
  ActualizarTitulo();
  lienzo_->setFocus();
}

QWidget* VistaPrevia::Lienzo() const { return lienzo_; }

int VistaPrevia::Paso() const {
  return modo_ == 2 ? std::max(1, documento_.Paginas().paginasPorBanda) : 1;
}

std::vector<std::pair<int, QRect>> VistaPrevia::PaginasVisibles() const {
  std::vector<std::pair<int, QRect>> r;
  const ListaPaginas& lista = documento_.Paginas();
  const int n = lista.Cuantas();
  if (n == 0) return r;
  const int porBanda = std::max(1, lista.paginasPorBanda);
  const int bandas = std::max(1, (n + porBanda - 1) / porBanda);
  const double ancho = lienzo_->width() - 2 * kMargen, alto = lienzo_->height() - 2 * kMargen;
  double cajaAncho = ancho, cajaAlto = alto;
  if (modo_ == 0) {
    cajaAncho = ancho / porBanda;
    cajaAlto = alto / bandas;
  } else if (modo_ == 2) {
    cajaAncho = ancho / porBanda;
  }
  const Papel& papel = documento_.PapelActual();
  const double proporcion = papel.AnchoHoja() / papel.AltoHoja();
  const double w = std::max(1.0, std::min(cajaAncho, cajaAlto * proporcion));
  const double h = std::max(1.0, w / proporcion);
  auto caja = [&](double x, double y) {
    return QRect(QPoint(int(x), int(y)), QPoint(int(x + w) - 1, int(y + h) - 1));
  };
  if (modo_ == 0) {
    for (int k = 0; k < n; ++k)
      r.emplace_back(k, caja(kMargen + (k % porBanda) * w, kMargen + (k / porBanda) * h));
  } else if (modo_ == 1) {
    r.emplace_back(actual_ - 1, caja(kMargen, kMargen));
  } else {
    for (int k = actual_ - 1; k < std::min(n, actual_ - 1 + porBanda); ++k)
      r.emplace_back(k, caja(kMargen + (k - (actual_ - 1)) * w, kMargen));
  }
  return r;
}

void VistaPrevia::IrA(int pagina) {
  const int n = documento_.Paginas().Cuantas();
  if (modo_ == 0 || pagina < 1 || pagina > n) return;
  actual_ = pagina;
  if (barra_->isVisible() && barra_->value() != pagina) {
    QSignalBlocker bloqueo(barra_);
    barra_->setValue(pagina);
  }
  ActualizarTitulo();
  lienzo_->update();
}

void VistaPrevia::IncluirTodas(bool incluir) {
  for (auto& p : documento_.Paginas().paginas) p.excluida = !incluir;
  lienzo_->update();
}

void VistaPrevia::ActualizarTitulo() {
  const int n = documento_.Paginas().Cuantas();
  QString t = "Presentación Preliminar [";
  if (modo_ == 0) t += QString("%1 páginas]").arg(n);
  else if (modo_ == 1) t += QString("%1/%2]").arg(actual_).arg(n);
  else t += QString("%1-%2/%3]").arg(actual_).arg(actual_ + Paso() - 1).arg(n);
  setWindowTitle(t);
}

void VistaPrevia::keyPressEvent(QKeyEvent* evento) {
  if (modo_ != 0) {
    const int n = documento_.Paginas().Cuantas();
    const int paso = Paso();
    switch (evento->key()) {
      case Qt::Key_PageUp:
        if (actual_ - paso >= 1) IrA(actual_ - paso);
        return;
      case Qt::Key_PageDown:
        if (actual_ + paso <= n) IrA(actual_ + paso);
        return;
      case Qt::Key_Home: IrA(1); return;
      case Qt::Key_End: IrA(std::max(1, n - paso + 1)); return;
      default: break;
    }
  }
  QDialog::keyPressEvent(evento);
}

}  // namespace cauzal::gui
