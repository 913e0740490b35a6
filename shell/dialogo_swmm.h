// "Exportar a SWMM 5 (.inp)...": the form of the model file. "Caudales de diseño" (the only
// one of the sanitary program) or "Tormenta de diseño" with the storm's duration, interval
// and peak position, checked against the project's rain curve before the dialog closes.
#pragma once

#include <QDialog>

#include "model/sesion.h"
#include "swmm/red_swmm.h"

class QDoubleSpinBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace cauzal::gui {

class DialogoSwmm : public QDialog {
  Q_OBJECT

 public:
  DialogoSwmm(const Sesion& s, const OpcionesSwmm& o, QWidget* padre = nullptr);

  OpcionesSwmm Opciones() const;

  QRadioButton* Caudales() const { return caudales_; }
  QRadioButton* Tormenta() const { return tormenta_; }
  QSpinBox* Duracion() const { return duracion_; }
  QSpinBox* Intervalo() const { return intervalo_; }
  QDoubleSpinBox* Pico() const { return pico_; }
  QLabel* Error() const { return error_; }

 private:
  void Habilitar();
  void Aceptar();

  const Sesion& s_;
  QRadioButton* caudales_ = nullptr;
  QRadioButton* tormenta_ = nullptr;
  QSpinBox* duracion_ = nullptr;
  QSpinBox* intervalo_ = nullptr;
  QDoubleSpinBox* pico_ = nullptr;
  QLabel* error_ = nullptr;
};

}  // namespace cauzal::gui
