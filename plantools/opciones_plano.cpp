#include "plantools/opciones_plano.h"

#include "model/numeros.h"

namespace cauzal {

std::variant<float, Mensaje> RevisarRadioCamaras(const Proyecto& p, const std::string& texto,
                                                 Separadores s) {
  const float radio = ValorNumerico(texto, s.decimal, s.miles);
  Mensaje m;
  m.icono = Icono::Exclamacion;
  if (!(radio > 0)) {
    m.texto = "El radio de cámaras debe ser mayor que cero";
    return m;
  }
  const float anchoPlano = p.PlanoXmax - p.PlanoXmin;
  if (radio > anchoPlano / 10) {
    m.texto = "El radio de cámaras indicado es demasiado grande";
    return m;
  }
  return radio;
}

std::optional<Mensaje> ValidarAjuste(bool ajustar, float espaciadoX, float espaciadoY) {
  if (!ajustar || (espaciadoX != 0 && espaciadoY != 0)) return std::nullopt;
  Mensaje m;
  m.texto = "Debe especificar el espaciado en X y en Y";
  m.titulo = "Error de Datos";
  m.icono = Icono::Exclamacion;
  return m;
}

}  // namespace cauzal
