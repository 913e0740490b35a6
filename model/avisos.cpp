/*
 * Fills a Mensaje from the given text, icon, title and buttons and shows it through the session's
 * ui.
 */
#include "model/avisos.h"

namespace cauzal {

void Avisar(Sesion& s, const std::string& texto, Icono icono, const std::string& titulo, Botones botones) {
  Mensaje m;
  m.texto = texto;
  m.titulo = titulo;
  m.icono = icono;
  m.botones = botones;
  s.ui->Mostrar(m);
}

}  // namespace cauzal
