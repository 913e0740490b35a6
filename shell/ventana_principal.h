// Main window of both programs: the project's caption, the file commands and the
// close question.
#pragma once

#include <QMainWindow>

#include "model/sesion.h"

class QAction;
class QLabel;

namespace cauzal::gui {

class VentanaPrincipal : public QMainWindow {
  Q_OBJECT

 public:
  explicit VentanaPrincipal(Sesion& sesion, QWidget* padre = nullptr);

  // Caption "Cauzal [Pluvial] - " + title, and the status text.
  void Actualizar();

 public slots:
  void NuevoProyectoMenu();
  void AbrirProyectoMenu();
  void GrabarProyectoMenu();
  void GrabarComoMenu();

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  void CrearMenus();

  Sesion& sesion_;
  QLabel* estado_ = nullptr;
};

}  // namespace cauzal::gui
