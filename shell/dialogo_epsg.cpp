#include "shell/dialogo_epsg.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "gis/sistema_sig.h"
#include "widgets/controles_dialogo.h"

namespace cauzal::gui {

DialogoEpsg::DialogoEpsg(int codigo, const QString& motivo, QWidget* padre) : QDialog(padre) {
  setObjectName("DialogoEpsg");
  setWindowTitle("Sistema de Coordenadas del Plano");
  auto* raiz = new QVBoxLayout(this);
  if (!motivo.isEmpty()) {
    auto* texto = new QLabel(motivo, this);
    texto->setWordWrap(true);
    raiz->addWidget(texto);
  }
  auto* fila = new QGridLayout;
  caja_ = new QSpinBox(this);
  caja_->setObjectName("txtEpsg");
  caja_->setRange(0, 999999);
  caja_->setSpecialValueText("(ninguno)");
  caja_->setValue(codigo);
  auto* etiqueta = new QLabel("Código &EPSG:", this);
  etiqueta->setBuddy(caja_);
  fila->addWidget(etiqueta, 0, 0);
  fila->addWidget(caja_, 0, 1);
  fila->setColumnStretch(1, 1);
  raiz->addLayout(fila);
  nombre_ = new QLabel(this);
  nombre_->setObjectName("lblNombre");
  nombre_->setWordWrap(true);
  nombre_->setMinimumWidth(320);
  raiz->addWidget(nombre_);
  QPushButton* aceptar = nullptr;
  raiz->addLayout(FilaAceptarCancelar(this, &aceptar));
  connect(aceptar, &QPushButton::clicked, this, &DialogoEpsg::Aceptar);
  connect(caja_, &QSpinBox::valueChanged, this, &DialogoEpsg::Mostrar);
  Mostrar();
}

int DialogoEpsg::Codigo() const { return caja_->value(); }

// The system's name, or why the code is none.
void DialogoEpsg::Mostrar() {
  const int codigo = caja_->value();
  if (codigo == 0) {
    nombre_->setText("Escriba el código EPSG del sistema en que están las coordenadas del plano "
                     "(por ejemplo 32719, WGS 84 / UTM zona 19 Sur).");
    return;
  }
  const std::string error = ErrorEpsg(codigo);
  nombre_->setStyleSheet(error.empty() ? "" : "color: #b00000");
  nombre_->setText(QString::fromStdString(error.empty() ? NombreEpsg(codigo) : error));
}

void DialogoEpsg::Aceptar() {
  if (caja_->value() == 0 || !ErrorEpsg(caja_->value()).empty()) {
    caja_->setFocus();
    caja_->selectAll();
    return;
  }
  accept();
}

std::optional<int> DialogoEpsg::Pedir(int codigo, const QString& motivo, QWidget* padre) {
  DialogoEpsg d(codigo, motivo, padre);
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  return d.Codigo();
}

}  // namespace cauzal::gui
