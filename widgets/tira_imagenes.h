// Picture strips of the button rows: one picture per state (normal, pressed) cut into
// equal cells, and the picture button that shows them. The strips of the programs are
// drawn at run time; a strip file of the same name in the program folder replaces the
// drawn one (a way to give the buttons another look).
#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QString>
#include <utility>

namespace cauzal {
class Interaccion;
}

namespace cauzal::gui {

class TiraImagenes {
 public:
  int Rows = 0;
  int Cols = 0;

  // Loads the strip from a file. A blank name or a missing file shows the name followed
  // by "No se encontró el archivo " and keeps the previous picture.
  bool SetPicture(const QString& archivo, Interaccion& ui);
  void SetPicture(const QPixmap& imagen) { imagen_ = imagen; }
  const QPixmap& Picture() const { return imagen_; }

  // Size of one cell; while Rows or Cols is 0 the stored values.
  double CellWidth() const;
  double CellHeight() const;
  void SetCellWidth(double w) { anchoCelda_ = w; }
  void SetCellHeight(double h) { altoCelda_ = h; }

  // Cell `indice`, counted from 1 row by row; a null picture while Rows or Cols <= 0.
  QPixmap CopyCell(int indice) const;
  // Row and column (1-based) of cell `indice` in a strip of `cols` columns.
  static std::pair<int, int> Celda(int indice, int cols);

 private:
  QPixmap imagen_;
  double anchoCelda_ = 0;
  double altoCelda_ = 0;
};

// The button strips of the windows, by the name of their file: "tools3f.bmp" and
// "tools3o.bmp" (main window, 8 cells), "tools4f.bmp"/"tools4o.bmp" (results window, 3),
// "toolsvf.bmp"/"toolsvo.bmp" (reference window, 2), "tools1f.bmp"/"tools1o.bmp" (chamber and
// segment editors, 9), "tools2f.bmp"/"tools2o.bmp" (diameter editor, 6), "tools6f.bmp"/
// "tools6o.bmp" (rain curve editor, 7) and "tools5f.bmp"/"tools5o.bmp" (profile and scheme
// windows, 4). Null for any other name.
QPixmap TiraDibujada(const QString& nombre);

// The strip of that name: the file in `carpetaPrograma` when there is one, else the
// drawn strip. Rows = 1 and Cols = `celdas`.
TiraImagenes CargarTira(const QString& nombre, int celdas, const std::string& carpetaPrograma);

// A button drawn from two cells, normal and pressed. A click shows the pressed cell for
// a tenth of a second, puts the normal one back and only then emits Pulsado.
class BotonImagen : public QAbstractButton {
  Q_OBJECT

 public:
  BotonImagen(const QPixmap& normal, const QPixmap& presionado, QWidget* padre = nullptr);
  QSize sizeHint() const override;

 signals:
  void Pulsado();

 protected:
  void paintEvent(QPaintEvent* evento) override;

 private:
  void AlPulsar();

  QPixmap normal_;
  QPixmap presionado_;
  bool mostrandoPresionado_ = false;
};

}  // namespace cauzal::gui
