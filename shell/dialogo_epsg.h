// "Sistema de Coordenadas del Plano": the EPSG code of the plan's coordinate system, checked
// against PROJ's database as it is typed (its name shown under the box). Asked by the first
// export to GIS, or by an import whose file declares a system, and kept in the program's
// settings; the same dialog changes it from the menu.
#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QSpinBox;

namespace cauzal::gui {

class DialogoEpsg : public QDialog {
  Q_OBJECT

 public:
  // `codigo` the code shown first (0: none); `motivo` a line above the box.
  DialogoEpsg(int codigo, const QString& motivo, QWidget* padre = nullptr);

  int Codigo() const;
  QSpinBox* Caja() const { return caja_; }
  QLabel* Nombre() const { return nombre_; }

  // The dialog shown modally: the code accepted, or nothing when cancelled.
  static std::optional<int> Pedir(int codigo, const QString& motivo, QWidget* padre);

 private:
  void Mostrar();
  void Aceptar();

  QSpinBox* caja_ = nullptr;
  QLabel* nombre_ = nullptr;
};

}  // namespace cauzal::gui
