// "Dimensiones del Plano" (frmPlano): the four plan extents typed by the user; accepted, they
// are one step of the document's history with the chamber radius they imply.
#pragma once

#include <QDialog>

#include "widgets/documento.h"

class QLineEdit;

namespace cauzal::gui {

class InteraccionQt;

class DimensionesPlano : public QDialog {
  Q_OBJECT

 public:
  DimensionesPlano(Documento& documento, QWidget* padre = nullptr);
  // Index 0 "X mínimo", 1 "X máximo", 2 "Y mínimo", 3 "Y máximo".
  QLineEdit* Caja(int i) const { return cajas_[i]; }

 public slots:
  void accept() override;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  Documento& doc_;
  Sesion& sesion_;
  QLineEdit* cajas_[4] = {};
};

}  // namespace cauzal::gui
