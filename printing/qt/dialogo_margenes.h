// "Márgenes de Impresión": the four print margins of the settings, in centimetres.
#pragma once

#include <QDialog>

#include "model/sesion.h"

class QLineEdit;

namespace cauzal::gui {

class DialogoMargenes : public QDialog {
  Q_OBJECT

 public:
  DialogoMargenes(Sesion& sesion, QWidget* padre = nullptr);

  // "&Aceptar": reads the four boxes; a negative margin is refused with a message and the
  // dialog stays open; otherwise the settings take them and the settings file is written.
  void Aceptar();
  QLineEdit* Caja(int i) const { return cajas_[i]; }

 private:
  Sesion& sesion_;
  QLineEdit* cajas_[4];
};

}  // namespace cauzal::gui
