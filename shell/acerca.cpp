#include "shell/acerca.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "widgets/plataforma.h"

namespace cauzal::gui {

namespace {

constexpr int kAncho = 560;
constexpr int kAlto = 300;

// The splash picture: the name of the program over a small network falling to its
// outlet, in the colours of the button pictures.
QPixmap ImagenPresentacion(Variante variante) {
  QPixmap imagen(kAncho, kAlto);
  QPainter p(&imagen);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient cielo(0, 0, 0, kAlto);
  cielo.setColorAt(0, QColor(28, 58, 98));
  cielo.setColorAt(1, QColor(47, 109, 181));
  p.fillRect(imagen.rect(), cielo);

  // Chambers and segments, each one lower than the one before.
  const QPointF camaras[] = {{40, 250}, {110, 215}, {170, 250}, {230, 195},
                             {300, 160}, {250, 120}, {360, 110}, {420, 70}};
  const int tramos[][2] = {{0, 1}, {2, 1}, {1, 3}, {3, 4}, {5, 4}, {4, 6}, {6, 7}};
  p.setPen(QPen(QColor(120, 175, 225), 4, Qt::SolidLine, Qt::RoundCap));
  for (const auto& t : tramos) p.drawLine(camaras[t[0]], camaras[t[1]]);
  p.setPen(QPen(Qt::white, 2));
  p.setBrush(QColor(28, 58, 98));
  for (const QPointF& c : camaras) p.drawEllipse(c, 7, 7);

  QFont titulo("Sans Serif");
  titulo.setPixelSize(56);
  titulo.setBold(true);
  p.setFont(titulo);
  p.setPen(Qt::white);
  p.drawText(QRectF(300, 20, 240, 70), Qt::AlignRight | Qt::AlignVCenter, "Cauzal");
  QFont sub("Sans Serif");
  sub.setPixelSize(18);
  p.setFont(sub);
  p.setPen(QColor(232, 184, 64));
  p.drawText(QRectF(240, 88, 300, 28), Qt::AlignRight | Qt::AlignVCenter,
             variante == Variante::Pluvial ? "Alcantarillado Pluvial"
                                           : "Alcantarillado Sanitario");
  QFont nota("Sans Serif");
  nota.setPixelSize(12);
  p.setFont(nota);
  p.setPen(QColor(220, 230, 240));
  p.drawText(QRectF(240, 116, 300, 20), Qt::AlignRight | Qt::AlignVCenter,
             "Diseño de redes de alcantarillado por gravedad");
  p.setPen(QPen(QColor(255, 255, 255, 90), 1));
  p.drawLine(330, 214, kAncho - 20, 214);
  return imagen;
}

}  // namespace

QString Acerca::LineaVersion(const QString& version, const QString& archivoPrograma) {
  QFileInfo info(archivoPrograma);
  QString fecha = info.exists() ? info.lastModified().toString("yyyy/MM/dd") : QString();
  return version + " [EXE: " + fecha + "]";
}

Acerca::Acerca(Variante variante, const QString& carpetaPrograma, bool desdeMenu,
               QWidget* padre)
    : QDialog(padre, Qt::FramelessWindowHint | Qt::Dialog),
      imagen_(ImagenPresentacion(variante)),
      linea_(LineaVersion(VersionDelSistema(), QCoreApplication::applicationFilePath())),
      carpeta_(carpetaPrograma) {
  setObjectName("About");
  setFixedSize(imagen_.size());
  auto* cerrar = new QPushButton("&Cerrar", this);
  cerrar->setObjectName("cmdCerrar");
  cerrar->adjustSize();
  cerrar->move(20, kAlto - cerrar->height() - 16);
  cerrar->setVisible(desdeMenu);
  connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);
  CentrarEnPantalla(this);
}

void Acerca::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(0, 0, imagen_);
  QFont letra = font();
  letra.setPointSize(8);
  letra.setBold(false);
  p.setFont(letra);
  p.setPen(Qt::white);
  QFontMetrics medidas(letra);
  int ancho = width() - 330 - 8;
  int y = 228 + medidas.ascent();
  p.drawText(330, y, medidas.elidedText(linea_, Qt::ElideRight, ancho));
  p.drawText(330, y + medidas.height(), medidas.elidedText(carpeta_, Qt::ElideMiddle, ancho));
}

void Acerca::done(int resultado) {
  QDialog::done(resultado);
  emit Cerrada();
}

}  // namespace cauzal::gui
