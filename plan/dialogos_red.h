// The dialogs of the plan commands on the whole network: "Red básica automática"
// (frmRedAuto), "Renumeración automática" (frmRenumAuto) and "Ajuste de Coordenadas"
// (Precision). Their checks are the core's (plantools/); these windows show the boxes, the
// picture of the numbering order and the messages.
#pragma once

#include <QDialog>
#include <QWidget>

#include "model/sesion.h"
#include "plantools/red_basica.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace cauzal::gui {

// The numbering order drawn on a small grid of numbered chambers.
class IlustracionNumeracion : public QWidget {
  Q_OBJECT

 public:
  // `renumeracion`: the columns of option 2 are counted upward (the renumbering), not
  // downward (the basic network).
  IlustracionNumeracion(bool renumeracion, QWidget* padre = nullptr);
  void FijarSentido(SentidoNumeracion s);
  SentidoNumeracion Sentido() const { return sentido_; }
  QSize sizeHint() const override { return {150, 110}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  bool renumeracion_;
  SentidoNumeracion sentido_ = SentidoNumeracion::DerechaLuegoAbajo;
};

class FrmRedAuto : public QDialog {
  Q_OBJECT

 public:
  FrmRedAuto(Sesion& sesion, QWidget* padre = nullptr);
  QLineEdit* Horizontales() const { return nh_; }  // txtNH
  QLineEdit* Verticales() const { return nv_; }    // txtNV
  QRadioButton* Opcion(int i) const { return i == 1 ? opcion1_ : opcion2_; }
  IlustracionNumeracion* Ilustracion() const { return ilustracion_; }
  // What was accepted.
  const PedidoRedBasica& Pedido() const { return pedido_; }
  void accept() override;

 private:
  Sesion& sesion_;
  QLineEdit *nh_, *nv_;
  QRadioButton *opcion1_, *opcion2_;
  IlustracionNumeracion* ilustracion_;
  PedidoRedBasica pedido_;
};

class FrmRenumAuto : public QDialog {
  Q_OBJECT

 public:
  FrmRenumAuto(Sesion& sesion, int tolerancia, QWidget* padre = nullptr);
  QLineEdit* Tolerancia() const { return tolerancia_; }  // Text1
  QRadioButton* Opcion(int i) const { return i == 1 ? opcion1_ : opcion2_; }
  IlustracionNumeracion* Ilustracion() const { return ilustracion_; }
  SentidoNumeracion Sentido() const { return ilustracion_->Sentido(); }
  int ToleranciaLeida() const { return leida_; }
  void accept() override;

 private:
  Sesion& sesion_;
  QLineEdit* tolerancia_;
  QRadioButton *opcion1_, *opcion2_;
  IlustracionNumeracion* ilustracion_;
  int leida_;
};

class Precision : public QDialog {
  Q_OBJECT

 public:
  Precision(Sesion& sesion, QWidget* padre = nullptr);
  QLineEdit* CajaX() const { return x_; }  // TxtX
  QLineEdit* CajaY() const { return y_; }  // TxtY
  QCheckBox* Ajustar() const { return ajustar_; }
  void accept() override;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  Sesion& sesion_;
  QLineEdit *x_, *y_;
  QCheckBox* ajustar_;
};

}  // namespace cauzal::gui
