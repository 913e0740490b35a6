// The form Importar ("Configuración de campos a importar"): the first lines of the file
// under the headers of the table's fields. A click picks a header's column and a second
// click swaps its file column with the clicked one; a right click ignores or activates a
// column. The separator, the decimal comma, the encoding, the header line and the quoted
// fields are chosen below the table.
#pragma once

#include <QDialog>
#include <string>

#include "import/definicion.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QScrollArea;

namespace cauzal::gui {

class TablaImportar;

class Importar : public QDialog {
  Q_OBJECT

 public:
  // `d` carries the options the form starts with; `bytes` is the whole file.
  Importar(const DefinicionImportacion& d, std::string bytes, QWidget* padre = nullptr);

  const DefinicionImportacion& Definicion() const { return d_; }
  const AsignacionColumnas& Asignacion() const { return as_; }
  const ArchivoTexto& Archivo() const { return archivo_; }
  TablaImportar* Tabla() const { return tabla_; }
  // Shown column under a click (from 1), as the tests need it.
  int ColumnaPicada() const;

  // The column work of the mouse, also for the keys and the tests.
  void ClickIzquierdo(int columna);
  void ClickDerecho(int columna);

 protected:
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  // Options changed: the file read again, the columns counted and the matching reset.
  void Reiniciar();
  void Recargar();
  void Aceptar();

  DefinicionImportacion d_;
  std::string bytes_;
  ArchivoTexto archivo_;
  AsignacionColumnas as_;
  TablaImportar* tabla_ = nullptr;
  QScrollArea* marco_ = nullptr;
  QButtonGroup* separadores_ = nullptr;
  QCheckBox* comaDecimal_ = nullptr;
  QCheckBox* encabezado_ = nullptr;
  QCheckBox* comillas_ = nullptr;
  QComboBox* codificacion_ = nullptr;
  QLabel* etiquetaCodificacion_ = nullptr;
  QLabel* caja_ = nullptr;  // the header that follows the pointer while a column is picked
  int picada_ = 0;
};

// picTabla: draws the table and reports clicks by column.
class TablaImportar : public QWidget {
  Q_OBJECT

 public:
  explicit TablaImportar(QWidget* padre = nullptr);
  void Cargar(std::vector<std::vector<std::string>> filas, std::vector<bool> activas);
  // Shown column (from 1) at x, 0 when none.
  int ColumnaEn(int x) const;
  // Left edge and width of shown column c.
  int Izquierda(int c) const;
  int Ancho(int c) const;
  const std::vector<std::vector<std::string>>& Filas() const { return filas_; }

 signals:
  void Click(int columna, Qt::MouseButton boton);
  void Movido(QPoint global);

 protected:
  void paintEvent(QPaintEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
  void mouseMoveEvent(QMouseEvent* evento) override;

 private:
  std::vector<std::vector<std::string>> filas_;
  std::vector<bool> activas_;
  std::vector<int> anchos_;
  int alto_ = 16;
};

}  // namespace cauzal::gui
