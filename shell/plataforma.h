// Small services of the platform shared by every window: centring, the version of the
// system, the desktop trash and the opening of web and mail addresses.
#pragma once

#include <QString>
#include <string>

class QWidget;

namespace cauzal {
class Interaccion;
}

namespace cauzal::gui {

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

// Opens a web or mailto address with the desktop's handler; a failure is ignored.
void AbrirDireccion(const QString& direccion);

}  // namespace cauzal::gui
