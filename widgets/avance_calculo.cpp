#include "widgets/avance_calculo.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/plataforma.h"

namespace cauzal::gui {

AvanceCalculo::AvanceCalculo(QWidget* padre) : QDialog(padre) {
  setObjectName("frmAvanceC");
  setModal(false);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  linea_ = new QLabel("Tramo ", this);
  linea_->setObjectName("lblTitulo");
  barra_ = new QProgressBar(this);
  barra_->setTextVisible(false);
  auto* cancelar = new QPushButton("&Cancelar", this);
  cancelar->setObjectName("cmdCancelar");
  cancelar->setAutoDefault(false);
  connect(cancelar, &QPushButton::clicked, this, [this] { interrumpido_ = true; });
  auto* capas = new QVBoxLayout(this);
  capas->addWidget(linea_);
  capas->addWidget(barra_);
  capas->addWidget(cancelar, 0, Qt::AlignRight);
}

void AvanceCalculo::Iniciar(const QString& titulo, int minimo, int maximo) {
  interrumpido_ = false;
  setWindowTitle(titulo);
  linea_->setText("Tramo ");
  barra_->setRange(minimo, maximo > minimo ? maximo : minimo + 1);
  barra_->setValue(minimo);
  setFixedWidth(300);
  adjustSize();
  CentrarEnPantalla(this);
  show();
  raise();
}

void AvanceCalculo::Avanzar(const QString& linea, int posicion) {
  linea_->setText(linea);
  if (posicion >= barra_->minimum() && posicion < barra_->maximum()) barra_->setValue(posicion);
}

void AvanceCalculo::keyPressEvent(QKeyEvent* evento) {
  if (evento->key() == Qt::Key_Escape) {
    interrumpido_ = true;
    evento->accept();
    return;
  }
  QDialog::keyPressEvent(evento);
}

void AvanceCalculo::reject() { interrumpido_ = true; }

}  // namespace cauzal::gui
