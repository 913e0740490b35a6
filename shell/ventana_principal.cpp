#include "shell/ventana_principal.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include "model/comandos_archivo.h"

namespace cauzal::gui {

VentanaPrincipal::VentanaPrincipal(Sesion& sesion, QWidget* padre)
    : QMainWindow(padre), sesion_(sesion) {
  setObjectName(sesion.variante == Variante::Pluvial ? "Pluvial" : "Sanitario");
  CrearMenus();
  estado_ = new QLabel(this);
  statusBar()->addWidget(estado_, 1);
  resize(900, 650);
  Actualizar();
}

void VentanaPrincipal::CrearMenus() {
  QMenu* archivo = menuBar()->addMenu("&Archivo");
  QAction* a = archivo->addAction("&Nuevo Proyecto", this, &VentanaPrincipal::NuevoProyectoMenu);
  a->setObjectName("mnuNuevo");
  a->setShortcut(QKeySequence("Ctrl+N"));
  a = archivo->addAction("&Abrir Proyecto...", this, &VentanaPrincipal::AbrirProyectoMenu);
  a->setObjectName("mnuAbrir");
  a->setShortcut(QKeySequence("Ctrl+A"));
  a = archivo->addAction("&Grabar Proyecto...", this, &VentanaPrincipal::GrabarProyectoMenu);
  a->setObjectName("mnuGrabar");
  a->setShortcut(QKeySequence("Ctrl+G"));
  a = archivo->addAction("Grabar Proyecto C&omo...", this, &VentanaPrincipal::GrabarComoMenu);
  a->setObjectName("mnuGrabarComo");
  archivo->addSeparator();
  a = archivo->addAction("&Salir", this, &QWidget::close);
  a->setObjectName("mnuSalir");
}

void VentanaPrincipal::Actualizar() {
  const Proyecto& p = sesion_.proyecto;
  QString variante = sesion_.variante == Variante::Pluvial ? " [Pluvial] - " : " [Sanitario] - ";
  setWindowTitle("Cauzal" + variante + QString::fromStdString(p.Generales.Titulo));
  QString texto = " [" + QString::fromStdString(p.ArchivoProyecto) + "]";
  if (p.ProyectoModificado || p.ArchivoProyecto.empty()) texto += " [ ¡SIN GRABAR! ]";
  estado_->setText(texto);
}

void VentanaPrincipal::NuevoProyectoMenu() {
  ComandoNuevoProyecto(sesion_);
  Actualizar();
}

void VentanaPrincipal::AbrirProyectoMenu() {
  AbrirProyecto(sesion_, "");
  Actualizar();
}

void VentanaPrincipal::GrabarProyectoMenu() {
  GrabarProyecto(sesion_, false);
  Actualizar();
}

void VentanaPrincipal::GrabarComoMenu() {
  GrabarProyecto(sesion_, true);
  Actualizar();
}

void VentanaPrincipal::closeEvent(QCloseEvent* evento) {
  Proyecto& p = sesion_.proyecto;
  if (p.ProyectoModificado && HayProyecto(p)) {
    Mensaje m;
    m.texto = "Se han realizado cambios, desea grabar el proyecto?";
    m.icono = Icono::Pregunta;
    m.botones = Botones::SiNoCancelar;
    m.porDefecto = Respuesta::Si;
    Respuesta r = sesion_.ui->Mostrar(m);
    if (r == Respuesta::Cancelar ||
        (r == Respuesta::Si && GrabarProyecto(sesion_, false) != Resultado::Completado)) {
      evento->ignore();
      Actualizar();
      return;
    }
  }
  evento->accept();
}

}  // namespace cauzal::gui
