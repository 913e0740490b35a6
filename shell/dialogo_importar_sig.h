// "Importar desde SIG o CAD...": the layers the chambers and the segments come from (every
// layer, or one the file has), the distance within which a line's end joins a chamber, what
// an end far from every chamber does, and where the segments' direction comes from. The
// fields are then matched in the text import's form.
#pragma once

#include <QDialog>

#include "gis/comando_sig.h"

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

namespace cauzal::gui {

class DialogoImportarSig : public QDialog {
  Q_OBJECT

 public:
  // `capas` the file's layers as CapasSig gives them; `p` the options shown first.
  DialogoImportarSig(const std::vector<std::string>& capas, const PedidoImportacionSig& p,
                     char separadorDecimal, QWidget* padre = nullptr);

  // The choices into `p`.
  void Aplicar(PedidoImportacionSig& p) const;

  QComboBox* CapaCamaras() const { return camaras_; }
  QComboBox* CapaTramos() const { return tramos_; }
  QDoubleSpinBox* Tolerancia() const { return tolerancia_; }
  QRadioButton* CrearCamaras() const { return crear_; }
  QRadioButton* SentidoPorCotas() const { return porCotas_; }

 private:
  QComboBox* camaras_ = nullptr;
  QComboBox* tramos_ = nullptr;
  QDoubleSpinBox* tolerancia_ = nullptr;
  QRadioButton* crear_ = nullptr;
  QRadioButton* informar_ = nullptr;
  QRadioButton* porLinea_ = nullptr;
  QRadioButton* porCotas_ = nullptr;
};

}  // namespace cauzal::gui
