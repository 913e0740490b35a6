#include "plan/imprimir_plano.h"

#include <QApplication>
#include <QClipboard>
#include <QPrintDialog>
#include <QPrinter>

#include "model/avisos.h"
#include "model/numeros.h"
#include "model/texto.h"
#include "plan/area_plano.h"
#include "plan/salida_dibujos.h"
#include "printing/qt/confirmar_impresion.h"
#include "printing/qt/salida_archivo.h"
#include "widgets/interaccion_qt.h"

namespace cauzal::gui {

std::optional<int> LeerEscala(const std::string& texto) {
  std::string t = Recortar(texto);
  if (t.rfind("1:", 0) == 0) t = Recortar(t.substr(2));
  if (t.empty() || t.size() > 8) return std::nullopt;
  int n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

bool ComandoImprimirPlano(QWidget* padre, Sesion& s, InteraccionQt& ui, QPrinter& impresora,
                          MemoriaImpresionPlano& memoria, const std::function<void()>& calcular) {
  if (!HayProyecto(s.proyecto)) {
    Avisar(s, "No se ha definido un proyecto", Icono::Exclamacion);
    return false;
  }
  if (!(memoria.factor > 0)) memoria.factor = 1;
  std::optional<std::string> respuesta = ui.PedirTexto(
      "Introduzca el factor de reducción de textos\n(Este factor afecta textos, cámaras y flechas)",
      "Factor Textos", TextoRegional(memoria.factor, s.SeparadorDecimal));
  if (!respuesta || respuesta->empty()) return false;
  const char miles = s.SeparadorDecimal == ',' ? '.' : ',';
  memoria.factor = ValorNumerico(*respuesta, s.SeparadorDecimal, miles);
  if (!(memoria.factor > 0)) {
    Avisar(s, "El Factor de Reducción de Textos debe ser mayor que cero", Icono::Exclamacion);
    return false;
  }
  std::optional<std::string> escala = ui.PedirTexto(
      "Indique la escala del plano (ej: 1000 para 1:1000; 0 lo ajusta a la hoja)",
      "Escala del Plano", std::to_string(memoria.escala));
  if (!escala || escala->empty()) return false;
  std::optional<int> n = LeerEscala(*escala);
  if (!n) {
    Avisar(s, "La escala debe ser un número entero (0 ajusta el plano a la hoja)",
           Icono::Exclamacion);
    return false;
  }
  memoria.escala = *n;
  calcular();
  PrepararSalida(impresora, s, "Plano");
  if (!ConfirmarImpresion(padre, "Desea imprimir el Plano?", "Imprimir Plano", impresora))
    return false;
  QPrintDialog elegir(&impresora, padre);
  elegir.setWindowTitle("Imprimir");
  if (elegir.exec() != QDialog::Accepted) return false;

  OpcionesImpresionPlano o;
  o.escala = memoria.escala;
  o.factor = memoria.factor;
  const OpcionesDibujo pantalla = OpcionesPlanoDeSesion(s);
  const QRectF hoja = impresora.pageLayout().paintRect(QPageLayout::Millimeter);
  const PaginaPlano pagina = DisponerPlano(s.proyecto, hoja.width(), hoja.height(), o.escala,
                                           OpcionesPapel(s.proyecto, pantalla, o.factor).radio);
  if (!pagina.cabe)
    Avisar(s, "A la escala 1:" + std::to_string(o.escala) +
                  " el plano no cabe en la hoja: se imprime su parte central.",
           Icono::Informacion, "Imprimir Plano");
  bool ok;
  std::string error;
  {
    Espera espera(*s.ui);
    ok = ImprimirEn(impresora, [&](QPrinter& destino) {
      return ImprimirPlanoEn(destino, s, pantalla, o);
    }, error);
  }
  if (ok) SalidaTerminada(impresora, s);
  else s.ui->Mostrar(ErrorImpresion(impresora, error));
  return ok;
}

void ComandoCopiarPlano(Sesion& s, AreaPlano* plano) {
  if (!plano) return;
  // Straight to the clipboard: no picture file is written in the program folder.
  QApplication::clipboard()->setImage(plano->Imagen());
  QApplication::processEvents();
  Mensaje m;
  m.texto = "El plano ha sido copiado al portapapeles de Windows";
  s.ui->Mostrar(m);
}

}  // namespace cauzal::gui
