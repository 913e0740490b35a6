// "Esquemas de color" (frmSkins): the picture set of the tool palette, one of the folders
// of the program folder whose name starts with "SKIN".
#pragma once

#include <QDialog>

#include "model/sesion.h"

class QLabel;
class QListWidget;

namespace cauzal::gui {

class EsquemasColor : public QDialog {
  Q_OBJECT

 public:
  EsquemasColor(Sesion& sesion, QWidget* padre = nullptr);
  QListWidget* Lista() const { return lista_; }

 public slots:
  void accept() override;

 private:
  void MostrarVista();

  Sesion& sesion_;
  QListWidget* lista_ = nullptr;
  QLabel* vista_ = nullptr;
};

}  // namespace cauzal::gui
