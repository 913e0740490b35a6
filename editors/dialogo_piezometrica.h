// "Línea Piezométrica": the general data of the hydraulic grade line check (the energy lost
// in the chambers, the water level at the outfalls, the freeboard below the covers), asked
// before the check runs. The last data chosen are kept in a small file of their own in the
// user's config folder ("tormen-piezometrica.conf", "cloacal-piezometrica.conf"), apart
// from the settings file and the project, whose layouts other versions read.
#pragma once

#include <QDialog>

#include "model/opciones_piezometrica.h"
#include "model/sesion.h"

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

namespace cauzal::gui {

class DatosPiezometrica : public QDialog {
  Q_OBJECT

 public:
  // `separadorDecimal`: the user's, for the numbers shown and typed.
  DatosPiezometrica(const OpcionesPiezometrica& o, char separadorDecimal, QWidget* padre = nullptr);

  // The data as the boxes hold them (the unit of the diameters and the steps as given).
  OpcionesPiezometrica Opciones() const;

  QRadioButton* Perdidas(OpcionesPiezometrica::Perdidas p) const;
  QComboBox* Fondo() const { return fondo_; }
  QDoubleSpinBox* K() const { return k_; }
  QRadioButton* Libre() const { return libre_; }
  QRadioButton* Nivel() const { return nivel_; }
  QDoubleSpinBox* CotaDescarga() const { return cota_; }
  QDoubleSpinBox* Revancha() const { return revancha_; }

 private:
  void Habilitar();

  OpcionesPiezometrica base_;
  QRadioButton* hec22_ = nullptr;
  QRadioButton* coeficiente_ = nullptr;
  QRadioButton* ninguna_ = nullptr;
  QComboBox* fondo_ = nullptr;
  QDoubleSpinBox* k_ = nullptr;
  QRadioButton* libre_ = nullptr;
  QRadioButton* nivel_ = nullptr;
  QDoubleSpinBox* cota_ = nullptr;
  QDoubleSpinBox* revancha_ = nullptr;
};

// The data last chosen, into `s.piezometrica`; the defaults stay where the file is missing
// or a value in it is not usable.
void CargarOpcionesPiezometrica(Sesion& s);
// Keeps `s.piezometrica` for the next session; false when the file cannot be written.
bool RecordarOpcionesPiezometrica(const Sesion& s);

}  // namespace cauzal::gui
