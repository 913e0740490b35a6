// What the per-segment design procedures of one run read and write.
#pragma once

#include <vector>

#include "engine/hidraulica.h"
#include "engine/mapa_columnas.h"
#include "engine/programa.h"
#include "model/sesion.h"

namespace cauzal {

struct ContextoCalculo {
  explicit ContextoCalculo(Sesion& sesion);

  Sesion& s;
  Proyecto& p;
  Tabla& t;  // the segment table
  const PasosPrograma& programa;
  const MapaColumnas& m;
  const TablaRelaciones& relaciones;
  ConstantesManning constantes;
  int modo;    // ModoCalculo
  int metodo;  // MetodoCalculo

  // Rows of the segments that end at / start at each chamber, in row order. The rows do
  // not move during a run, so the junction rules look up their neighbours here instead
  // of scanning the whole table.
  std::vector<std::vector<int>> llegan;
  std::vector<std::vector<int>> salen;

  bool Verificando() const { return p.Verificando; }
  EstadoDeCalculo& Estado() { return p.Calculo; }
  // Records a failure of segment k unless one was recorded before in this run.
  void Fallo(int codigo, int k, bool insuficiente);
  // Records a failure of the data of segment k that ends the run: it replaces a failure
  // recorded before, so that an automatic run does not go on stepping diameters for it.
  void FalloDeDatos(int codigo, int k);

  float Celda(int k, int col) const { return t(k, col); }
  int Camara(int k, int col) const { return static_cast<int>(t(k, col)); }
  bool Inicial(int k) const { return t(k, m.inicial) == 1; }
  // A diameter of the tables in inches, the unit of the Manning constants: millimetre
  // projects store millimetres (25.4 to the inch).
  double Pulgadas(float valor) const { return milimetros ? double{valor} / 25.4 : double{valor}; }
  bool milimetros;
  // Internal diameter of segment k in metres; nominal diameter in metres.
  double DiametroM(int k) const;
  double DiametroNominalM(int k) const;

  // Called after every slope step: lets the window breathe, at most every few
  // milliseconds. True when the user interrupted the run.
  bool Interrumpido();

 private:
  long long ultimoAviso_ = 0;
};

}  // namespace cauzal
