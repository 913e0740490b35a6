// The undoable edits of the project tables (see edit/historial.h for how they are run).
// Each builder reads the project as it stands, so a command must be executed before the
// project changes otherwise.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "edit/historial.h"

namespace cauzal {

enum class TablaEditada { Camaras, Tramos, Diametros };

Tabla& TablaDe(Proyecto& p, TablaEditada t);
const Tabla& TablaDe(const Proyecto& p, TablaEditada t);
// Columns of a row of the table (8, 43 or 58, 2).
int ColumnasDe(const Proyecto& p, TablaEditada t);
// The cambio:: bit of a table's cells.
unsigned CambioDe(TablaEditada t);

// New values for cells of one table and, for the chamber table, new labels. Each cell or
// label is given once.
class CambiarCeldas : public Comando {
 public:
  CambiarCeldas(std::string nombre, TablaEditada tabla)
      : Comando(std::move(nombre), true, CambioDe(tabla)), tabla_(tabla) {}
  // Records the cell's current value as the one to restore.
  void Poner(const Proyecto& p, int fila, int columna, float valor);
  void PonerEtiqueta(const Proyecto& p, int fila, std::string etiqueta);
  // True when no cell or label would change.
  bool SinEfecto() const;
  std::size_t Celdas() const { return celdas_.size(); }
  void Hacer(Proyecto& p) override;
  void Deshacer(Proyecto& p) override;

 private:
  struct Celda { int fila, columna; float antes, despues; };
  struct Etiqueta { int fila; std::string antes, despues; };
  TablaEditada tabla_;
  std::vector<Celda> celdas_;
  std::vector<Etiqueta> etiquetas_;
};

// Rows put in at row `fila` (NumFilas + 1 appends); the rows from `fila` on move down.
// `valores` holds whole rows (ColumnasDe values each); `etiquetas` one label per chamber row.
// Chamber rows moved down keep their segments: the segments' chamber rows follow them.
class InsertarFilas : public Comando {
 public:
  InsertarFilas(std::string nombre, TablaEditada tabla, int fila, std::vector<float> valores,
                std::vector<std::string> etiquetas = {});
  void Hacer(Proyecto& p) override;
  void Deshacer(Proyecto& p) override;

 private:
  TablaEditada tabla_;
  int fila_;
  std::vector<float> valores_;
  std::vector<std::string> etiquetas_;
};

// `n` rows from row `fila` taken out; the later rows move up. Chamber rows may only be taken
// out when no segment refers to them (EliminarCamaraConTramos removes those first).
class EliminarFilas : public Comando {
 public:
  EliminarFilas(std::string nombre, TablaEditada tabla, int fila, int n = 1);
  void Hacer(Proyecto& p) override;
  void Deshacer(Proyecto& p) override;

 private:
  TablaEditada tabla_;
  int fila_, n_;
  std::vector<float> valores_;          // filled when done
  std::vector<std::string> etiquetas_;
};

// One segment or diameter row moved from `desde` to `hasta` (its row after the move).
class MoverFila : public Comando {
 public:
  MoverFila(std::string nombre, TablaEditada tabla, int desde, int hasta);
  void Hacer(Proyecto& p) override;
  void Deshacer(Proyecto& p) override;

 private:
  static void Mover(Tabla& t, int desde, int hasta);
  TablaEditada tabla_;
  int desde_, hasta_;
};

// The chambers in ascending order of their number (column 1) by the program's own quicksort
// (equal numbers end where it puts them); the segments keep their chambers.
class OrdenarCamaras : public Comando {
 public:
  explicit OrdenarCamaras(const Proyecto& p);
  // orden[i] = old row of the chamber that ends on row i + 1.
  const std::vector<int>& Orden() const { return orden_; }
  void Hacer(Proyecto& p) override;
  void Deshacer(Proyecto& p) override;

 private:
  void Aplicar(Proyecto& p, const std::vector<int>& orden);
  std::vector<int> orden_;
};

// The order the quicksort gives `numeros` (index 0 = row 1): result[i] = old row (1-based) on
// row i + 1.
std::vector<int> OrdenQuicksort(const std::vector<float>& numeros);

// Whole tables replaced (revert, default diameters): keeps copies of both states.
class ReemplazarTablas : public Comando {
 public:
  struct Estado {
    Tabla camaras, tramos, diametros;
    std::vector<std::string> nombres;
  };
  // `despues` holds the new state; `tablas` says which of the three tables it replaces.
  ReemplazarTablas(std::string nombre, const Proyecto& p, Estado despues, bool camaras,
                   bool tramos, bool diametros);
  void Hacer(Proyecto& p) override { Poner(p, despues_); }
  void Deshacer(Proyecto& p) override { Poner(p, antes_); }

 private:
  void Poner(Proyecto& p, const Estado& e) const;
  Estado antes_, despues_;
  bool camaras_, tramos_, diametros_;
};

// Removes chamber `fila` and every segment that starts or ends at it, as one step.
std::unique_ptr<Comando> EliminarCamaraConTramos(const Proyecto& p, int fila);

// The segments (rows, ascending) that start or end at chamber row `fila`.
std::vector<int> TramosDeCamara(const Proyecto& p, int fila);

}  // namespace cauzal
