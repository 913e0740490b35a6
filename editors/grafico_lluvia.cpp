/*
 * Draws a rain curve inside a widget and runs the dialog that builds a curve from the coefficients
 * of I = a / (t + b)^c. GraficoLluvia keeps the curve and the highlighted value and repaints only
 * when either one changes. Its paintEvent maps the curve's scale onto the widget's inner rectangle
 * through a Transformacion, then passes the drawing to DibujarCurva on a LienzoQt. In
 * FormulaLluvia, each edit of a field or of the unit re-runs Calcular. Calcular reads the fields
 * through Formula, asks CurvaDeFormula for a curve, and passes it to the plot, the notice label
 * and the enabled state of Aceptar.
 */
#include "editors/grafico_lluvia.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "drawing/grafico_curva.h"
#include "model/numeros.h"
#include "plan/lienzo_qt.h"

namespace cauzal::gui {

GraficoLluvia::GraficoLluvia(QWidget* padre) : QWidget(padre) {
  setObjectName("GraficoLluvia");
  setMinimumSize(300, 240);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void GraficoLluvia::Fijar(const Curva& c, int resaltado) {
  // Calcular runs on every keystroke, so an unchanged curve and highlight skip the repaint.
  if (c == curva_ && resaltado == resaltado_) return;
  curva_ = c;
  resaltado_ = resaltado;
  update();
}

void GraficoLluvia::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.fillRect(rect(), Qt::white);
  pintor.setFont(font());
  // Room for the numbers of the axes at the left and below, the title above.
  const QFontMetrics m(font());
  // Margins leave room for five digits of axis numbers on the left, one text line for the title
  // above, and about two and a half lines for the numbers below.
  const double izquierda = m.horizontalAdvance("00000") + 12, derecha = 14;
  const double arriba = m.height() + 12, abajo = 2.4 * m.height() + 10;
  const EscalaCurva e = EscalaDeCurva(curva_);
  Transformacion t;
  // The world rectangle runs from duration 0 to xMaximo and from yMaximo at the top down to 0 at
  // the bottom, because the height is negative.
  t.izquierda = 0;
  t.arriba = e.yMaximo;
  t.ancho = e.xMaximo;
  t.alto = -e.yMaximo;
  // Each side of the plot area is at least 10 pixels, so a very small window never gets a zero or
  // negative area.
  t.area = {izquierda, arriba, std::max(10.0, width() - izquierda - derecha),
            std::max(10.0, height() - arriba - abajo)};
  LienzoQt lienzo(pintor, t);
  OpcionesGrafico o;
  o.separador = separador_;
  o.resaltado = resaltado_;
  // Points of about 2.5 pixels whatever the size of the window.
  o.radioPunto = 2.5 / std::max(0.01, t.PixelesPorUnidadX());
  // One text line converted to curve units. fabs is used because the Y scale can be negative.
  o.altoTexto = m.height() / std::max(0.01, std::fabs(t.PixelesPorUnidadY()));
  DibujarCurva(lienzo, curva_, e, o);
}

// --- FormulaLluvia -------------------------------------------------------------------------

FormulaLluvia::FormulaLluvia(const FormulaIntensidad& inicial, char separadorDecimal, QWidget* padre)
    : QDialog(padre), separador_(separadorDecimal) {
  setObjectName("FormulaLluvia");
  setWindowTitle("Curva por Fórmula");
  auto* capas = new QVBoxLayout(this);
  auto* explicacion = new QLabel("I = a / (t + b)^c, con t = duración de la lluvia en minutos.", this);
  capas->addWidget(explicacion);
  auto* formulario = new QFormLayout;
  auto campo = [this, formulario](const char* nombre, const QString& etiqueta, double valor) {
    auto* e = new QLineEdit(this);
    e->setObjectName(nombre);
    // A zero coefficient leaves the field empty rather than showing 0.
    e->setText(valor != 0 ? QString::fromStdString(TextoRegional(valor, separador_, Precision::Doble))
                          : QString());
    formulario->addRow(etiqueta, e);
    connect(e, &QLineEdit::textChanged, this, &FormulaLluvia::Calcular);
    return e;
  };
  a_ = campo("txtA", "Coeficiente &a:", inicial.a);
  b_ = campo("txtB", "Coeficiente &b (min):", inicial.b);
  c_ = campo("txtC", "Exponente &c:", inicial.c);
  unidad_ = new QComboBox(this);
  unidad_->setObjectName("cboUnidad");
  unidad_->addItems({"L/s/ha", "mm/h"});
  // A factor of exactly 1 selects L/s/ha; any other factor selects mm/h.
  unidad_->setCurrentIndex(inicial.factor == 1 ? 0 : 1);
  formulario->addRow("&Unidad de I:", unidad_);
  connect(unidad_, &QComboBox::currentIndexChanged, this, &FormulaLluvia::Calcular);
  capas->addLayout(formulario);
  grafico_ = new GraficoLluvia(this);
  grafico_->FijarSeparador(separador_);
  capas->addWidget(grafico_, 1);
  aviso_ = new QLabel(this);
  aviso_->setObjectName("lblAviso");
  aviso_->setWordWrap(true);
  capas->addWidget(aviso_);
  auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  aceptar_ = botones->button(QDialogButtonBox::Ok);
  aceptar_->setText("Aceptar");
  botones->button(QDialogButtonBox::Cancel)->setText("Cancelar");
  connect(botones, &QDialogButtonBox::accepted, this, [this] {
    // Ok closes the dialog only while the coefficients give a curve; Calcular also disables the
    // button when they give none.
    if (curva_) accept();
  });
  connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
  capas->addWidget(botones);
  resize(460, 520);
  // Sets the plot, the notice and Aceptar from the initial formula before the dialog is shown.
  Calcular();
}

FormulaIntensidad FormulaLluvia::Formula() const {
  // The thousands separator is whichever of comma and point is not the decimal one.
  const char miles = separador_ == ',' ? '.' : ',';
  auto valor = [this, miles](const QLineEdit* e) {
    return double{ValorNumerico(e->text().trimmed().toStdString(), separador_, miles)};
  };
  // The unit choice becomes the factor: 1 for L/s/ha, kLitrosPorMilimetroHora for mm/h.
  return {valor(a_), valor(b_), valor(c_), unidad_->currentIndex() == 0 ? 1.0 : kLitrosPorMilimetroHora};
}

void FormulaLluvia::Calcular() {
  std::string error;
  curva_ = CurvaDeFormula(Formula(), error);
  // With no curve the plot gets an empty Curva, so the previous curve does not stay on screen.
  grafico_->Fijar(curva_ ? *curva_ : Curva{});
  if (curva_) {
    auto texto = [this](double v) { return FormatoMascara(v, "###0.0", separador_); };
    // The notice gives the first value at the duration of value 1 and the last value of the curve
    // labelled as 60 min.
    aviso_->setText(QString::fromStdString("Intensidad de " + texto((*curva_)[0]) + " L/s/ha a " +
                                           texto(DuracionCurva(1)) + " min y de " +
                                           texto(curva_->back()) + " L/s/ha a 60 min."));
  } else {
    // CurvaDeFormula fills error with the reason when it returns no curve.
    aviso_->setText(QString::fromStdString(error));
  }
  aceptar_->setEnabled(curva_.has_value());
}

}  // namespace cauzal::gui
