// Tips: the file "PISTAS.DAT" and the window "Pista del Día".
#pragma once

#include <QDialog>
#include <QRandomGenerator>
#include <string>
#include <vector>

#include "model/sesion.h"

class QCheckBox;
class QLabel;

namespace cauzal::gui {

struct Pista {
  QString titulo;
  QString texto;
};

// Line pairs (title, text) of the tips file's bytes; "|" becomes a line break. A title
// without its text line is dropped.
std::vector<Pista> LeerPistas(const std::string& bytes);
// The tips of the program folder; empty when the file is missing.
std::vector<Pista> LeerArchivoPistas(const Carpetas& carpetas);

// Index of the next tip to show: the only one, or a random one other than `ultima`.
int ElegirPista(int cantidad, int ultima, QRandomGenerator& azar);

class Pistas : public QDialog {
  Q_OBJECT

 public:
  Pistas(Sesion& sesion, std::vector<Pista> pistas, QWidget* padre = nullptr);

  void SiguientePista();

 private:
  Sesion& sesion_;
  std::vector<Pista> pistas_;
  QLabel* titulo_;
  QLabel* texto_;
  QCheckBox* mostrar_;
  QRandomGenerator azar_;
  static int ultima_;  // the tip shown last, kept while the program runs
};

}  // namespace cauzal::gui
