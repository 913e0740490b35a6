// The data dialogs: "Datos Generales del Proyecto" of both programs, the chamber and segment
// properties, the element counts and the decimals. The checks and the stored changes are the
// core's (edit/datos_dialogos.h); these windows show the boxes and the messages, and run each
// accepted dialog as one step of the project's Historial.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "edit/datos_dialogos.h"
#include "edit/historial.h"
#include "model/sesion.h"
#include "widgets/referencia.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace cauzal::gui {

class InteraccionQt;

// An edit box whose typed keys pass the key filter of its mask.
class CajaFiltrada : public QLineEdit {
  Q_OBJECT

 public:
  CajaFiltrada(QString mascara, char decimal, QWidget* padre = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QString mascara_;
  char decimal_;
};

// "Datos Generales del Proyecto" (`Generales`) of the program of the session.
class Generales : public QDialog {
  Q_OBJECT

 public:
  Generales(Sesion& sesion, InteraccionQt& ui, Historial& historial, QWidget* padre = nullptr);

  QLineEdit* Caja(int i) const { return criterios_.at(static_cast<std::size_t>(i)); }  // Text3(i)
  QLineEdit* Titulo() const { return titulo_; }
  QLineEdit* Subtitulo() const { return subtitulo_; }
  QLineEdit* Imagen() const { return imagen_; }
  QLineEdit* Fondo(int i) const { return fondo_.at(static_cast<std::size_t>(i)); }
  QCheckBox* Formula(int i) const { return formulas_.at(static_cast<std::size_t>(i)); }
  QCheckBox* Acumular() const { return acumular_; }
  // The ">>" buttons of the reference tables, in the order of the tables; then the image's.
  QPushButton* Boton(int i) const { return botones_.at(static_cast<std::size_t>(i)); }
  QPushButton* BotonImagen() const { return botonImagen_; }
  // The boxes as a form.
  FormularioGenerales Formulario() const;
  // True when the background image changed (the plan must be drawn again).
  bool ImagenCambiada() const { return imagenCambiada_; }

  // The reference window; tests replace it. The chosen value, if any.
  std::function<std::optional<std::string>(DescripcionReferencia&)> elegirReferencia;

  void Aceptar();
  void Referencia(int tabla);
  void ElegirImagen();

 private:
  Sesion& sesion_;
  InteraccionQt& ui_;
  Historial& historial_;
  Separadores seps_;
  QLineEdit* titulo_ = nullptr;
  QLineEdit* subtitulo_ = nullptr;
  QLineEdit* imagen_ = nullptr;
  std::array<QLineEdit*, 4> fondo_{};
  std::array<QLineEdit*, 17> criterios_{};
  std::array<QCheckBox*, kFormulasMayoracion> formulas_{};
  QCheckBox* acumular_ = nullptr;
  std::vector<QPushButton*> botones_;
  std::vector<int> destinos_;  // box of each table
  std::vector<DescripcionReferencia> descripciones_;
  QPushButton* botonImagen_ = nullptr;
  bool imagenCambiada_ = false;
};

// "Datos de la Cámara" (`propCamara`) on a row buffer: chamber `fila`, or a new one (0).
class PropCamara : public QDialog {
  Q_OBJECT

 public:
  PropCamara(Sesion& sesion, InteraccionQt& ui, const NuevaCamara& fila, int elegido, QWidget* padre = nullptr);
  QLineEdit* Caja(int i) const { return cajas_.at(static_cast<std::size_t>(i - 1)); }  // txtCamara(i)
  // "&Aceptar" was pressed and something changed.
  bool DatosAceptados() const { return aceptados_; }
  const NuevaCamara& Fila() const { return fila_; }
  void Aceptar();

 private:
  Sesion& sesion_;
  InteraccionQt& ui_;
  NuevaCamara fila_;
  int elegido_;
  Separadores seps_;
  std::array<QLineEdit*, 7> cajas_{};
  bool aceptados_ = false;
};

// "Datos del Tramo" (`propTramo`) on a row buffer: segment `fila`, or a new one (0). The boxes
// are the program's (13 storm, 16 sanitary).
class PropTramo : public QDialog {
  Q_OBJECT

 public:
  PropTramo(Sesion& sesion, InteraccionQt& ui, const NuevoTramo& fila, int elegido, QWidget* padre = nullptr);
  QLineEdit* Caja(int i) const { return cajas_.at(static_cast<std::size_t>(i - 1)); }  // txtTramo(i)
  int Cajas() const { return static_cast<int>(cajas_.size()); }
  bool DatosAceptados() const { return aceptados_; }
  const NuevoTramo& Fila() const { return fila_; }
  void Aceptar();

 private:
  void MostrarCota(int caja);
  Sesion& sesion_;
  InteraccionQt& ui_;
  NuevoTramo fila_;
  int elegido_;
  Separadores seps_;
  std::vector<QLineEdit*> cajas_;
  bool aceptados_ = false;
};

// "Número de Cámaras y Tramos" (`frmNumero`).
class FrmNumero : public QDialog {
  Q_OBJECT

 public:
  FrmNumero(Sesion& sesion, InteraccionQt& ui, Historial& historial, QWidget* padre = nullptr);
  QLineEdit* Caja(int i) const { return cajas_.at(static_cast<std::size_t>(i)); }  // mskText(i)
  void Aceptar();

 private:
  Sesion& sesion_;
  InteraccionQt& ui_;
  Historial& historial_;
  std::array<QLineEdit*, 2> cajas_{};
};

// "Configuración de Decimales" (`DecimalesFrm`).
class DecimalesFrm : public QDialog {
  Q_OBJECT

 public:
  DecimalesFrm(Sesion& sesion, InteraccionQt& ui, QWidget* padre = nullptr);
  QRadioButton* Opcion(int i) const { return opciones_.at(static_cast<std::size_t>(i)); }
  QLineEdit* Caja() const { return caja_; }
  void Aceptar();

 private:
  Sesion& sesion_;
  InteraccionQt& ui_;
  std::array<QRadioButton*, 2> opciones_{};
  QLineEdit* caja_ = nullptr;
};

// The dialogs as the commands run them. Each is modal; what the user accepted is one step of
// `historial`. True when the project changed.
bool EditarGenerales(Sesion& s, InteraccionQt& ui, Historial& historial, QWidget* padre, bool* imagenCambiada = nullptr);
// Chamber `fila` (0: a new one from `nueva`, added at the end when accepted).
bool EditarCamara(Sesion& s, InteraccionQt& ui, Historial& historial, int fila, QWidget* padre,
                  const NuevaCamara* nueva = nullptr);
// Segment `fila` (0: a new one from `nuevo`, added at the end when accepted).
bool EditarTramo(Sesion& s, InteraccionQt& ui, Historial& historial, int fila, QWidget* padre,
                 const NuevoTramo* nuevo = nullptr);
bool EditarNumero(Sesion& s, InteraccionQt& ui, Historial& historial, QWidget* padre);
bool EditarDecimales(Sesion& s, InteraccionQt& ui, QWidget* padre);

}  // namespace cauzal::gui
