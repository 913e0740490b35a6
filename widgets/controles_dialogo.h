// Small pieces the data dialogs share.
#pragma once

#include <QLabel>

class QDialog;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace cauzal::gui {

// A caption whose click puts the focus in its box.
class EtiquetaCaja : public QLabel {
 public:
  EtiquetaCaja(const QString& texto, QLineEdit* caja, QWidget* padre);

 protected:
  void mousePressEvent(QMouseEvent*) override;

 private:
  QLineEdit* caja_;
};

// "&Aceptar" (the default button, "cmdAceptar") and "&Cancelar" ("cmdCancelar") at the right
// of a row. "&Cancelar" rejects `d`; "&Aceptar" accepts it, unless the caller asks for the
// button in `aceptar` to connect it itself.
QHBoxLayout* FilaAceptarCancelar(QDialog* d, QPushButton** aceptar = nullptr);

}  // namespace cauzal::gui
