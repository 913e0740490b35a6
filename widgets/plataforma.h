// Small services of the platform shared by every window: centring, the version of the
// system, the desktop trash, the opening of web and mail addresses, and the application
// object of a run without a screen.
#pragma once

#include <QString>
#include <memory>
#include <string>

class QGuiApplication;
class QWidget;

namespace cauzal {
class Interaccion;
}

namespace cauzal::gui {

// The decimal separator of the user's numbers (',' in Spain, '.' in Mexico): what the
// windows and the command line write in the tables, drawings and texts people read.
char SeparadorDecimalDelUsuario();

// Moves a window to the middle of the screen it is on (or of the primary screen).
void CentrarEnPantalla(QWidget* ventana);

// Family name of a Windows major version ("?" for an unknown one). The start-up gate
// closes on "?"; on other systems the gate always opens (FamiliaDelSistema).
QString FamiliaPlataforma(int versionMayor);
QString FamiliaDelSistema();
// Version number as the about window shows it: major + minor / 100 with two decimals
// ("6.02" for 6.2), and the system's own ("Linux 6.01").
QString NumeroVersionPlataforma(int mayor, int menor);
QString VersionDelSistema();

// Sends a file to the desktop trash without asking; where there is no trash the file is
// deleted. A path that does not exist is ignored; a failure is shown as a warning.
void Reciclar(const std::string& ruta, Interaccion& ui);

// Opens a web or mailto address with the desktop's handler; anything else DireccionAbrible
// refuses (a local file, another scheme) is not opened. A failure is ignored.
void AbrirDireccion(const QString& direccion);

// Gives the heap's free memory back to the system when it goes out of scope. Declared before
// a large table is written out as text (to print or export it), so that it runs once the
// texts are gone: the allocator would otherwise keep their room for the life of the process.
class DevolverMemoria {
 public:
  DevolverMemoria() = default;
  DevolverMemoria(const DevolverMemoria&) = delete;
  DevolverMemoria& operator=(const DevolverMemoria&) = delete;
  ~DevolverMemoria();
};

// The application object a run without one (the command line) needs to draw or print: on
// the offscreen platform, which needs no display, with Qt's own notices (no runtime folder,
// no session) kept off stderr. Null when the program already has one.
std::unique_ptr<QGuiApplication> AplicacionSinPantalla();

}  // namespace cauzal::gui
