// The plan's editing tools driven by plan points, as the window feeds them: inserting
// chambers and segments, dragging, deleting, the dialogs, the keys and the overlay.
#include <gtest/gtest.h>

#include "comun_plano.h"
#include "edit/comandos.h"
#include "plantools/controlador.h"

namespace cauzal {
namespace {

using prueba::Plano;
constexpr auto kIzq = BotonRaton::Izquierdo;
constexpr auto kDer = BotonRaton::Derecho;

struct Herramientas : Plano {
  ControladorHerramientas c{s};
  std::vector<std::pair<int, bool>> dialogosCamara, dialogosTramo;  // (row, new)
  int menus = 0;
  bool aceptarDialogos = true;

  explicit Herramientas(int herramienta = kHerramientaCamaras, Variante v = Variante::Pluvial)
      : Plano(v) {
    c.FijarHistorial(&h);
    c.FijarHerramienta(herramienta);
    c.FijarDistanciaArrastre(2);
    c.ventanas.camara = [this](int fila, const NuevaCamara* nueva) {
      dialogosCamara.emplace_back(fila, nueva != nullptr);
      if (!aceptarDialogos) return false;
      if (nueva) h.Ejecutar(std::make_unique<InsertarFilas>("Nueva Cámara", TablaEditada::Camaras,
                                                            p.NumCamaras() + 1,
                                                            std::vector<float>(nueva->Valores, nueva->Valores + 8),
                                                            std::vector<std::string>{nueva->Etiqueta}));
      return true;
    };
    c.ventanas.tramo = [this](int fila, const NuevoTramo* nuevo) {
      dialogosTramo.emplace_back(fila, nuevo != nullptr);
      return aceptarDialogos;
    };
    c.ventanas.menuContextual = [this] { ++menus; };
  }
  // A press and release at one point, and the click that follows.
  Efecto Clic(Punto q, BotonRaton b = kIzq) {
    c.Presionar(q, b);
    c.Soltar(q, b);
    return c.Clic();
  }
  void Arrastrar(Punto desde, Punto hasta) {
    c.Presionar(desde, kIzq);
    c.Mover({(desde.x + hasta.x) / 2, (desde.y + hasta.y) / 2});
    c.Mover(hasta);
    c.Soltar(hasta, kIzq);
    c.Clic();
  }
};

TEST(HerramientaCamaras, ClicLejosCreaYCercaElige) {
  Herramientas w;
  EXPECT_EQ(w.Clic({100, 100}), Efecto::Red);
  ASSERT_EQ(w.p.NumCamaras(), 1);
  EXPECT_EQ(w.p.Nombre(1), "1");
  EXPECT_EQ(w.En(1), (Punto{100, 100}));
  EXPECT_EQ(w.p.ElementoElegido, 1);  // the new chamber is highlighted
  EXPECT_EQ(w.c.Capa().camara, 1);
  // Within 2R = 16 of it: selected, no new chamber.
  EXPECT_EQ(w.Clic({115, 100}), Efecto::Capa);
  EXPECT_EQ(w.p.NumCamaras(), 1);
  EXPECT_EQ(w.p.ElementoElegido, 1);
  // Farther: a second chamber, one step each in the history.
  w.Clic({117, 100});
  EXPECT_EQ(w.p.NumCamaras(), 2);
  EXPECT_EQ(w.h.Pasos(), 2);
  // The right button never inserts.
  EXPECT_EQ(w.Clic({400, 400}, kDer), Efecto::Ninguno);
  EXPECT_EQ(w.p.NumCamaras(), 2);
  // Beyond the plan enlarged by R nothing happens; within R of its edge a chamber goes in.
  EXPECT_EQ(w.Clic({-8.5, 300}), Efecto::Ninguno);
  w.Clic({-7.5, 300});
  EXPECT_EQ(w.p.NumCamaras(), 3);
}

TEST(HerramientaCamaras, PedirDatosAbreElDialogoDeLaNueva) {
  Herramientas w;
  w.s.config.PedirDatosAlInsertar = -1;
  w.aceptarDialogos = false;
  EXPECT_EQ(w.Clic({50, 50}), Efecto::Capa);
  EXPECT_EQ(w.p.NumCamaras(), 0);
  EXPECT_EQ(w.p.ElementoElegido, 0);
  w.aceptarDialogos = true;
  EXPECT_EQ(w.Clic({50, 50}), Efecto::Red);
  EXPECT_EQ(w.p.NumCamaras(), 1);
  EXPECT_EQ(w.dialogosCamara, (std::vector<std::pair<int, bool>>{{0, true}, {0, true}}));
  EXPECT_EQ(w.p.ElementoElegido, 1);
  // A double click (Enter, "Propiedades") on the selection opens its dialog.
  w.c.DobleClic();
  w.c.Propiedades();
  EXPECT_EQ(w.dialogosCamara.back(), (std::pair<int, bool>{1, false}));
  EXPECT_EQ(w.dialogosCamara.size(), 4u);
}

TEST(HerramientaCamaras, ArrastreSoloMasAllaDeLaDistancia) {
  Herramientas w;
  w.Camara(100, 100);
  w.Camara(200, 100);
  w.Tramo(1, 2);
  // An offset within the drag distance (2) moves nothing.
  w.Arrastrar({100, 100}, {101, 101});
  EXPECT_EQ(w.En(1), (Punto{100, 100}));
  EXPECT_EQ(w.h.Pasos(), 0);
  // While dragging, the ghost follows the cursor.
  w.c.Presionar({100, 100}, kIzq);
  w.c.Mover({130.5, 90});
  Superposicion s = w.c.Capa();
  ASSERT_TRUE(s.fantasmaCamara);
  EXPECT_EQ(*s.fantasmaCamara, (Punto{130.5, 90}));
  EXPECT_EQ(s.camara, 1);
  w.c.Soltar({130.5, 90}, kIzq);
  w.c.Clic();
  EXPECT_EQ(w.En(1), (Punto{130.5, 90}));  // not rounded
  EXPECT_EQ(w.h.NombreDeshacer(), "Mover Cámara");
  // A release outside the plan itself moves nothing.
  w.Arrastrar(w.En(1), {-5, 90});
  EXPECT_EQ(w.En(1), (Punto{130.5, 90}));
  // Esc drops a drag under way: the release that follows moves nothing.
  w.c.Presionar(w.En(1), kIzq);
  w.c.Mover({300, 300});
  EXPECT_TRUE(w.c.Escape());
  w.c.Soltar({300, 300}, kIzq);
  EXPECT_EQ(w.En(1), (Punto{130.5, 90}));
  w.h.Deshacer();
  EXPECT_EQ(w.En(1), (Punto{100, 100}));
}

TEST(HerramientaTramos, DibujoConBandaYDuplicado) {
  Herramientas w(kHerramientaTramos);
  w.Camara(0, 0);
  // One chamber: nothing to join.
  w.Clic({0, 0});
  ASSERT_EQ(w.ui.mostrados.size(), 1u);
  EXPECT_EQ(w.ui.mostrados[0].texto, "No hay cámaras para conectar");
  EXPECT_EQ(w.ui.mostrados[0].titulo, "Insertar Tramo");
  EXPECT_EQ(w.ui.pitidos, 1);
  w.Camara(100, 0);
  w.Camara(100, 100);
  // Press on 1: the start, the cross-hair pointer and, on moving, the rubber band.
  w.Clic({3, 2});
  EXPECT_EQ(w.c.CamaraInicio(), 1);
  EXPECT_EQ(w.c.PunteroActual(), Puntero::Cruz);
  w.c.Mover({50, 50});
  Superposicion s = w.c.Capa();
  EXPECT_EQ(s.camaraInicio, 1);
  ASSERT_TRUE(s.banda);
  EXPECT_EQ(s.banda->second, (Punto{50, 50}));
  // Pressing the start again keeps it; pressing chamber 2 inserts 1 -> 2.
  w.Clic({0, 0});
  EXPECT_EQ(w.c.CamaraInicio(), 1);
  EXPECT_EQ(w.Clic({100, 0}), Efecto::Red);
  ASSERT_EQ(w.p.NumTramos(), 1);
  EXPECT_EQ(w.p.TablaTramos(1, tramo::k01CamaraDe), 1);
  EXPECT_EQ(w.p.TablaTramos(1, tramo::k02CamaraA), 2);
  EXPECT_EQ(w.p.TablaTramos(1, tramo::k08Manning), w.p.Generales.NManning);
  EXPECT_EQ(w.c.CamaraInicio(), 0);
  EXPECT_EQ(w.c.PunteroActual(), Puntero::Normal);
  EXPECT_EQ(w.p.ElementoElegido, 1);
  // 2 -> 1 joins the same chambers: refused, and the start stays.
  w.Clic({100, 0});
  w.Clic({0, 0});
  EXPECT_EQ(w.p.NumTramos(), 1);
  EXPECT_EQ(w.ui.mostrados.back().texto, "No se puede insertar el tramo 2-1 porque ya existe!");
  EXPECT_EQ(w.ui.mostrados.back().titulo, "Cauzal [Pluvial]");
  EXPECT_EQ(w.c.CamaraInicio(), 2);
  EXPECT_EQ(w.c.CamaraFin(), 0);
  // A press away from chambers drops the drawing; Esc does too.
  w.Clic({400, 400});
  EXPECT_EQ(w.c.CamaraInicio(), 0);
  w.Clic({100, 100});
  EXPECT_EQ(w.c.CamaraInicio(), 3);
  EXPECT_TRUE(w.c.Escape());
  EXPECT_EQ(w.c.CamaraInicio(), 0);
  EXPECT_FALSE(w.c.Capa().banda);
  // A right press as the end drops it as well.
  w.Clic({100, 100});
  w.Clic({100, 0}, kDer);
  EXPECT_EQ(w.c.CamaraInicio(), 0);
  EXPECT_EQ(w.p.NumTramos(), 1);
}

TEST(HerramientaTramos, ProgramaSanitario) {
  Herramientas w(kHerramientaTramos, Variante::Sanitario);
  w.p.Generales.DensidadPoblacion = 180;
  w.Camara(0, 0);
  w.Camara(100, 0);
  w.Clic({0, 0});
  w.Clic({100, 0});
  ASSERT_EQ(w.p.NumTramos(), 1);
  EXPECT_EQ(w.p.TablaTramos(1, tramo_sanitario::k05Densidad), 180);
  w.Clic({100, 0});
  w.Clic({0, 0});
  EXPECT_EQ(w.ui.mostrados.back().titulo, "Cauzal [Sanitario]");
  EXPECT_EQ(w.p.NumTramos(), 1);
}

TEST(HerramientaTramos, PedirDatosCanceladoConservaElInicio) {
  Herramientas w(kHerramientaTramos);
  w.Camara(0, 0);
  w.Camara(100, 0);
  w.s.config.PedirDatosAlInsertar = -1;
  w.aceptarDialogos = false;
  w.Clic({0, 0});
  w.Clic({100, 0});
  EXPECT_EQ(w.dialogosTramo, (std::vector<std::pair<int, bool>>{{0, true}}));
  EXPECT_EQ(w.c.CamaraInicio(), 1);
  EXPECT_EQ(w.c.CamaraFin(), 0);
  EXPECT_EQ(w.c.PunteroActual(), Puntero::Normal);
}

TEST(HerramientaTramos, EligeYArrastraElTramoConSusCamaras) {
  Herramientas w(kHerramientaTramos);
  w.Camara(0, 100);
  w.Camara(100, 100);
  w.Camara(100, 200);
  w.Tramo(1, 2);  // midpoint (50, 100)
  w.Tramo(2, 3);  // midpoint (100, 150)
  // Away from chambers, however far from the midpoints: the nearest segment.
  w.Clic({60, 590});
  EXPECT_EQ(w.p.ElementoElegido, 2);
  EXPECT_EQ(w.c.CamaraInicio(), 0);
  // Moving without a button takes the highlight away and keeps the selection.
  w.c.Mover({70, 70});
  EXPECT_EQ(w.c.Capa().tramo, 0);
  EXPECT_EQ(w.p.ElementoElegido, 2);
  // Dragging segment 1 moves chambers 1 and 2, and so segment 2 too.
  w.Clic({50, 80});
  ASSERT_EQ(w.p.ElementoElegido, 1);
  w.Arrastrar({50, 80}, {60, 50});
  EXPECT_EQ(w.En(1), (Punto{10, 70}));
  EXPECT_EQ(w.En(2), (Punto{110, 70}));
  EXPECT_EQ(w.En(3), (Punto{100, 200}));
  EXPECT_EQ(w.h.Pasos(), 1);
  EXPECT_EQ(w.h.NombreDeshacer(), "Mover Tramo");
  // The right button opens the context menu of the selected segment.
  w.c.Presionar({55, 400}, kDer);
  EXPECT_EQ(w.p.ElementoElegido, 2);
  EXPECT_EQ(w.menus, 1);
}

TEST(HerramientaEliminar, PreguntaYBorraLoMasCercano) {
  Herramientas w(kHerramientaEliminar);
  w.Camara(0, 0);
  w.Camara(20, 0);
  w.Camara(20, 300);
  w.Tramo(1, 2);
  // At equal distance from chamber 1 and the midpoint (10, 0): the segment; declined.
  w.Clic({5, 0});
  EXPECT_EQ(w.ui.mostrados.back().texto, "En realidad desea eliminar el tramo 1-2?");
  EXPECT_EQ(w.ui.mostrados.back().botones, Botones::AceptarCancelar);
  EXPECT_EQ(w.p.NumTramos(), 1);
  // Chamber 1 with its segment: the chamber question, declined, then accepted.
  w.Clic({4, 0});
  EXPECT_NE(w.ui.mostrados.back().texto.find("En realidad desea eliminar la cámara 1?"), std::string::npos);
  EXPECT_EQ(w.p.NumCamaras(), 3);
  w.ui.respuestas = {Respuesta::Si};
  EXPECT_EQ(w.Clic({4, 0}), Efecto::Red);
  EXPECT_EQ(w.p.NumCamaras(), 2);
  EXPECT_EQ(w.p.NumTramos(), 0);
  EXPECT_EQ(w.p.ElementoElegido, 0);
  // A chamber without segments goes without a question; undo brings each back.
  const std::size_t preguntas = w.ui.mostrados.size();
  w.Clic({20, 300});
  EXPECT_EQ(w.p.NumCamaras(), 1);
  EXPECT_EQ(w.ui.mostrados.size(), preguntas);
  w.h.Deshacer();
  w.h.Deshacer();
  EXPECT_EQ(w.p.NumCamaras(), 3);
  EXPECT_EQ(w.p.NumTramos(), 1);
}

TEST(HerramientaEliminar, SinInicioDeTramoPendienteTrasBorrar) {
  Herramientas w(kHerramientaTramos);
  w.Camara(0, 100);
  w.Camara(100, 100);
  w.Camara(0, 200);
  w.Tramo(1, 2);
  w.Tramo(3, 1);
  // Delete key on a selected segment, with OK.
  w.Clic({50, 80});
  ASSERT_EQ(w.p.ElementoElegido, 1);
  w.ui.respuestas = {Respuesta::Aceptar};
  EXPECT_EQ(w.c.EliminarElegido(), Efecto::Red);
  EXPECT_EQ(w.p.NumTramos(), 1);
  EXPECT_EQ(w.p.ElementoElegido, 0);
  // With the delete tool neither chamber of the deleted segment stays as a start.
  w.c.FijarHerramienta(kHerramientaEliminar);
  w.ui.respuestas = {Respuesta::Aceptar};
  w.Clic({0, 150});
  EXPECT_EQ(w.p.NumTramos(), 0);
  EXPECT_EQ(w.c.CamaraInicio(), 0);
  EXPECT_EQ(w.c.CamaraFin(), 0);
  EXPECT_FALSE(w.c.Capa().banda);
}

TEST(Herramientas, ElegirHerramientaLimpiaTodo) {
  Herramientas w(kHerramientaTramos);
  w.Camara(0, 0);
  w.Camara(100, 0);
  w.Clic({0, 0});
  ASSERT_EQ(w.c.CamaraInicio(), 1);
  w.c.FijarHerramienta(kHerramientaCamaras);
  EXPECT_EQ(w.c.CamaraInicio(), 0);
  EXPECT_EQ(w.p.ElementoElegido, 0);
  EXPECT_EQ(w.c.PunteroActual(), Puntero::Normal);
  // The cross-hair follows the cursor with tools 1 and 2 when the auxiliary lines are on.
  w.s.config.VerHilos = -1;
  w.c.Mover({10, 20});
  ASSERT_TRUE(w.c.Capa().hilos);
  EXPECT_EQ(*w.c.Capa().hilos, (Punto{10, 20}));
  w.c.FijarHerramienta(kHerramientaEliminar);
  w.c.Mover({10, 20});
  EXPECT_FALSE(w.c.Capa().hilos);
  w.s.config.VerHilos = 0;
  w.c.FijarHerramienta(kHerramientaCamaras);
  w.c.Mover({10, 20});
  EXPECT_FALSE(w.c.Capa().hilos);
}

}  // namespace
}  // namespace cauzal
