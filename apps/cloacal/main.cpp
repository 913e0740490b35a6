// The cloacal program: the sanitary variant, as a window or as a command-line tool.
#include "apps/comun/linea_comandos.h"
#include "plan/salida_dibujos.h"
#include "printing/qt/imprimir_tabla.h"
#include "shell/programa.h"
#include "widgets/plataforma.h"

int main(int argc, char** argv) {
  using cauzal::Variante;
  if (cauzal::EsLineaDeComandos(argc, argv))
    return cauzal::EjecutarLineaDeComandos(
        Variante::Sanitario, argc, argv,
        cauzal::SalidasGraficas{cauzal::gui::EscribirPdfSinPantalla,
                                cauzal::gui::PerfilSinPantalla, cauzal::gui::PlanoSinPantalla,
                                cauzal::gui::SeparadorDecimalDelUsuario()});
  return cauzal::gui::EjecutarPrograma(Variante::Sanitario, argc, argv);
}
