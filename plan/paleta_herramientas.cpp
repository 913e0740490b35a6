#include "plan/paleta_herramientas.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

#include "model/carpetas.h"

namespace cauzal::gui {

namespace {

constexpr int kTitulo = 13;   // pixels of the title strip above the cells
constexpr int kCierre = 12;   // the close box: this close to the right edge
constexpr int kAncho = 40, kAlto = 154;  // the shipped pictures; a missing one is drawn so

}  // namespace

PaletaHerramientas::PaletaHerramientas(Sesion& sesion, QWidget* ventana)
    : QWidget(ventana, Qt::Tool | Qt::FramelessWindowHint), sesion_(sesion), ventana_(ventana) {
  setObjectName("ToolBox");
  setMouseTracking(true);
  deseada_ = sesion.config.VerHerramientas != 0;
  Cargar();
  ventana->installEventFilter(this);
}

void PaletaHerramientas::Cargar() {
  // The set's folder as spelt on disk ("Skin02" is the shipped SKIN02), never one outside
  // the program folder, whatever the settings file says.
  const std::string ruta = CarpetaEsquema(sesion_.carpetas, sesion_.config.DirectorioSkin) + "TOOL" +
                           std::to_string(herramienta_) + ".BMP";
  imagen_ = QImage(QString::fromStdString(ruta));
  setFixedSize(imagen_.isNull() ? QSize(kAncho, kAlto) : imagen_.size());
  update();
}

void PaletaHerramientas::FijarHerramienta(int herramienta) {
  if (herramienta == herramienta_) return;
  herramienta_ = herramienta;
  Cargar();
}

void PaletaHerramientas::Mostrar(bool visible) {
  deseada_ = visible;
  if (visible && ventana_->isVisible()) {
    Ubicar();
    show();
  } else {
    hide();
  }
}

void PaletaHerramientas::Ubicar() {
  if (ubicada_) return;
  ubicada_ = true;
  // At the right of the window, below its menus and command strip.
  move(ventana_->mapToGlobal(QPoint(ventana_->width() - width() - 24, 90)));
}

bool PaletaHerramientas::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == ventana_) {
    if (evento->type() == QEvent::Show && deseada_) {
      Ubicar();
      show();
    } else if (evento->type() == QEvent::Hide) {
      hide();
    }
  }
  return QWidget::eventFilter(objeto, evento);
}

int PaletaHerramientas::AltoCelda() const {
  return static_cast<int>(std::lround((height() - 18) / 4.0));
}

int PaletaHerramientas::HerramientaEn(QPoint p) const {
  const int y = p.y() - kTitulo;
  const int h = AltoCelda();
  if (h <= 0 || y <= 0 || y >= 4 * h) return 0;
  return 1 + y / h;
}

QString PaletaHerramientas::NombreEn(QPoint p) const {
  const bool pluvial = sesion_.variante == Variante::Pluvial;
  static const char* const kNombres[] = {" Cámaras ", " Tramos ", " Eliminar "};
  const int n = HerramientaEn(p);
  if (n == 0) return {};
  if (n == 4) return pluvial ? " ZoomActual " : " Zoom ";
  return kNombres[n - 1];
}

void PaletaHerramientas::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  if (!imagen_.isNull()) {
    pintor.drawImage(0, 0, imagen_);
    return;
  }
  // No picture in the chosen set: plain cells with the tool names.
  pintor.fillRect(rect(), QColor(192, 192, 192));
  pintor.fillRect(QRect(0, 0, width(), kTitulo), QColor(0, 0, 128));
  const int h = AltoCelda();
  QFont f = font();
  f.setPixelSize(9);
  pintor.setFont(f);
  for (int n = 1; n <= 4; ++n) {
    QRect celda(2, kTitulo + (n - 1) * h + 2, width() - 4, h - 4);
    pintor.fillRect(celda, n == herramienta_ ? QColor(160, 160, 160) : QColor(212, 212, 212));
    pintor.drawText(celda, Qt::AlignCenter, NombreEn({1, kTitulo + (n - 1) * h + h / 2}).trimmed().left(4));
  }
}

void PaletaHerramientas::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (int n = HerramientaEn(p)) {
    emit HerramientaElegida(n);
    return;
  }
  if (e->button() != Qt::LeftButton) return;
  if (p.x() > width() - kCierre) {
    deseada_ = false;
    hide();
    emit Cerrada();
    return;
  }
  agarre_ = p;
}

void PaletaHerramientas::mouseMoveEvent(QMouseEvent* e) {
  if (agarre_) {
    move(e->globalPosition().toPoint() - *agarre_);
    return;
  }
  const QString nombre = NombreEn(e->position().toPoint());
  setToolTip(nombre);
  if (nombre.isEmpty()) QToolTip::hideText();
  else QToolTip::showText(e->globalPosition().toPoint(), nombre, this);
}

void PaletaHerramientas::mouseReleaseEvent(QMouseEvent*) { agarre_.reset(); }

}  // namespace cauzal::gui
