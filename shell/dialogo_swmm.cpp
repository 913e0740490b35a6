#include "shell/dialogo_swmm.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "swmm/hietograma.h"
#include "widgets/controles_dialogo.h"

namespace cauzal::gui {

DialogoSwmm::DialogoSwmm(const Sesion& s, const OpcionesSwmm& o, QWidget* padre)
    : QDialog(padre), s_(s) {
  setObjectName("DialogoSwmm");
  setWindowTitle("Exportar a SWMM 5");
  const bool pluvial = s.variante == Variante::Pluvial;
  auto* raiz = new QVBoxLayout(this);

  auto* forma = new QGroupBox("Qué carga la red en el modelo", this);
  auto* g = new QGridLayout(forma);
  caudales_ = new QRadioButton("&Caudales de diseño: entradas constantes, la corrida parte con ellos", forma);
  caudales_->setObjectName("optCaudales");
  tormenta_ = new QRadioButton("&Tormenta de diseño: lluvia de bloques alternos sobre las subcuencas", forma);
  tormenta_->setObjectName("optTormenta");
  tormenta_->setEnabled(pluvial);
  if (!pluvial) tormenta_->setToolTip("Una red sanitaria no tiene lluvia de diseño");

  duracion_ = new QSpinBox(forma);
  duracion_->setObjectName("txtDuracion");
  duracion_->setRange(0, 60);
  duracion_->setSuffix(" min");
  duracion_->setSpecialValueText("Toda la curva");
  duracion_->setValue(static_cast<int>(o.tormenta.duracion));
  intervalo_ = new QSpinBox(forma);
  intervalo_->setObjectName("txtIntervalo");
  intervalo_->setRange(1, 30);
  intervalo_->setSuffix(" min");
  intervalo_->setValue(static_cast<int>(o.tormenta.intervalo));
  pico_ = new QDoubleSpinBox(forma);
  pico_->setObjectName("txtPico");
  pico_->setLocale(s.SeparadorDecimal == ',' ? QLocale(QLocale::Spanish, QLocale::Spain) : QLocale::c());
  pico_->setRange(0, 1);
  pico_->setDecimals(2);
  pico_->setSingleStep(0.05);
  pico_->setValue(o.tormenta.pico);
  const std::pair<const char*, QWidget*> filas[] = {{"&Duración de la tormenta:", duracion_},
                                                   {"&Intervalo de los bloques:", intervalo_},
                                                   {"&Posición del pico (fracción de la duración):", pico_}};
  g->addWidget(caudales_, 0, 0, 1, 3);
  g->addWidget(tormenta_, 1, 0, 1, 3);
  int fila = 2;
  for (auto [texto, caja] : filas) {
    auto* etiqueta = new QLabel(texto, forma);
    etiqueta->setBuddy(caja);
    g->addWidget(etiqueta, fila, 1);
    g->addWidget(caja, fila++, 2);
  }
  g->setColumnMinimumWidth(0, 16);
  g->setColumnStretch(2, 1);
  (o.forma == FormaSwmm::Tormenta && pluvial ? tormenta_ : caudales_)->setChecked(true);
  raiz->addWidget(forma);

  error_ = new QLabel(this);
  error_->setObjectName("lblError");
  error_->setWordWrap(true);
  error_->setStyleSheet("color: #b00000");
  error_->hide();
  raiz->addWidget(error_);

  QPushButton* aceptar = nullptr;
  raiz->addLayout(FilaAceptarCancelar(this, &aceptar));
  connect(aceptar, &QPushButton::clicked, this, &DialogoSwmm::Aceptar);
  connect(tormenta_, &QRadioButton::toggled, this, &DialogoSwmm::Habilitar);
  Habilitar();
}

void DialogoSwmm::Habilitar() {
  for (QWidget* w : {static_cast<QWidget*>(duracion_), static_cast<QWidget*>(intervalo_),
                     static_cast<QWidget*>(pico_)})
    w->setEnabled(tormenta_->isChecked());
  error_->hide();
}

// A storm the rain curve cannot give keeps the dialog open with the reason.
void DialogoSwmm::Aceptar() {
  const OpcionesSwmm o = Opciones();
  if (o.forma == FormaSwmm::Tormenta) {
    const std::string error = ErrorOpcionesTormenta(s_.proyecto.CurvaLluvia, o.tormenta);
    if (!error.empty()) {
      error_->setText(QString::fromStdString(error));
      error_->show();
      return;
    }
  }
  accept();
}

OpcionesSwmm DialogoSwmm::Opciones() const {
  OpcionesSwmm o;
  o.forma = tormenta_->isChecked() ? FormaSwmm::Tormenta : FormaSwmm::Caudales;
  o.tormenta.duracion = duracion_->value();
  o.tormenta.intervalo = intervalo_->value();
  o.tormenta.pico = pico_->value();
  return o;
}

}  // namespace cauzal::gui
