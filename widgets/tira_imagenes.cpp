/*
 * Loads the button-row picture strips, cuts single cells out of them and provides the button that
 * shows them. TiraDibujada reads a strip name, picks an ordered list of drawing functions, and
 * Tira paints each one into its own 33-pixel cell with a raised or sunken face. CargarTira prefers
 * a picture file from the program folder and falls back to the drawn strip, then sets one row and
 * `celdas` columns. CopyCell and the cell sizes divide that picture by Rows and Cols, and
 * BotonImagen paints a normal or pressed cell.
 */
#include "widgets/tira_imagenes.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QThread>
#include <cmath>
#include <functional>
#include <vector>

#include "model/interaccion.h"

namespace cauzal::gui {

bool TiraImagenes::SetPicture(const QString& archivo, Interaccion& ui) {
  QPixmap imagen;
  // The file is read only for a non-blank name that exists on disk. A missing file and a file that
  // fails to load both leave `imagen` null, show the message and return false, and `imagen_` keeps
  // its previous picture.
  if (!archivo.trimmed().isEmpty() && QFileInfo::exists(archivo)) imagen.load(archivo);
  if (imagen.isNull()) {
    Mensaje m;
    m.texto = archivo.toStdString() + "\nNo se encontró el archivo ";
    m.icono = Icono::Exclamacion;
    ui.Mostrar(m);
    return false;
  }
  imagen_ = imagen;
  return true;
}

double TiraImagenes::CellWidth() const {
  // This is the picture size divided by the grid, for example a 264-pixel strip with 8 columns
  // gives 33.0. Otherwise it is the value given to SetCellWidth.
  if (Rows > 0 && Cols > 0) return static_cast<double>(imagen_.width()) / Cols;
  return anchoCelda_;
}

double TiraImagenes::CellHeight() const {
  if (Rows > 0 && Cols > 0) return static_cast<double>(imagen_.height()) / Rows;
  return altoCelda_;
}

std::pair<int, int> TiraImagenes::Celda(int indice, int cols) {
  // Counting starts at 1 and runs row by row. For indice 5 and cols 3: fila = 1 + 4/3 = 2 and the
  // column is 5 - 3*1 = 2. `cols` must be nonzero, and CopyCell checks that first.
  int fila = 1 + (indice - 1) / cols;
  return {fila, indice - cols * (fila - 1)};
}

QPixmap TiraImagenes::CopyCell(int indice) const {
  if (Rows <= 0 || Cols <= 0 || imagen_.isNull()) return {};
  auto [fila, columna] = Celda(indice, Cols);
  // Integer division truncates the cell size, so a 100-pixel strip with 3 columns gives 33-pixel
  // cells and its last pixel column is never copied.
  int ancho = imagen_.width() / Cols;
  int alto = imagen_.height() / Rows;
  return imagen_.copy((columna - 1) * ancho, (fila - 1) * alto, ancho, alto);
}

// --- The drawn strips ----------------------------------------------------------------

namespace {

// Every drawing below uses coordinates local to one 33 x 33 cell, because Celda translates the
// painter to the cell's corner first.
constexpr int kCelda = 33;  // pixels; the button rows are laid out for 33-pixel buttons

const QColor kTinta(40, 52, 66);
const QColor kAzul(47, 109, 181);
const QColor kAgua(120, 175, 225);
const QColor kPapel(252, 252, 248);
const QColor kAmarillo(232, 184, 64);
const QColor kVerde(46, 139, 87);
const QColor kRojo(192, 57, 43);
const QColor kTierra(150, 110, 70);

using Dibujo = std::function<void(QPainter&)>;

QPen Trazo(const QColor& c, double ancho = 1.6) {
  return QPen(c, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Hoja(QPainter& p) {
  QPainterPath hoja;
  hoja.moveTo(9, 5);
  hoja.lineTo(20, 5);
  hoja.lineTo(25, 10);
  hoja.lineTo(25, 28);
  hoja.lineTo(9, 28);
  hoja.closeSubpath();
  p.setPen(Trazo(kTinta));
  p.setBrush(kPapel);
  p.drawPath(hoja);
  // This draws the folded corner at the page's top right.
  p.drawPolyline(QPolygonF({QPointF(20, 5), QPointF(20, 10), QPointF(25, 10)}));
  p.setPen(Trazo(kAgua, 1.2));
  for (int y : {15, 19, 23}) p.drawLine(12, y, 22, y);
}

void Carpeta(QPainter& p) {
  p.setPen(Trazo(kTinta));
  p.setBrush(kAmarillo.darker(115));
  QPainterPath fondo;
  fondo.moveTo(5, 9);
  fondo.lineTo(12, 9);
  fondo.lineTo(14, 11);
  fondo.lineTo(26, 11);
  fondo.lineTo(26, 26);
  fondo.lineTo(5, 26);
  fondo.closeSubpath();
  p.drawPath(fondo);
  p.setBrush(kAmarillo);
  p.drawPolygon(QPolygonF({QPointF(5, 26), QPointF(9, 15), QPointF(29, 15), QPointF(26, 26)}));
}

void Disco(QPainter& p) {
  p.setPen(Trazo(kTinta));
  p.setBrush(kAzul);
  p.drawRoundedRect(QRectF(6, 6, 21, 21), 2, 2);
  p.setBrush(kPapel);
  p.drawRect(QRectF(10, 6, 13, 8));
  p.setBrush(QColor(210, 215, 222));
  p.drawRect(QRectF(10, 18, 13, 9));
  p.setBrush(kTinta);
  p.drawRect(QRectF(19, 7.5, 2.5, 5));
}

// The disk with a pencil over it: save under another name.
void DiscoComo(QPainter& p) {
  // The disk is drawn first so the pencil polygon lies on top of it.
  Disco(p);
  p.setPen(QPen(kTinta, 1.2));
  p.setBrush(kAmarillo);
  p.drawPolygon(QPolygonF({QPointF(19, 25), QPointF(28, 16), QPointF(31, 19), QPointF(22, 28),
                           QPointF(18.5, 28.5)}));
}

// A pipe seen along its length: ground line, the pipe falling to the right and the
// level mark of its invert.
void Perfil(QPainter& p, bool marca) {
  p.setPen(Trazo(kTierra, 1.4));
  p.drawLine(4, 9, 29, 11);
  // A flat cap keeps the 5-pixel pipe's ends square.
  p.setPen(QPen(kAzul, 5, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(5, 17, 28, 24);
  if (marca) {
    p.setPen(Trazo(kRojo, 1.2));
    p.setBrush(kRojo);
    p.drawPolygon(QPolygonF({QPointF(13, 24), QPointF(19, 24), QPointF(16, 28.5)}));
  }
}

// A pipe cut across, with the arrow of its diameter.
void Seccion(QPainter& p, QPointF centro, double radio) {
  p.setPen(Trazo(kTinta, 1.8));
  p.setBrush(kAgua);
  p.drawEllipse(centro, radio, radio);
  p.setPen(Trazo(kRojo, 1.4));
  QPointF a = centro + QPointF(-radio * 0.7, radio * 0.7);
  QPointF b = centro + QPointF(radio * 0.7, -radio * 0.7);
  p.drawLine(a, b);
  p.setBrush(kRojo);
  // `n` is `haciaDentro` turned a quarter turn. Each head is a triangle with its tip at `extremo`
  // and a base 4 pixels inward, 2.2 pixels to each side.
  auto punta = [&](QPointF extremo, QPointF haciaDentro) {
    QPointF n(-haciaDentro.y(), haciaDentro.x());
    p.drawPolygon(QPolygonF({extremo, extremo + haciaDentro * 4 + n * 2.2,
                             extremo + haciaDentro * 4 - n * 2.2}));
  };
  // `u` is the unit vector from a to b. Passing u at a and -u at b puts one arrowhead at each end
  // of the diameter line, each pointing outward.
  QPointF u = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
  punta(a, u);
  punta(b, -u);
}

void Verificar(QPainter& p) {
  Perfil(p, false);
  p.setPen(QPen(kVerde, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF({QPointF(9, 15), QPointF(15, 22), QPointF(27, 5)}));
}

void Pregunta(QPainter& p) {
  p.setPen(Trazo(kAzul.darker(130)));
  p.setBrush(kAzul);
  p.drawEllipse(QPointF(16.5, 16.5), 11, 11);
  // The pixel size, rather than a point size, keeps the "?" the same size on any screen density.
  QFont letra("Sans Serif");
  letra.setPixelSize(17);
  letra.setBold(true);
  p.setFont(letra);
  p.setPen(Qt::white);
  p.drawText(QRectF(5, 5, 23, 23), Qt::AlignCenter, "?");
}

void Lupa(QPainter& p) {
  p.setPen(QPen(kTinta, 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(19, 19), QPointF(27, 27));
  p.setPen(Trazo(kTinta, 2));
  p.setBrush(kAgua.lighter(125));
  p.drawEllipse(QPointF(13.5, 13.5), 8, 8);
}

void Impresora(QPainter& p) {
  p.setPen(Trazo(kTinta));
  p.setBrush(kPapel);
  p.drawRect(QRectF(10, 5, 13, 9));
  p.setBrush(QColor(190, 196, 204));
  p.drawRoundedRect(QRectF(5, 13, 23, 10), 2, 2);
  p.setBrush(kPapel);
  p.drawRect(QRectF(10, 19, 13, 9));
  p.setPen(Trazo(kAgua, 1.1));
  p.drawLine(12, 23, 21, 23);
  p.drawLine(12, 25.5, 19, 25.5);
  p.setPen(Qt::NoPen);
  p.setBrush(kVerde);
  p.drawEllipse(QPointF(24.5, 16), 1.3, 1.3);
}

// The table editors' buttons.
void Llenar(QPainter& p) {
  p.setPen(Trazo(kTinta));
  p.setBrush(kPapel);
  p.drawRect(QRectF(7, 5, 12, 23));
  p.setBrush(kAgua.lighter(125));
  for (int i = 0; i < 3; ++i) p.drawRect(QRectF(7, 12.5 + 5 * i, 12, 5));
  p.setPen(QPen(kVerde, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(QPointF(25, 6), QPointF(25, 26));
  p.drawPolyline(QPolygonF({QPointF(21.5, 22), QPointF(25, 26.5), QPointF(28.5, 22)}));
}

void Ordenar(QPainter& p) {
  p.setPen(Trazo(kTinta));
  p.setBrush(kAgua);
  // This draws four bars of rising height, all standing on y = 25. For i = 3 the bar is QRectF(24,
  // 5, 4.5, 20).
  for (int i = 0; i < 4; ++i) p.drawRect(QRectF(6 + 6 * i, 25 - 5 * (i + 1), 4.5, 5 * (i + 1)));
}

void Tijeras(QPainter& p) {
  p.setPen(QPen(kTinta, 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(10, 5), QPointF(21, 21));
  p.drawLine(QPointF(23, 5), QPointF(12, 21));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(10, 25), 4, 4);
  p.drawEllipse(QPointF(23, 25), 4, 4);
}

void Portapapeles(QPainter& p) {
  p.setPen(Trazo(kTinta));
  p.setBrush(QColor(196, 160, 110));
  p.drawRoundedRect(QRectF(7, 6, 19, 23), 2, 2);
  p.setBrush(kPapel);
  p.drawRect(QRectF(10, 10, 13, 16));
  p.setBrush(QColor(150, 150, 150));
  p.drawRect(QRectF(12.5, 4, 8, 4));
  p.setPen(Trazo(kAgua, 1.1));
  for (int i = 0; i < 3; ++i) p.drawLine(QPointF(12, 14 + 4 * i), QPointF(21, 14 + 4 * i));
}

void Revertir(QPainter& p) {
  p.setPen(QPen(kAzul, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  // Angles are in sixteenths of a degree. The arc starts at the top point (17, 8) and runs 270
  // degrees clockwise to the left side, and the arrowhead sits at its start.
  p.drawArc(QRectF(8, 8, 18, 18), 90 * 16, -270 * 16);
  p.drawPolyline(QPolygonF({QPointF(13, 4), QPointF(17, 8), QPointF(13, 12)}));
}

void Diametros(QPainter& p) {
  Seccion(p, QPointF(12, 12), 7);
  Seccion(p, QPointF(22, 22), 5);
}

// A cell: the face of a raised (or, pressed, sunken) button with its picture.
void Celda(QPainter& p, int indice, const Dibujo& dibujo, bool presionado) {
  // Cell i starts at x = i * 33 in the strip.
  QRectF caja(indice * kCelda, 0, kCelda, kCelda);
  p.save();
  // The bevel is drawn without antialiasing so its 1-pixel lines stay crisp. The -1 offsets keep
  // the right and bottom lines inside the 33-pixel box. Light top-left and dark bottom-right edges
  // look raised, and swapping them looks sunken.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(caja, presionado ? QColor(205, 210, 218) : QColor(236, 238, 241));
  QColor claro = presionado ? QColor(128, 128, 128) : Qt::white;
  QColor oscuro = presionado ? Qt::white : QColor(128, 128, 128);
  p.setPen(claro);
  p.drawLine(caja.topLeft(), caja.topRight() - QPointF(1, 0));
  p.drawLine(caja.topLeft(), caja.bottomLeft() - QPointF(0, 1));
  p.setPen(oscuro);
  p.drawLine(caja.bottomLeft() - QPointF(0, 1), caja.bottomRight() - QPointF(1, 1));
  p.drawLine(caja.topRight() - QPointF(1, 0), caja.bottomRight() - QPointF(1, 1));
  p.restore();
  // save/restore keeps the translation and render hints from carrying over into the next cell.
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  // A pressed picture is shifted one pixel down and right, so it appears pushed in.
  p.translate(caja.topLeft() + (presionado ? QPointF(1, 1) : QPointF(0, 0)));
  dibujo(p);
  p.restore();
}

QPixmap Tira(const std::vector<Dibujo>& dibujos, bool presionado) {
  // The strip is one row of 33-pixel cells, one per drawing. Corners the drawings leave unpainted
  // stay transparent.
  QPixmap tira(kCelda * static_cast<int>(dibujos.size()), kCelda);
  tira.fill(Qt::transparent);
  QPainter p(&tira);
  for (std::size_t i = 0; i < dibujos.size(); ++i)
    Celda(p, static_cast<int>(i), dibujos[i], presionado);
  return tira;
}

}  // namespace

QPixmap TiraDibujada(const QString& nombre) {
  QString n = nombre.toLower();
  // The name is compared in lowercase. For example "Tools3F.bmp" becomes "tools3f.bmp", where n[5]
  // = '3' selects the strip and n[6] = 'f' selects the normal face ('o' is pressed). A
  // 10-character name leaves '.' at n[6], which the next check rejects.
  if (n.size() < 10 || !n.startsWith("tools") || !n.endsWith(".bmp")) return {};
  bool presionado = n[6] == 'o';
  if (n[6] != 'o' && n[6] != 'f') return {};
  std::vector<Dibujo> dibujos;
  switch (n[5].toLatin1()) {
    case '3':
      // The list order is the cell order, so the picture at index i becomes cell i + 1 for
      // CopyCell.
      dibujos = {Hoja,
                 Carpeta,
                 Disco,
                 [](QPainter& p) { Perfil(p, true); },
                 [](QPainter& p) { Seccion(p, QPointF(16.5, 16.5), 10); },
                 [](QPainter& p) {
                   Perfil(p, true);
                   Seccion(p, QPointF(23, 9.5), 6.5);
                 },
                 Verificar,
                 Pregunta};
      break;
    case '4': dibujos = {Lupa, Impresora, Pregunta}; break;
    case '1':
      dibujos = {Disco, Lupa, Llenar, Ordenar, Tijeras, Portapapeles, Revertir, Impresora, Pregunta};
      break;
    case '2': dibujos = {Disco, Lupa, Diametros, Ordenar, Impresora, Pregunta}; break;
    case 'v': dibujos = {Lupa, Pregunta}; break;
    case '6': dibujos = {Hoja, Carpeta, Disco, DiscoComo, Lupa, Llenar, Impresora}; break;
    case '5': dibujos = {Portapapeles, Disco, Impresora, Pregunta}; break;
    default: return {};
  }
  return Tira(dibujos, presionado);
}

TiraImagenes CargarTira(const QString& nombre, int celdas, const std::string& carpetaPrograma) {
  TiraImagenes tira;
  // Folder and name are joined by plain concatenation, so `carpetaPrograma` must end with its
  // separator.
  QString archivo = QString::fromStdString(carpetaPrograma) + nombre;
  QPixmap imagen;
  if (!carpetaPrograma.empty() && QFileInfo::exists(archivo)) imagen.load(archivo);
  // A missing or unreadable file falls back to the drawn strip, and an unknown name gives a null
  // picture. Rows and Cols are set in every case, so CopyCell then returns null pictures.
  tira.SetPicture(imagen.isNull() ? TiraDibujada(nombre) : imagen);
  tira.Rows = 1;
  tira.Cols = celdas;
  return tira;
}

// --- BotonImagen -------------------------------------------------------------------------

BotonImagen::BotonImagen(const QPixmap& normal, const QPixmap& presionado, QWidget* padre)
    : QAbstractButton(padre), normal_(normal), presionado_(presionado) {
  // NoFocus means a click never takes keyboard focus from the window's editors.
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  connect(this, &QAbstractButton::clicked, this, &BotonImagen::AlPulsar);
}

QSize BotonImagen::sizeHint() const {
  // With no picture the hint is one 33 x 33 cell.
  return normal_.isNull() ? QSize(kCelda, kCelda) : normal_.size();
}

void BotonImagen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The pressed cell is shown while the mouse holds the button down and during the click flash.
  const QPixmap& imagen = (mostrandoPresionado_ || isDown()) ? presionado_ : normal_;
  if (!imagen.isNull()) p.drawPixmap(0, 0, imagen);
}

void BotonImagen::AlPulsar() {
  // repaint paints at once, unlike update, so the pressed cell is on screen before msleep blocks
  // this thread for 100 ms. The normal cell is painted again before Pulsado is emitted.
  mostrandoPresionado_ = true;
  repaint();
  QThread::msleep(100);
  mostrandoPresionado_ = false;
  repaint();
  emit Pulsado();
}

}  // namespace cauzal::gui
