#include "printing/qt/dialogo_margenes.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>

#include "model/inicio.h"
#include "model/numeros.h"

namespace cauzal::gui {

DialogoMargenes::DialogoMargenes(Sesion& sesion, QWidget* padre) : QDialog(padre), sesion_(sesion) {
  setObjectName("frmMargenes");
  setWindowTitle("Márgenes de Impresión");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* capas = new QGridLayout(this);
  capas->addWidget(new QLabel("Introduzca las márgenes en cm. "), 0, 0, 1, 2);
  const char* nombres[] = {"Izquierda ", "Derecha ", "Superior ", "Inferior "};
  const Configuracion& c = sesion_.config;
  const float valores[] = {c.MargenIzquierda, c.MargenDerecha, c.MargenSuperior, c.MargenInferior};
  // Only digits, signs, separators: what the margin boxes ever accepted.
  auto* filtro = new QRegularExpressionValidator(QRegularExpression("[-+0-9.,]*"), this);
  for (int i = 0; i < 4; ++i) {
    auto* etiqueta = new QLabel(nombres[i]);
    cajas_[i] = new QLineEdit(QString::fromStdString(TextoRegional(valores[i], sesion_.SeparadorDecimal)));
    cajas_[i]->setObjectName(QString("Text1_%1").arg(i));
    cajas_[i]->setValidator(filtro);
    etiqueta->setBuddy(cajas_[i]);
    capas->addWidget(etiqueta, i + 1, 0);
    capas->addWidget(cajas_[i], i + 1, 1);
  }
  auto* aceptar = new QPushButton("&Aceptar");
  auto* cancelar = new QPushButton("&Cancelar");
  aceptar->setDefault(true);
  capas->addWidget(aceptar, 5, 0);
  capas->addWidget(cancelar, 5, 1);
  connect(aceptar, &QPushButton::clicked, this, &DialogoMargenes::Aceptar);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void DialogoMargenes::Aceptar() {
  const char sep = sesion_.SeparadorDecimal;
  const char miles = sep == ',' ? '.' : ',';
  float v[4];
  for (int i = 0; i < 4; ++i) {
    v[i] = ValorNumerico(cajas_[i]->text().toStdString(), sep, miles);
    if (v[i] < 0) {
      Mensaje m;
      m.texto = "Las márgenes de impresión no pueden ser negativas";
      m.titulo = "Márgenes de Impresión";
      m.icono = Icono::Exclamacion;
      sesion_.ui->Mostrar(m);
      cajas_[i]->setFocus();
      cajas_[i]->selectAll();
      return;
    }
  }
  Configuracion& c = sesion_.config;
  c.MargenIzquierda = v[0];
  c.MargenDerecha = v[1];
  c.MargenSuperior = v[2];
  c.MargenInferior = v[3];
  std::string error;
  GrabarConfiguracion(sesion_, error);  // a preference that cannot be kept stops nothing
  accept();
}

}  // namespace cauzal::gui
