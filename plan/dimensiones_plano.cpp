#include "plan/dimensiones_plano.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "drawing/geometria_plano.h"
#include "edit/comandos_plano.h"
#include "model/numeros.h"
#include "widgets/controles_dialogo.h"

namespace cauzal::gui {

DimensionesPlano::DimensionesPlano(Documento& documento, QWidget* padre)
    : QDialog(padre), doc_(documento), sesion_(documento.sesion()) {
  setObjectName("frmPlano");
  setWindowTitle("Dimensiones del Plano");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* capas = new QVBoxLayout(this);
  auto* aviso = new QLabel("Introduzca las dimensiones en metros ", this);
  aviso->setStyleSheet("color: red");
  capas->addWidget(aviso);
  auto* rejilla = new QGridLayout;
  const char* textos[] = {"X mínimo ", "X máximo ", "Y mínimo ", "Y máximo "};
  const Proyecto& p = sesion_.proyecto;
  const float valores[] = {p.PlanoXmin, p.PlanoXmax, p.PlanoYmin, p.PlanoYmax};
  for (int i = 0; i < 4; ++i) {
    cajas_[i] = new QLineEdit(QString::fromStdString(TextoRegional(valores[i], sesion_.SeparadorDecimal)), this);
    cajas_[i]->setObjectName(QString("Text1_%1").arg(i));
    cajas_[i]->installEventFilter(this);
    rejilla->addWidget(new EtiquetaCaja(textos[i], cajas_[i], this), i / 2, (i % 2) * 2);
    rejilla->addWidget(cajas_[i], i / 2, (i % 2) * 2 + 1);
  }
  capas->addLayout(rejilla);
  capas->addLayout(FilaAceptarCancelar(this));
}

bool DimensionesPlano::eventFilter(QObject* objeto, QEvent* evento) {
  auto* caja = qobject_cast<QLineEdit*>(objeto);
  if (caja && evento->type() == QEvent::FocusIn) {
    QTimer::singleShot(0, caja, &QLineEdit::selectAll);
  } else if (caja && evento->type() == QEvent::KeyPress) {
    auto* tecla = static_cast<QKeyEvent*>(evento);
    QString t = tecla->text();
    // Only what a number needs, and the keys that edit or move.
    if (t.size() == 1 && t[0].isPrint() && !t[0].isDigit() && !QString("+,-.").contains(t[0]))
      return true;
  }
  return QDialog::eventFilter(objeto, evento);
}

void DimensionesPlano::accept() {
  const char sep = sesion_.SeparadorDecimal;
  const char miles = sep == ',' ? '.' : ',';
  float v[4];
  for (int i = 0; i < 4; ++i) v[i] = ValorNumerico(cajas_[i]->text().toStdString(), sep, miles);
  const float xmin = v[0], xmax = v[1], ymin = v[2], ymax = v[3];
  Mensaje m;
  m.titulo = "Dimensiones inapropiadas";
  switch (RevisarDimensionesPlano(xmin, xmax, ymin, ymax)) {
    case ProblemaDimensiones::Ninguno: break;
    case ProblemaDimensiones::AnchoCero:
      m.texto = "El plano debe tener un ancho mayor que cero";
      m.icono = Icono::Critico;
      break;
    case ProblemaDimensiones::AltoCero:
      m.texto = "El plano debe tener una altura mayor que cero";
      m.icono = Icono::Critico;
      break;
    case ProblemaDimensiones::RelacionPequena:
      m.texto = "La relación ancho/alto del plano es demasiado pequeña";
      m.icono = Icono::Exclamacion;
      break;
    case ProblemaDimensiones::RelacionGrande:
      m.texto = "La relación ancho/alto del plano es demasiado grande";
      m.icono = Icono::Exclamacion;
      break;
  }
  if (!m.texto.empty()) {
    sesion_.ui->Pitido();
    sesion_.ui->Mostrar(m);
    return;
  }
  const Proyecto& p = sesion_.proyecto;
  if (DimensionesInsuficientes(p, xmin, xmax, ymin, ymax)) {
    Mensaje aviso;
    aviso.titulo = "Área de plano insuficiente";
    aviso.icono = Icono::Informacion;
    aviso.texto = "Las coordenadas especificadas no son suficientes para que\n"
                  "el área del plano abarque todo el alcantarillado; el\n"
                  "sistema usará estas coordenadas pero se recomienda\n"
                  "utilizar valores más amplios a fin de visualizar \n"
                  "todo el proyecto.";
    sesion_.ui->Mostrar(aviso);
  }
  doc_.Ejecutar(std::make_unique<CambiarPlano>("Dimensiones del Plano", p,
                                              ConExtensiones(p, xmin, xmax, ymin, ymax)));
  QDialog::accept();
}

}  // namespace cauzal::gui
