/*
 * Implements the three network dialogs and the numbering picture they share. Each dialog's
 * accept() reads its boxes using the session's decimal separator and runs the core checks. On any
 * failure it shows the message through sesion_.ui and returns, so the dialog stays open. Otherwise
 * it stores what it read (pedido_, leida_ or the session configuration) and closes. The picture
 * follows the first radio button and repaints whenever that button is toggled.
 */
#include "plan/dialogos_red.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "model/numeros.h"
#include "plantools/opciones_plano.h"
#include "widgets/controles_dialogo.h"

namespace cauzal::gui {

namespace {

// The thousands separator is the other of comma and period. A ',' decimal gives '.' for thousands,
// and any other decimal character gives ','.
Separadores SeparadoresDe(const Sesion& s) {
  return {s.SeparadorDecimal, s.SeparadorDecimal == ',' ? '.' : ','};
}

}  // namespace

// --- Illustration ----------------------------------------------------------------------------

IlustracionNumeracion::IlustracionNumeracion(bool renumeracion, QWidget* padre)
    : QWidget(padre), renumeracion_(renumeracion) {
  setObjectName("imgSentido");
  setMinimumSize(sizeHint());
}

void IlustracionNumeracion::FijarSentido(SentidoNumeracion s) {
  sentido_ = s;
  update();
}

void IlustracionNumeracion::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.fillRect(rect(), Qt::white);
  pintor.setPen(QPen(Qt::gray, 1));
  pintor.drawRect(rect().adjusted(0, 0, -1, -1));
  // Three columns and three rows of chambers; the arrows show the reading order.
  constexpr int n = 3;
  // At the 150×110 size hint, dx = (150 − 44) / 2 = 53 and dy = (110 − 44) / 2 = 33, so the nine
  // centres span the box inside a 22-pixel margin.
  const double margen = 22, dx = (width() - 2 * margen) / (n - 1), dy = (height() - 2 * margen) / (n - 1);
  auto centro = [&](int i, int j) { return QPointF(margen + i * dx, margen + j * dy); };
  // Only DerechaLuegoAbajo reads by rows. Any other value of sentido_ is drawn column by column.
  const bool filas = sentido_ == SentidoNumeracion::DerechaLuegoAbajo;
  std::vector<QPointF> orden;
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b) {
      // By rows, a is the row and b the column. By columns, a is the column and b the row. For the
      // renumbering, b is reversed, so the first column is visited bottom-up: (0,2), (0,1), (0,0).
      if (filas) orden.push_back(centro(b, a));
      else orden.push_back(centro(a, renumeracion_ ? n - 1 - b : b));
    }
  pintor.setPen(QPen(QColor(128, 128, 128), 1, Qt::DashLine));
  // The dashed path joins each centre to the previous one in reading order, which is why k starts
  // at 1.
  for (std::size_t k = 1; k < orden.size(); ++k) pintor.drawLine(orden[k - 1], orden[k]);
  QFont fuente = font();
  fuente.setPixelSize(10);
  pintor.setFont(fuente);
  for (std::size_t k = 0; k < orden.size(); ++k) {
    // Each chamber is an 18-pixel circle centred on its point, drawn after the path so it covers
    // the line ends. It is labelled k + 1, so the labels run from 1 to 9.
    QRectF circulo(orden[k].x() - 9, orden[k].y() - 9, 18, 18);
    pintor.setPen(QPen(Qt::black, 1));
    pintor.setBrush(Qt::white);
    pintor.drawEllipse(circulo);
    pintor.setPen(QColor(192, 0, 0));
    pintor.drawText(circulo, Qt::AlignCenter, QString::number(k + 1));
  }
}

// --- Red básica automática -------------------------------------------------------------------

FrmRedAuto::FrmRedAuto(Sesion& sesion, QWidget* padre) : QDialog(padre), sesion_(sesion) {
  setObjectName("frmRedAuto");
  setWindowTitle("Red básica automática");
  auto* capas = new QVBoxLayout(this);
  auto* numero = new QGroupBox(" Número de cámaras ", this);
  auto* rejilla = new QGridLayout(numero);
  nh_ = new QLineEdit(this);
  nh_->setObjectName("txtNH");
  nv_ = new QLineEdit(this);
  nv_->setObjectName("txtNV");
  for (QLineEdit* c : {nh_, nv_}) c->setMaxLength(5);
  rejilla->addWidget(new EtiquetaCaja("Horizontales ", nh_, this), 0, 0);
  rejilla->addWidget(nh_, 0, 1);
  rejilla->addWidget(new EtiquetaCaja("Verticales ", nv_, this), 1, 0);
  rejilla->addWidget(nv_, 1, 1);
  capas->addWidget(numero);
  auto* orden = new QGroupBox(" Númeración de cámaras y tramos", this);
  auto* filaOrden = new QHBoxLayout(orden);
  auto* opciones = new QVBoxLayout;
  opcion1_ = new QRadioButton("Hacia la derecha, luego hacia abajo", this);
  opcion1_->setObjectName("Option1");
  opcion2_ = new QRadioButton("Hacia abajo, luego hacia la derecha", this);
  opcion2_->setObjectName("Option2");
  opcion1_->setChecked(true);
  opciones->addWidget(opcion1_);
  opciones->addWidget(opcion2_);
  opciones->addStretch();
  filaOrden->addLayout(opciones);
  ilustracion_ = new IlustracionNumeracion(false, this);
  filaOrden->addWidget(ilustracion_);
  capas->addWidget(orden);
  capas->addLayout(FilaAceptarCancelar(this));
  // The two radio buttons are auto-exclusive siblings, so watching option 1 alone catches every
  // change. When it is unchecked, option 2 is chosen.
  connect(opcion1_, &QRadioButton::toggled, this, [this](bool activo) {
    ilustracion_->FijarSentido(activo ? SentidoNumeracion::DerechaLuegoAbajo
                                      : SentidoNumeracion::AbajoLuegoDerecha);
  });
}

// The checks run in a fixed order: the size limit, then the confirmation to replace an existing
// project, then the minimum check. Any of them returning leaves the dialog open with pedido_
// unchanged.
void FrmRedAuto::accept() {
  const Separadores s = SeparadoresDe(sesion_);
  PedidoRedBasica pedido;
  // Both counts are parsed with the session's separators, so "1.000" means one thousand when the
  // decimal separator is ','.
  pedido.nh = CuentaRedBasica(ValorNumerico(nh_->text().toStdString(), s.decimal, s.miles));
  pedido.nv = CuentaRedBasica(ValorNumerico(nv_->text().toStdString(), s.decimal, s.miles));
  pedido.sentido = opcion1_->isChecked() ? SentidoNumeracion::DerechaLuegoAbajo
                                         : SentidoNumeracion::AbajoLuegoDerecha;
  if (auto error = RedBasicaDemasiadoGrande(pedido)) {
    sesion_.ui->Mostrar(*error);
    return;
  }
  // Only an open project triggers the replace question. With no project, generation goes ahead
  // without asking.
  if (HayProyecto(sesion_.proyecto)) {
    Mensaje m;
    m.texto = "La red básica automática reemplazará la red actual; Desea generar la red?";
    m.titulo = "Red Básica Automática";
    m.icono = Icono::Informacion;
    m.botones = Botones::AceptarCancelar;
    if (sesion_.ui->Mostrar(m) != Respuesta::Aceptar) return;
  }
  if (auto error = RedBasicaInsuficiente(pedido)) {
    sesion_.ui->Mostrar(*error);
    return;
  }
  // pedido_ is written only after every check has passed, so Pedido() reflects the last accepted
  // request.
  pedido_ = pedido;
  QDialog::accept();
}

// --- Renumeración automática -----------------------------------------------------------------

FrmRenumAuto::FrmRenumAuto(Sesion& sesion, int tolerancia, QWidget* padre)
    : QDialog(padre), sesion_(sesion), leida_(tolerancia) {
  setObjectName("frmRenumAuto");
  setWindowTitle("Renumeración automática");
  auto* capas = new QVBoxLayout(this);
  auto* sentido = new QGroupBox(" Sentido de la Númeración ", this);
  auto* fila = new QHBoxLayout(sentido);
  auto* opciones = new QVBoxLayout;
  opcion1_ = new QRadioButton(" Hacia la derecha, luego hacia abajo", this);
  opcion1_->setObjectName("Option1");
  opcion2_ = new QRadioButton(" Hacia abajo, luego hacia la derecha", this);
  opcion2_->setObjectName("Option2");
  opcion1_->setChecked(true);
  opciones->addWidget(opcion1_);
  opciones->addWidget(opcion2_);
  auto* filaTolerancia = new QHBoxLayout;
  tolerancia_ = new QLineEdit(QString::number(tolerancia), this);
  tolerancia_->setObjectName("Text1");
  filaTolerancia->addWidget(new EtiquetaCaja("Tolerancia en coordenadas ", tolerancia_, this));
  filaTolerancia->addWidget(tolerancia_);
  opciones->addLayout(filaTolerancia);
  opciones->addStretch();
  fila->addLayout(opciones);
  ilustracion_ = new IlustracionNumeracion(true, this);
  fila->addWidget(ilustracion_);
  capas->addWidget(sentido);
  capas->addLayout(FilaAceptarCancelar(this));
  connect(opcion1_, &QRadioButton::toggled, this, [this](bool activo) {
    ilustracion_->FijarSentido(activo ? SentidoNumeracion::DerechaLuegoAbajo
                                      : SentidoNumeracion::AbajoLuegoDerecha);
  });
}

void FrmRenumAuto::accept() {
  // The box is rewritten with the value actually read, and leida_ keeps it even if the
  // confirmation below is cancelled and the dialog stays open.
  leida_ = ToleranciaDesde(tolerancia_->text().toStdString());
  tolerancia_->setText(QString::number(leida_));
  Mensaje m;
  m.texto = "Desea ejecutar la renumeración automática?";
  m.titulo = "Renumeración Automática";
  m.icono = Icono::Informacion;
  m.botones = Botones::AceptarCancelar;
  if (sesion_.ui->Mostrar(m) != Respuesta::Aceptar) return;
  QDialog::accept();
}

// --- Ajuste de Coordenadas -------------------------------------------------------------------

Precision::Precision(Sesion& sesion, QWidget* padre) : QDialog(padre), sesion_(sesion) {
  setObjectName("Precision");
  setWindowTitle("Ajuste de Coordenadas");
  auto* capas = new QVBoxLayout(this);
  auto* rejilla = new QGridLayout;
  const Configuracion& c = sesion.config;
  // The spacings are shown in the session's decimal format, the same format accept() parses them
  // back from.
  x_ = new QLineEdit(QString::fromStdString(TextoRegional(c.AjusteX, sesion.SeparadorDecimal)), this);
  x_->setObjectName("TxtX");
  y_ = new QLineEdit(QString::fromStdString(TextoRegional(c.AjusteY, sesion.SeparadorDecimal)), this);
  y_->setObjectName("TxtY");
  for (QLineEdit* caja : {x_, y_}) caja->installEventFilter(this);
  rejilla->addWidget(new EtiquetaCaja("Espaciado X  [m] ", x_, this), 0, 0);
  rejilla->addWidget(x_, 0, 1);
  rejilla->addWidget(new EtiquetaCaja("Espaciado Y [m] ", y_, this), 1, 0);
  rejilla->addWidget(y_, 1, 1);
  capas->addLayout(rejilla);
  ajustar_ = new QCheckBox("A&justar en cuarícula ", this);
  ajustar_->setObjectName("chkAjustar");
  ajustar_->setChecked(c.AjustarEnCuadricula != 0);
  capas->addWidget(ajustar_);
  capas->addLayout(FilaAceptarCancelar(this));
}

bool Precision::eventFilter(QObject* objeto, QEvent* evento) {
  if (auto* caja = qobject_cast<QLineEdit*>(objeto); caja && evento->type() == QEvent::FocusIn)
    QTimer::singleShot(0, caja, &QLineEdit::selectAll);
  return QDialog::eventFilter(objeto, evento);
}

void Precision::accept() {
  const Separadores s = SeparadoresDe(sesion_);
  const float x = ValorNumerico(x_->text().toStdString(), s.decimal, s.miles);
  const float y = ValorNumerico(y_->text().toStdString(), s.decimal, s.miles);
  // The spacings are validated together with the snap choice. A rejected value beeps, shows the
  // message and keeps the dialog open without touching the configuration.
  if (auto error = ValidarAjuste(ajustar_->isChecked(), x, y)) {
    sesion_.ui->Pitido();
    sesion_.ui->Mostrar(*error);
    return;
  }
  Configuracion& c = sesion_.config;
  // The flag is stored as −1 for on and 0 for off. The constructor treats any non-zero value as
  // checked.
  c.AjustarEnCuadricula = ajustar_->isChecked() ? -1 : 0;
  c.AjusteX = x;
  c.AjusteY = y;
  QDialog::accept();
}

}  // namespace cauzal::gui
