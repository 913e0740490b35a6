// The windows of the longitudinal profile ("Perfil Longitudinal"), the chamber scheme
// ("Esquema de Cámara") and the segment scheme ("Esquema de Tramo"): the drawing over a strip
// of picture buttons (copy, DXF, print, help) with their keys, and the commands that open
// them. The profile's strip also chooses the vertical scale, whether the band shows flows and
// whether the grade and energy lines are drawn.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "drawing/dibujo_plano.h"
#include "model/sesion.h"
#include "plan/salida_dibujos.h"

class QPrinter;
class QComboBox;
class QCheckBox;

namespace cauzal::gui {

class InteraccionQt;

// The picture of the window (picPerfil).
class LaminaDibujo : public QWidget {
 public:
  explicit LaminaDibujo(QWidget* padre = nullptr);
  void FijarPintor(PintorDibujo pintor);
  const PintorDibujo& Pintor() const { return pintor_; }
  QImage Imagen() const;

 protected:
  void paintEvent(QPaintEvent* evento) override;

 private:
  PintorDibujo pintor_;
};

// What the profile's strip chooses; the schemes ignore it.
struct VistaDibujo {
  double exageracion = 0;  // vertical over horizontal scale; 0 fits the surface
  bool caudales = false;   // the band shows the flows and q/Q
  bool piezometrica = false;  // the grade and energy lines
};

// What a window shows: its drawing in given colours, its DXF, and its texts.
struct DibujoVentana {
  std::string titulo;       // caption
  std::string tituloImpresion, mensajeImpresion;  // the print confirmation
  std::string mensajeCopia;
  bool perfil = false;      // the strip offers the vertical scale, the flows and the lines
  std::function<PintorDibujo(const ColoresPlano&, const VistaDibujo&)> pintor;
  std::function<std::string(const VistaDibujo&)> dxf;
};

class VentanaDibujo : public QDialog {
  Q_OBJECT

 public:
  VentanaDibujo(Sesion& sesion, InteraccionQt& ui, QPrinter& impresora, DibujoVentana dibujo,
                QWidget* padre = nullptr);

  // The commands of the buttons and keys.
  void Copiar();
  void ExportarDxf();
  void Imprimir();

  LaminaDibujo* Lamina() const { return lamina_; }
  double Exageracion() const;
  bool Caudales() const;
  bool Piezometrica() const;
  VistaDibujo Vista() const;

 protected:
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  void Redibujar();
  ColoresPlano Colores() const;

  Sesion& sesion_;
  InteraccionQt& ui_;
  QPrinter& impresora_;
  DibujoVentana dibujo_;
  LaminaDibujo* lamina_;
  QComboBox* escala_ = nullptr;
  QCheckBox* caudales_ = nullptr;
  QCheckBox* piezometrica_ = nullptr;
};

// The windows' contents from the tables after the run. The profile's reads the session again
// for the grade and energy lines the first time they are drawn: it is kept no longer than
// the session, while the design stays as it is.
DibujoVentana DibujoPerfil(const Sesion& s, const std::vector<int>& filas, const std::string& secuencia);
DibujoVentana DibujoEsquemaCamara(const Sesion& s, int camara);
DibujoVentana DibujoEsquemaTramo(const Sesion& s, int fila);

// The menu commands: the input box, the checks and the run, then the window (modal).
// `ultimaSecuencia` is the sequence proposed next time (kept by the caller for the run of
// the program). True when the window was shown.
bool ComandoPerfilLongitudinal(QWidget* padre, Sesion& s, InteraccionQt& ui, QPrinter& impresora,
                               std::string& ultimaSecuencia);
bool ComandoEsquemaCamara(QWidget* padre, Sesion& s, InteraccionQt& ui, QPrinter& impresora,
                          int elegida);
bool ComandoEsquemaTramo(QWidget* padre, Sesion& s, InteraccionQt& ui, QPrinter& impresora,
                         int elegido);

// The plan's context menu ("Per&fil"): the scheme of chamber row `fila` (herramienta 1) or of
// segment row `fila` (herramienta 2), without a question.
bool AbrirEsquemaElegido(QWidget* padre, Sesion& s, InteraccionQt& ui, QPrinter& impresora,
                         int herramienta, int fila);

}  // namespace cauzal::gui
