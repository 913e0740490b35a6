#include "widgets/controles_dialogo.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace cauzal::gui {

EtiquetaCaja::EtiquetaCaja(const QString& texto, QLineEdit* caja, QWidget* padre)
    : QLabel(texto, padre), caja_(caja) {}

void EtiquetaCaja::mousePressEvent(QMouseEvent*) { caja_->setFocus(Qt::MouseFocusReason); }

QHBoxLayout* FilaAceptarCancelar(QDialog* d, QPushButton** aceptar) {
  auto* fila = new QHBoxLayout;
  auto* a = new QPushButton("&Aceptar", d);
  a->setObjectName("cmdAceptar");
  a->setDefault(true);
  auto* c = new QPushButton("&Cancelar", d);
  c->setObjectName("cmdCancelar");
  fila->addStretch();
  fila->addWidget(a);
  fila->addWidget(c);
  QObject::connect(c, &QPushButton::clicked, d, &QDialog::reject);
  if (aceptar)
    *aceptar = a;
  else
    QObject::connect(a, &QPushButton::clicked, d, &QDialog::accept);
  return fila;
}

}  // namespace cauzal::gui
