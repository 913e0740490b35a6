// Undoable edits: each command and its undo, the history of one project, the chamber sort.
#include <gtest/gtest.h>

#include "comun/interaccion_guion.h"
#include "comun/red_prueba.h"
#include "edit/comandos.h"
#include "edit/historial.h"
#include "edit/tabla_editor.h"

namespace cauzal {
namespace {

using prueba::RedPrueba;

// Chambers labelled by `etiquetas` (numbers when numeric) and segments between chamber rows.
struct Red : RedPrueba {
  Historial h{p};
  Red(std::initializer_list<const char*> etiquetas, std::initializer_list<std::pair<int, int>> tramos) {
    for (const char* e : etiquetas) {
      int c = Camara(100 + static_cast<float>(p.NumCamaras()));
      p.Nombre(c) = e;
      p.TablaCamaras(c, camara::k01Numero) = static_cast<float>(NumeroDeEtiqueta(e));
    }
    for (auto [de, a] : tramos) Tramo(de, a, false);
    RecalcularMaxNumeroCamara(p);
  }
  std::pair<std::string, std::string> Une(int k) const {
    return {p.Nombre(static_cast<int>(p.TablaTramos(k, 1))), p.Nombre(static_cast<int>(p.TablaTramos(k, 2)))};
  }
  std::vector<std::string> Etiquetas() const { return p.NombresCamaras; }
};

// What a command may touch, to check that undo puts everything back.
struct Foto {
  Tabla camaras, tramos, diametros;
  std::vector<std::string> nombres;
  explicit Foto(const Proyecto& p)
      : camaras(p.TablaCamaras), tramos(p.TablaTramos), diametros(p.TablaDiametros), nombres(p.NombresCamaras) {}
  bool operator==(const Foto&) const = default;
};

TEST(Historial, DeshacerYRehacerConNombreYMarcas) {
  Red r({"1", "2"}, {{1, 2}});
  r.p.Calculo.RedCalculada = true;
  const Foto antes(r.p);
  auto c = std::make_unique<CambiarCeldas>("Cambiar Longitud", TablaEditada::Tramos);
  c->Poner(r.p, 1, tramo::k06Longitud, 75);
  r.h.Ejecutar(std::move(c));
  EXPECT_EQ(r(1, tramo::k06Longitud), 75);
  EXPECT_TRUE(r.p.ProyectoModificado);
  EXPECT_FALSE(r.p.Calculo.RedCalculada);
  EXPECT_EQ(r.h.NombreDeshacer(), "Cambiar Longitud");
  EXPECT_FALSE(r.h.PuedeRehacer());

  // A save in between: the results are valid again and the project unmodified.
  r.p.ProyectoModificado = false;
  r.p.Calculo.RedCalculada = true;
  r.h.Deshacer();
  EXPECT_EQ(Foto(r.p), antes);
  EXPECT_TRUE(r.p.ProyectoModificado);
  EXPECT_FALSE(r.p.Calculo.RedCalculada);  // stale again, as the edit left them
  EXPECT_EQ(r.h.NombreRehacer(), "Cambiar Longitud");
  r.h.Rehacer();
  EXPECT_EQ(r(1, tramo::k06Longitud), 75);

  // A new step drops what could be redone.
  r.h.Deshacer();
  auto d = std::make_unique<CambiarCeldas>("Cambiar Area", TablaEditada::Tramos);
  d->Poner(r.p, 1, tramo::k04Area, 1);
  r.h.Ejecutar(std::move(d));
  EXPECT_FALSE(r.h.PuedeRehacer());
  EXPECT_EQ(r.h.Pasos(), 1);
}

TEST(Historial, UnProyectoNuevoOAbiertoEmpiezaSinPasos) {
  Red r({"1", "2"}, {{1, 2}});
  r.h.Ejecutar(AgregarCamaraAlFinal(r.p));
  ASSERT_TRUE(r.h.PuedeDeshacer());
  NuevoProyecto(r.p, r.s.DiametrosComerciales, false);  // what New and Open do
  EXPECT_FALSE(r.h.PuedeDeshacer());
  EXPECT_EQ(r.h.NombreDeshacer(), "");
  r.h.Deshacer();  // nothing to take back, nothing breaks
  EXPECT_EQ(r.p.NumCamaras(), 0);
}

TEST(Historial, FilasCambiadasFueraDelHistorialLoVacian) {
  Red r({"1", "2"}, {{1, 2}});
  r.h.Ejecutar(InsertarTramoVacio(r.p, 1, false));
  auto c = std::make_unique<CambiarCeldas>("Cambiar Longitud", TablaEditada::Tramos);
  c->Poner(r.p, 2, tramo::k06Longitud, 75);
  r.h.Ejecutar(std::move(c));
  // A segment deleted by code that does not go through the history: the steps name rows
  // that moved, so none of them may be taken back.
  r.p.TablaTramos.EliminarFila(1);
  EXPECT_FALSE(r.h.PuedeDeshacer());
  r.h.Deshacer();
  EXPECT_EQ(r.p.NumTramos(), 1);
  EXPECT_EQ(r(1, tramo::k06Longitud), 75);
}

// A project file counts rows in 16 bits: a step that would pass kMaxFilas is taken back with
// a message, so the project stays one that can be saved and read again.
TEST(Historial, NoPasaDeLasFilasQueUnArchivoGuarda) {
  Red r({"1", "2"}, {{1, 2}});
  prueba::InteraccionGuion ui;
  r.h.FijarAvisos(&ui);
  r.p.TablaTramos.Redimensionar(kMaxFilas);
  r.p.RedimensionarCamaras(kMaxFilas);
  r.h.Ejecutar(std::make_unique<CambiarCeldas>("Nada", TablaEditada::Tramos));
  const Foto lleno(r.p);
  const bool modificado = r.p.ProyectoModificado;

  EXPECT_FALSE(r.h.Ejecutar(InsertarTramoVacio(r.p, 2, false)));
  EXPECT_FALSE(r.h.Ejecutar(AgregarCamaraAlFinal(r.p)));
  EXPECT_EQ(Foto(r.p), lleno);
  EXPECT_EQ(r.p.ProyectoModificado, modificado);
  EXPECT_EQ(r.h.NombreDeshacer(), "Nada");
  ASSERT_EQ(ui.mostrados.size(), 2u);
  EXPECT_EQ(ui.mostrados[0].texto, "Un proyecto tiene a lo sumo 32767 cámaras y 32767 tramos");

  // At the limit the edits that keep or lower the counts go on.
  EXPECT_TRUE(r.h.Ejecutar(EliminarCamaraConTramos(r.p, 1)));
  EXPECT_TRUE(r.h.Ejecutar(AgregarCamaraAlFinal(r.p)));
  EXPECT_EQ(r.p.NumCamaras(), kMaxFilas);
}

TEST(OrdenarCamaras, LosTramosSiguenASusCamarasYDeshacerRestaura) {
  Red r({"10", "2", "7"}, {{1, 3}, {3, 2}});
  const Foto antes(r.p);
  r.h.Ejecutar(std::make_unique<OrdenarCamaras>(r.p));
  EXPECT_EQ(r.Etiquetas(), (std::vector<std::string>{"2", "7", "10"}));
  EXPECT_EQ(r.Une(1), (std::pair<std::string, std::string>{"10", "7"}));
  EXPECT_EQ(r.Une(2), (std::pair<std::string, std::string>{"7", "2"}));
  // The other columns travel with their chamber.
  EXPECT_EQ(r.p.TablaCamaras(3, camara::k02CotaTapa), 100);
  r.h.Deshacer();
  EXPECT_EQ(Foto(r.p), antes);
}

TEST(OrdenarCamaras, ElOrdenDeLosNumerosIgualesEsElDelQuicksort) {
  // (numbers, rows in the order the sort leaves them)
  const std::pair<std::vector<float>, std::vector<int>> casos[] = {
      {{0, 0, 0}, {3, 2, 1}},              // three equal: the outer two change places
      {{0, 0, 0, 0}, {3, 4, 1, 2}},
      {{5, 1, 5, 1}, {4, 2, 1, 3}},
      {{3, 1, 2}, {2, 3, 1}},
      {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
      {{}, {}},
      {{7}, {1}},
  };
  for (const auto& [numeros, orden] : casos) EXPECT_EQ(OrdenQuicksort(numeros), orden);
}

TEST(Comandos, FilasInsertadasYEliminadasVuelvenAlDeshacer) {
  Red r({"1", "2", "3"}, {{1, 2}, {2, 3}});
  const Foto antes(r.p);

  r.h.Ejecutar(InsertarTramoVacio(r.p, 2, false));
  ASSERT_EQ(r.p.NumTramos(), 3);
  EXPECT_EQ(r(2, tramo::k08Manning), r.p.Generales.NManning);
  EXPECT_FLOAT_EQ(r(2, tramo::k13AnchoExcavacion), 0.26f);  // from the 10-inch minimum
  EXPECT_EQ(r.Une(3), (std::pair<std::string, std::string>{"2", "3"}));

  r.h.Ejecutar(std::make_unique<MoverFila>("Pegar Tramo", TablaEditada::Tramos, 3, 1));
  EXPECT_EQ(r.Une(1), (std::pair<std::string, std::string>{"2", "3"}));

  // A chamber appended gets the next number and the general defaults.
  r.h.Ejecutar(AgregarCamaraAlFinal(r.p));
  EXPECT_EQ(r.p.Nombre(4), "4");
  EXPECT_EQ(r.p.TablaCamaras(4, camara::k01Numero), 4);
  EXPECT_EQ(r.p.TablaCamaras(4, camara::k03ProfundidadMin), r.p.Generales.ProfundidadMinima);
  EXPECT_EQ(r.p.TablaCamaras(4, camara::k04Ancho), r.p.Generales.AnchoCamara);

  // Chamber 2 and the segments that touch it, as one step; later chambers keep their segments.
  r.h.Ejecutar(EliminarCamaraConTramos(r.p, 1));
  EXPECT_EQ(r.h.NombreDeshacer(), "Eliminar Cámara");
  EXPECT_EQ(r.Etiquetas(), (std::vector<std::string>{"2", "3", "4"}));
  ASSERT_EQ(r.p.NumTramos(), 2);
  EXPECT_EQ(r.Une(1), (std::pair<std::string, std::string>{"2", "3"}));

  while (r.h.PuedeDeshacer()) r.h.Deshacer();
  EXPECT_EQ(Foto(r.p), antes);
  while (r.h.PuedeRehacer()) r.h.Rehacer();
  EXPECT_EQ(r.p.NumCamaras(), 3);
}

TEST(Comandos, RevertirYDiametrosPorDefectoSeDeshacen) {
  Red r({"1", "2"}, {{1, 2}});
  r(1, tramo::k19Pendiente) = 0.01f;  // a result
  const Foto antes(r.p);
  CopiaReversion copia = TomarCopia(r.p, TipoEditor::Camaras);
  r.h.Ejecutar(std::make_unique<OrdenarCamaras>(r.p));
  r.h.Ejecutar(AgregarCamaraAlFinal(r.p));
  r.p.Calculo.RedCalculada = true;
  r.h.Ejecutar(Revertir(r.p, copia));
  EXPECT_EQ(r.p.NumCamaras(), 2);
  EXPECT_EQ(r(1, tramo::k19Pendiente), 0);  // results are gone ...
  EXPECT_FALSE(r.p.Calculo.RedCalculada);   // ... and known to be gone
  r.h.Deshacer();
  EXPECT_EQ(r.p.NumCamaras(), 3);

  r.p.TablaDiametros(1, diametro::k02Interno) = 1;
  r.h.Ejecutar(DiametrosPorDefecto(r.p, {6, 8, 10}));
  EXPECT_EQ(r.p.NumDiametros(), 3);
  EXPECT_EQ(r.p.TablaDiametros(3, diametro::k02Interno), 10);
  r.h.Deshacer();
  EXPECT_EQ(r.p.TablaDiametros(1, diametro::k02Interno), 1);
  while (r.h.PuedeDeshacer()) r.h.Deshacer();
  r.p.TablaDiametros(1, diametro::k02Interno) = antes.diametros(1, diametro::k02Interno);
  EXPECT_EQ(Foto(r.p), antes);
}

}  // namespace
}  // namespace cauzal
