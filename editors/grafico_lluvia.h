// The plot of a rain curve on the screen, and the dialog that makes a curve from an
// intensity-duration formula while showing it.
//
// The plot is drawn by the drawing layer of the plan (drawing/grafico_curva.h on a
// LienzoQt): the same code can draw it on paper or into an image, and it needs no other
// library.
#pragma once

#include <QDialog>
#include <QWidget>
#include <optional>

#include "model/curva_lluvia.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cauzal::gui {

class GraficoLluvia : public QWidget {
  Q_OBJECT

 public:
  explicit GraficoLluvia(QWidget* padre = nullptr);
  // The curve shown and the value drawn highlighted (0 none).
  void Fijar(const Curva& c, int resaltado = 0);
  void FijarSeparador(char separador) { separador_ = separador; }
  const Curva& Mostrada() const { return curva_; }
  int Resaltado() const { return resaltado_; }
  QSize sizeHint() const override { return {420, 340}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Curva curva_{};
  int resaltado_ = 0;
  char separador_ = '.';
};

// "Curva por Fórmula": I = a / (t + b)^c with t in minutes, in L/s/ha or mm/h. The plot
// follows the coefficients as they are typed; Aceptar is enabled while they give a curve.
class FormulaLluvia : public QDialog {
  Q_OBJECT

 public:
  FormulaLluvia(const FormulaIntensidad& inicial, char separadorDecimal, QWidget* padre = nullptr);
  // The formula as typed, and the curve it gives (nothing while it gives none).
  FormulaIntensidad Formula() const;
  const std::optional<Curva>& Resultado() const { return curva_; }

 private:
  void Calcular();

  char separador_;
  QLineEdit *a_, *b_, *c_;
  QComboBox* unidad_;
  QLabel* aviso_;
  GraficoLluvia* grafico_;
  QPushButton* aceptar_;
  std::optional<Curva> curva_;
};

}  // namespace cauzal::gui
