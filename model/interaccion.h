// What the core asks of whoever runs it: message boxes, questions, the file dialog,
// the busy pointer and progress. The programs answer with Qt dialogs, the command line
// and the tests with scripted answers.
#pragma once

#include <optional>
#include <string>

namespace cauzal {

enum class Icono { Ninguno, Pregunta, Exclamacion, Critico, Informacion };
enum class Botones { Aceptar, SiNo, SiNoCancelar, AceptarCancelar };
enum class Respuesta { Aceptar, Si, No, Cancelar };

struct Mensaje {
  std::string texto;
  std::string titulo;
  Icono icono = Icono::Ninguno;
  Botones botones = Botones::Aceptar;
  Respuesta porDefecto = Respuesta::Aceptar;  // the focused button
  // Each line of `texto` is a notice of its own (a console writes one line for each).
  bool lineasAparte = false;
};

// The uses of the common file dialog.
enum class ModoDialogo {
  AbrirProyecto = 1,
  GrabarProyecto = 2,
  ImportarOtroPrograma = 3,  // the sanitary project in tormen, the storm one in cloacal
  ExportarDxf = 4,
  ExportarArchivo = 5,
  ElegirImagenFondo = 6,
  ImportarTexto = 7,  // the delimited text file of a chamber or segment import
  CurvaLluvia = 8,    // a rain curve file (the curve commands build their own requests)
};

struct PedidoArchivo {
  ModoDialogo modo;
  std::string titulo;
  std::string rutaInicial;   // file shown first; its folder is where the dialog starts
  std::string extension;     // default extension, without the period ("ALP")
  std::string filtro;        // "Alcantarillado Pluvial (*.ALP)|*.ALP"
  bool grabar = false;       // save dialog rather than open dialog
};

class Interaccion {
 public:
  virtual ~Interaccion() = default;

  // Shows a message box and returns the button chosen.
  virtual Respuesta Mostrar(const Mensaje& m) = 0;

  // The file dialog: the chosen path (as the user gave it), or nothing when cancelled.
  virtual std::optional<std::string> ElegirArchivo(const PedidoArchivo& pedido) = 0;

  virtual void Pitido() {}
  virtual void CursorEspera(bool /*activo*/) {}

  // The progress window of a calculation run: caption, then a title line and a position
  // within [minimo, maximo]. Updates come at most a few dozen times a second.
  virtual void MostrarProgreso(const std::string& /*titulo*/, int /*minimo*/, int /*maximo*/) {}
  virtual void ActualizarProgreso(const std::string& /*linea*/, int /*posicion*/) {}
  virtual void CerrarProgreso() {}
  // Lets the window process pending events during a run. True when the user asked to
  // interrupt the run.
  virtual bool Interrumpir() { return false; }
  // A file the user asked for (an export, a print to a PDF file) is complete at `ruta`.
  // The windows say where in their status bar and offer to open it.
  virtual void ArchivoEscrito(const std::string& /*ruta*/) {}
};

// Shows the hourglass for the life of the object.
class Espera {
 public:
  explicit Espera(Interaccion& ui) : ui_(ui) { ui_.CursorEspera(true); }
  ~Espera() { ui_.CursorEspera(false); }
  Espera(const Espera&) = delete;
  Espera& operator=(const Espera&) = delete;

 private:
  Interaccion& ui_;
};

}  // namespace cauzal
