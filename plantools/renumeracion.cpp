#include "plantools/renumeracion.h"

#include <cmath>
#include <limits>

#include "model/numeros.h"

namespace cauzal {

namespace {

// Before: a precedes b in the wanted order (strictly).
bool Antes(float a, float b, bool descendente) { return descendente ? a > b : a < b; }

}  // namespace

void OrdenarPorClave(std::vector<RegistroCamara>& r, int primero, int ultimo, int clave,
                     bool descendente) {
  // The larger part is handled by the loop, the smaller one by recursion: the depth stays
  // logarithmic whatever the keys.
  while (primero < ultimo) {
    // The middle position counted from 1, rounded halves to the even one, as the positions
    // of the sort have always been taken: it decides where equal keys end.
    const int suma = primero + ultimo + 2;
    int medio = suma / 2;
    if (suma % 2 != 0 && medio % 2 != 0) ++medio;
    const float pivote = r[static_cast<std::size_t>(medio - 1)].Clave(clave);
    int i = primero, j = ultimo;
    while (i <= j) {
      while (Antes(r[static_cast<std::size_t>(i)].Clave(clave), pivote, descendente)) ++i;
      while (Antes(pivote, r[static_cast<std::size_t>(j)].Clave(clave), descendente)) --j;
      if (i <= j) {
        std::swap(r[static_cast<std::size_t>(i)], r[static_cast<std::size_t>(j)]);
        ++i;
        --j;
      }
    }
    if (j - primero < ultimo - i) {
      OrdenarPorClave(r, primero, j, clave, descendente);
      primero = i;
    } else {
      OrdenarPorClave(r, i, ultimo, clave, descendente);
      ultimo = j;
    }
  }
}

std::vector<int> OrdenRenumeracion(const Proyecto& p, SentidoNumeracion sentido, double tolerancia) {
  const int n = p.NumCamaras();
  std::vector<RegistroCamara> r(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) {
    RegistroCamara& reg = r[static_cast<std::size_t>(i - 1)];
    for (int c = 1; c <= 7; ++c) reg.columnas[static_cast<std::size_t>(c - 1)] = p.TablaCamaras(i, c);
    reg.fila = i;
  }
  const bool filas = sentido == SentidoNumeracion::DerechaLuegoAbajo;
  const int primaria = filas ? camara::k06Y : camara::k05X;
  const int secundaria = filas ? camara::k05X : camara::k06Y;
  if (n > 1) OrdenarPorClave(r, 0, n - 1, primaria, filas);
  for (int inicio = 0; inicio < n;) {
    const double base = r[static_cast<std::size_t>(inicio)].Clave(primaria);
    int fin = inicio;
    while (fin + 1 < n && std::fabs(double{r[static_cast<std::size_t>(fin + 1)].Clave(primaria)} - base) <= tolerancia)
      ++fin;
    if (fin > inicio) OrdenarPorClave(r, inicio, fin, secundaria, false);
    inicio = fin + 1;
  }
  std::vector<int> orden(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) orden[static_cast<std::size_t>(k)] = r[static_cast<std::size_t>(k)].fila;
  return orden;
}

std::unique_ptr<Comando> ComandoRenumerar(const Proyecto& p, SentidoNumeracion sentido,
                                          double tolerancia) {
  const std::vector<int> orden = OrdenRenumeracion(p, sentido, tolerancia);
  auto cmd = std::make_unique<CambiarCeldas>("Renumeración Automática", TablaEditada::Camaras);
  for (std::size_t k = 0; k < orden.size(); ++k) {
    const int numero = static_cast<int>(k) + 1;
    cmd->Poner(p, orden[k], camara::k01Numero, static_cast<float>(numero));
    cmd->PonerEtiqueta(p, orden[k], std::to_string(numero));
  }
  if (cmd->SinEfecto()) return nullptr;
  return cmd;
}

int ToleranciaDesde(const std::string& texto) {
  const double v = std::nearbyint(NumeroInicial(texto, '.'));
  if (!std::isfinite(v)) return 0;
  constexpr double tope = std::numeric_limits<int>::max();
  return static_cast<int>(std::fmax(-tope, std::fmin(tope, v)));
}

}  // namespace cauzal
