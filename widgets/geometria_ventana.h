// Where the main window was: its size and place are kept in a small file of their own in
// the user's config folder ("tormen-ventana.conf", "cloacal-ventana.conf"), apart from
// the settings file, whose layout other versions read.
#pragma once

#include <QString>
#include <functional>

class QSettings;
class QWidget;

namespace cauzal::gui {

// Puts the window where the file says; without a usable file, at about three quarters of
// the available screen, centred. False when the file was not used.
bool RestaurarGeometria(QWidget* ventana, const QString& archivo);

// Writes the window's size and place (atomically); false when it cannot be written.
bool GuardarGeometria(const QWidget* ventana, const QString& archivo);

// Writes a small settings file of the windows whole: `llenar` sets its values in a file
// beside `archivo`, which is then renamed over it (QSettings alone writes in place). The
// folder is made when missing. False when it cannot be written; the old file stays.
bool GrabarAjustesQt(const QString& archivo, const std::function<void(QSettings&)>& llenar);

}  // namespace cauzal::gui
