// "Renumeración Automática": new chamber numbers in reading order, rows (or columns) made of
// chambers whose coordinate differs by no more than a tolerance.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "edit/comandos.h"

namespace cauzal {

// One chamber while sorting: its columns 1-7 and its row before sorting.
struct RegistroCamara {
  std::array<float, 7> columnas{};
  int fila = 0;
  float Clave(int columna) const { return columnas[static_cast<std::size_t>(columna - 1)]; }
};

// Sorts registros[primero..ultimo] (0-based, inclusive) by column `clave` (1-7), ascending or
// descending: a recursive quicksort with the middle record as pivot, whole records swapped.
// Records with equal keys end where the quicksort leaves them.
void OrdenarPorClave(std::vector<RegistroCamara>& registros, int primero, int ultimo, int clave,
                     bool descendente);

// The two numbering orders of the plan commands.
enum class SentidoNumeracion {
  DerechaLuegoAbajo = 1,  // rows from the top down, each row left to right
  AbajoLuegoDerecha = 2,  // columns from the left (the basic network: each top to bottom;
                          // the renumbering: each bottom to top)
};

// The chamber rows in their new numbering order: result[k] = row of the chamber that gets
// number k + 1. Records are sorted by the primary key (Y descending, or X ascending), cut into
// groups whose primary key differs from the group's first record by no more than
// `tolerancia`, and each group is sorted by the secondary key (X, or Y, ascending).
std::vector<int> OrdenRenumeracion(const Proyecto& p, SentidoNumeracion sentido, double tolerancia);

// The renumbering as one step: chamber k of the order gets number k (column 1) and label
// "k". Chamber rows stay, so the segments keep their chambers. Null without chambers or when
// no number or label changes.
std::unique_ptr<Comando> ComandoRenumerar(const Proyecto& p, SentidoNumeracion sentido,
                                          double tolerancia);

// The tolerance as the dialog reads its box: the leading number (period as decimal
// separator, 0 when there is none) rounded to the nearest whole number, halves to the even.
int ToleranciaDesde(const std::string& texto);

}  // namespace cauzal
