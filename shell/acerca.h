// The about window, also shown as the splash while the program starts: a borderless
// picture with the program's name, the system version, the date of the program file and
// the program folder.
#pragma once

#include <QDialog>
#include <QPixmap>

#include "model/variante.h"

namespace cauzal::gui {

class Acerca : public QDialog {
  Q_OBJECT

 public:
  // From the menu the window has its "&Cerrar" button; as the splash it has none.
  Acerca(Variante variante, const QString& carpetaPrograma, bool desdeMenu,
         QWidget* padre = nullptr);

  // "Linux 6.01 [EXE: 2024/05/17]": the line written on the picture.
  static QString LineaVersion(const QString& version, const QString& archivoPrograma);

 signals:
  void Cerrada();

 protected:
  void paintEvent(QPaintEvent* evento) override;
  void done(int resultado) override;

 private:
  QPixmap imagen_;
  QString linea_;
  QString carpeta_;
};

}  // namespace cauzal::gui
