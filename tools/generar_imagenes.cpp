// Writes the pictures the programs load from their program folder: the button strips
// ("tools3f.bmp", ...) as the windows draw them, and the picture sets of the plan's tool
// palette ("SKIN01", "SKIN02", "SKIN03", each with "TOOL1.BMP" to "TOOL4.BMP", the
// palette with that tool pressed, and "tool0.bmp", its preview). Run at build time:
//   generar_imagenes CARPETA
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cstdio>

#include "widgets/tira_imagenes.h"

namespace {

// Palette metrics in pixels: a 13-pixel grip above four tool cells and a 5-pixel foot,
// so a cell is (height - 18) / 4 high; the 12 pixels at the right of the grip hide the
// palette when pressed.
constexpr int kAncho = 40;
constexpr int kCelda = 34;
constexpr int kAgarre = 13;
constexpr int kAlto = kAgarre + 4 * kCelda + 5;

struct Esquema {
  const char* carpeta;
  QColor fondo;   // palette body
  QColor agarre;  // grip bar
  QColor tinta;   // outlines of the tool pictures
  QColor acento;  // fills of the tool pictures
  QColor claro;   // raised edge
  QColor oscuro;  // sunken edge
};

// SKIN01 is the default: the grey of classic dialogs. SKIN02 blue, SKIN03 dark.
const Esquema kEsquemas[] = {
    {"SKIN01", QColor(192, 192, 192), QColor(0, 0, 128), QColor(0, 0, 0), QColor(0, 128, 128),
     QColor(255, 255, 255), QColor(128, 128, 128)},
    {"SKIN02", QColor(200, 220, 240), QColor(47, 109, 181), QColor(20, 40, 80),
     QColor(47, 109, 181), QColor(240, 248, 255), QColor(90, 120, 160)},
    {"SKIN03", QColor(60, 64, 72), QColor(20, 22, 26), QColor(230, 230, 230),
     QColor(240, 180, 60), QColor(110, 116, 128), QColor(20, 22, 26)},
};

void Relieve(QPainter& p, const QRect& r, const QColor& arriba, const QColor& abajo) {
  p.setPen(arriba);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(abajo);
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
}

// The picture of tool n (1 chambers, 2 segments, 3 delete, 4 zoom) in a cell whose
// centre is c.
void Herramienta(QPainter& p, int n, QPointF c, const Esquema& e) {
  QPen trazo(e.tinta, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(trazo);
  switch (n) {
    case 1:  // a chamber: a circle with its cover cross
      p.setBrush(e.acento);
      p.drawEllipse(c, 9, 9);
      p.drawLine(c + QPointF(-5, 0), c + QPointF(5, 0));
      p.drawLine(c + QPointF(0, -5), c + QPointF(0, 5));
      break;
    case 2: {  // a segment: two chambers joined, with the flow arrow
      QPointF a = c + QPointF(-10, 7), b = c + QPointF(10, -7);
      p.drawLine(a, b);
      p.setBrush(e.acento);
      p.drawEllipse(a, 4, 4);
      p.drawEllipse(b, 4, 4);
      QPointF m = (a + b) / 2;
      p.drawPolygon(QPolygonF({m + QPointF(4, -3), m + QPointF(-3.5, -2), m + QPointF(0.5, 4)}));
      break;
    }
    case 3:  // delete: a cross
      p.setPen(QPen(QColor(192, 40, 40), 3.2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(c + QPointF(-8, -8), c + QPointF(8, 8));
      p.drawLine(c + QPointF(-8, 8), c + QPointF(8, -8));
      break;
    case 4:  // zoom: a magnifier
      p.setBrush(e.fondo.lighter(125));
      p.drawEllipse(c + QPointF(-3, -3), 7, 7);
      p.setPen(QPen(e.tinta, 3.2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(c + QPointF(2.5, 2.5), c + QPointF(9, 9));
      break;
  }
}

// The palette with tool `pulsada` pressed (0: none).
QImage Paleta(const Esquema& e, int pulsada) {
  QImage imagen(kAncho, kAlto, QImage::Format_RGB32);
  imagen.fill(e.fondo);
  QPainter p(&imagen);
  Relieve(p, imagen.rect().adjusted(0, 0, -1, -1), e.claro, e.oscuro);
  QRect agarre(2, 2, kAncho - 4, kAgarre - 3);
  p.fillRect(agarre, e.agarre);
  // The hide mark in the grip's right 12 pixels.
  p.setPen(QPen(QColor(255, 255, 255), 1.4));
  QPointF x(kAncho - 8.0, 2 + (kAgarre - 3) / 2.0);
  p.drawLine(x + QPointF(-3, -3), x + QPointF(3, 3));
  p.drawLine(x + QPointF(-3, 3), x + QPointF(3, -3));
  p.setRenderHint(QPainter::Antialiasing, true);
  for (int n = 1; n <= 4; ++n) {
    QRect celda(3, kAgarre + (n - 1) * kCelda + 1, kAncho - 6, kCelda - 2);
    bool abajo = n == pulsada;
    if (abajo) p.fillRect(celda, e.fondo.darker(115));
    p.setRenderHint(QPainter::Antialiasing, false);
    Relieve(p, celda, abajo ? e.oscuro : e.claro, abajo ? e.claro : e.oscuro);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPointF centro = QRectF(celda).center() + (abajo ? QPointF(1, 1) : QPointF(0, 0));
    Herramienta(p, n, centro, e);
  }
  return imagen;
}

bool Guardar(const QImage& imagen, const QString& ruta) {
  if (imagen.save(ruta, "BMP")) return true;
  std::fprintf(stderr, "generar_imagenes: no se pudo escribir %s\n", qPrintable(ruta));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "uso: generar_imagenes CARPETA\n");
    return 2;
  }
  QDir carpeta(QString::fromLocal8Bit(argv[1]));
  if (!carpeta.mkpath(".")) return 1;
  bool ok = true;
  // Every strip the windows know how to draw.
  for (QChar tira : QString("123456789v"))
    for (QChar estado : QString("fo")) {
      QString nombre = QString("tools%1%2.bmp").arg(tira).arg(estado);
      QPixmap dibujada = cauzal::gui::TiraDibujada(nombre);
      if (!dibujada.isNull()) ok &= Guardar(dibujada.toImage(), carpeta.filePath(nombre));
    }
  for (const Esquema& e : kEsquemas) {
    QDir esquema(carpeta.filePath(e.carpeta));
    if (!esquema.mkpath(".")) return 1;
    for (int n = 1; n <= 4; ++n)
      ok &= Guardar(Paleta(e, n), esquema.filePath(QString("TOOL%1.BMP").arg(n)));
    // The preview: the palette with the first tool chosen, at its own size in the middle of a
    // picture of the proportions of the dialog's preview box (3:4), which stretches it.
    QImage vista(3 * kAncho, 4 * kAncho, QImage::Format_RGB32);
    vista.fill(QColor(236, 236, 236));
    {
      QPainter p(&vista);
      p.drawImage((vista.width() - kAncho) / 2, (vista.height() - kAlto) / 2, Paleta(e, 1));
    }
    ok &= Guardar(vista, esquema.filePath("tool0.bmp"));
  }
  return ok ? 0 : 1;
}
