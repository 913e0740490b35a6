#include "plantools/red_basica.h"

#include <cmath>
#include <string>

namespace cauzal {

int CuentaRedBasica(float valor) {
  const double v = std::nearbyint(double{valor});
  if (!(v > -1e9 && v < 1e9)) return v > 0 ? 1000000000 : 0;
  return static_cast<int>(v);
}

std::optional<Mensaje> RedBasicaInsuficiente(const PedidoRedBasica& pedido) {
  if (pedido.nh >= 2 && pedido.nv >= 2) return std::nullopt;
  Mensaje m;
  m.icono = Icono::Exclamacion;
  m.texto = "Debe especificar al menos dos tramos horizontales y dos verticales";
  m.titulo = "Datos insuficientes";
  return m;
}

std::optional<Mensaje> RedBasicaDemasiadoGrande(const PedidoRedBasica& pedido) {
  // In 64 bits: the boxes take up to 99999 each.
  const long long nh = pedido.nh, nv = pedido.nv;
  const long long camaras = nh * nv;
  const long long tramos = nh * (nv - 1) + nv * (nh - 1);
  if (camaras <= kMaxFilas && tramos <= kMaxFilas) return std::nullopt;
  Mensaje m;
  m.icono = Icono::Exclamacion;
  m.texto = "La red básica automática tendría " + std::to_string(camaras) + " cámaras y " +
            std::to_string(tramos) + " tramos; un proyecto admite a lo más " +
            std::to_string(kMaxFilas) + " cámaras y " + std::to_string(kMaxFilas) + " tramos.";
  m.titulo = "Red demasiado grande";
  return m;
}

std::optional<Mensaje> ValidarRedBasica(const PedidoRedBasica& pedido) {
  if (auto m = RedBasicaInsuficiente(pedido)) return m;
  return RedBasicaDemasiadoGrande(pedido);
}

Proyecto GenerarRedBasica(const Proyecto& base, const PedidoRedBasica& pedido,
                          const std::vector<float>& comerciales, bool mm) {
  Proyecto p(base.variante);
  p.IgnorarRestricciones = base.IgnorarRestricciones;
  p.DiametrosMinimos = base.DiametrosMinimos;
  p.Verificando = base.Verificando;
  NuevoProyecto(p, comerciales, mm);
  p.ArchivoProyecto.clear();
  const int nh = pedido.nh, nv = pedido.nv;
  const bool filas = pedido.sentido == SentidoNumeracion::DerechaLuegoAbajo;
  const double ancho = double{p.PlanoXmax} - double{p.PlanoXmin};
  const double alto = double{p.PlanoYmax} - double{p.PlanoYmin};
  const double dx = ancho / (nh - 1), dy = alto / (nv - 1);

  p.RedimensionarCamaras(nh * nv);
  // Chamber k at column i (from the left) and row j (from the top).
  auto numero = [&](int i, int j) { return filas ? j * nh + i + 1 : i * nv + j + 1; };
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nh; ++i) {
      const int k = numero(i, j);
      p.TablaCamaras(k, camara::k01Numero) = static_cast<float>(k);
      p.TablaCamaras(k, camara::k03ProfundidadMin) = p.Generales.ProfundidadMinima;
      p.TablaCamaras(k, camara::k04Ancho) = p.Generales.AnchoCamara;
      // From the top of the plan (AltoPlano, as the plan of a new project starts at 0) down.
      p.TablaCamaras(k, camara::k05X) = static_cast<float>(double{p.PlanoXmin} + i * dx);
      p.TablaCamaras(k, camara::k06Y) = static_cast<float>(alto - j * dy);
      p.Nombre(k) = std::to_string(k);
    }
  p.MaxNumeroCamara = nh * nv;

  const bool sanitario = p.variante == Variante::Sanitario;
  p.TablaTramos.Redimensionar(nh * (nv - 1) + nv * (nh - 1));
  int t = 0;
  auto tramo = [&](int de, int a) {
    ++t;
    p.TablaTramos(t, tramo::k01CamaraDe) = static_cast<float>(de);
    p.TablaTramos(t, tramo::k02CamaraA) = static_cast<float>(a);
    if (!sanitario) p.TablaTramos(t, tramo::k08Manning) = p.Generales.NManning;
  };
  auto horizontales = [&] {
    for (int j = 0; j < nv; ++j)
      for (int i = 0; i + 1 < nh; ++i) tramo(numero(i, j), numero(i + 1, j));
  };
  auto verticales = [&] {
    for (int i = 0; i < nh; ++i)
      for (int j = 0; j + 1 < nv; ++j) tramo(numero(i, j), numero(i, j + 1));
  };
  if (filas) {
    horizontales();
    verticales();
  } else {
    verticales();
    horizontales();
  }
  p.ElementoElegido = 0;
  p.ProyectoModificado = true;
  return p;
}

void ReemplazarProyecto::Poner(Proyecto& p, const Proyecto& estado) {
  // The history knows the open project by its identity: the replacement keeps it.
  auto identidad = p.Identidad;
  p = estado;
  p.Identidad = std::move(identidad);
  p.ElementoElegido = 0;
}

}  // namespace cauzal
