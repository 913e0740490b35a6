// The checks and the stored changes of the data dialogs: every general-data box with blank, 0,
// negative, non-numeric and valid texts, the chamber and segment checks, the counts.
#include <gtest/gtest.h>

#include "edit/datos_dialogos.h"
#include "edit/historial.h"
#include "model/referencias.h"

using namespace cauzal;

namespace {

// A comma locale, so that a period in a box is no decimal separator.
const Separadores kComa{',', '.'};

Proyecto Nuevo(Variante v) {
  Proyecto p(v);
  NuevoProyecto(p, DiametrosIncorporados(false), false);
  return p;
}

// A storm form that passes every check.
FormularioGenerales PluvialValido() {
  Proyecto p = Nuevo(Variante::Pluvial);
  p.Generales.FormulaTiempoEntrada = "FAA";
  return FormularioDe(p, kComa);
}

FormularioGenerales SanitarioValido() {
  Proyecto p = Nuevo(Variante::Sanitario);
  p.Generales.FormulasMayoracion[kHarmon] = true;
  return FormularioDe(p, kComa);
}

std::string Primero(Variante v, const FormularioGenerales& f) {
  auto m = ValidarGenerales(v, f, kComa);
  return m ? m->texto : "";
}

const std::string kVmax = "Debe elegir una velocidad máxima";
const std::string kVmaxCero = "La velocidad máxima debe ser mayor que cero";
const std::string kQ = "La relación q/Q debe ser mayor que cero y menor que uno";
const std::string kDiam = "El diámetro mínimo (nominal) debe ser mayor que cero";
const std::string kManning = "El coeficiente de Manning debe ser mayor que cero (0) y menor que uno (1).";
const std::string kTc =
    "El tiempo de concentración máximo debe ser mayor que el tiempo de concentración mínimo";
const std::string kProf = "La profundidad mínima debe ser mayor que cero";
const std::string kTao = "La fuerza de arrastre mínima debe ser mayor que cero";
const std::string kVmin = "La velocidad mínima debe ser mayor que cero";
const std::string kAncho = "El ancho de la cámara de inspección debe ser mayor que cero";

// Per box: the first message for blank, "0", "-2", "abc" and the valid text ("" = accepted).
struct CasoCaja {
  int caja;
  std::string blanco, cero, negativo, letras, valido;
  const char* textoValido;
};

}  // namespace

TEST(DatosGenerales, PluvialCadaCajaEnBlancoCeroNegativoLetrasYValida) {
  namespace g = generales_pluvial;
  const CasoCaja casos[] = {
      {g::kImpermeabilidad, "", "", "", "", "", "0,6"},
      {g::kProfundidadMinima, kProf, kProf, kProf, kProf, "", "1,5"},
      {g::kFuerzaArrastre, kTao, kTao, kTao, kTao, "", "0,15"},
      {g::kVelocidadMinima, kVmin, kVmin, kVmin, kVmin, "", "0,6"},
      {g::kVelocidadMaxima, kVmax, kVmaxCero, kVmaxCero, kVmaxCero, "", "5"},
      // A negative q/Q is not refused by its check (the boxes take no sign).
      {g::kQSobreQ, kQ, kQ, "", kQ, "", "0,99"},
      {g::kRetardo, "", "", "", "", "", "0,4"},  // FAA needs neither m nor a
      {g::kConstanteA, "", "", "", "", "", "0,3"},
      {g::kAnchoCamara, kAncho, kAncho, kAncho, kAncho, "", "1,5"},
      {g::kCaidaBatea, "", "", "", "", "", "0,03"},
      {g::kManning, kManning, kManning, kManning, kManning, "", "0,015"},
      {g::kDiametroMinimo, kDiam, kDiam, kDiam, kDiam, "", "12"},
      {g::kTcInicial, "", "", "", "", "", "12"},
      {g::kTcNoInicial, "", "", "", "", "", "12"},
      {g::kTcMaximo, kTc, kTc, kTc, kTc, "", "30"},
      {g::kTeMinimo, "", "", "", "", "", "3"},
  };
  for (const CasoCaja& c : casos) {
    const std::pair<const char*, const std::string*> textos[] = {
        {"", &c.blanco}, {"0", &c.cero}, {"-2", &c.negativo}, {"abc", &c.letras}, {c.textoValido, &c.valido}};
    for (const auto& [texto, esperado] : textos) {
      FormularioGenerales f = PluvialValido();
      f.criterios[c.caja] = texto;
      EXPECT_EQ(Primero(Variante::Pluvial, f), *esperado) << "caja " << c.caja << " con \"" << texto << "\"";
    }
  }
}

TEST(DatosGenerales, PluvialCasosDeLasReglas) {
  namespace g = generales_pluvial;
  struct Caso {
    const char* nombre;
    void (*cambiar)(FormularioGenerales&);
    std::string esperado;
  };
  const Caso casos[] = {
      {"q/Q 1", [](FormularioGenerales& f) { f.criterios[g::kQSobreQ] = "1"; }, kQ},
      {"sin fórmula", [](FormularioGenerales& f) { f.criterios[g::kFormula] = "  "; },
       "Debe elegir una fórmula para calcular el tiempo de entrada"},
      {"FAA con m y a cero",
       [](FormularioGenerales& f) { f.criterios[g::kRetardo] = f.criterios[g::kConstanteA] = "0"; }, ""},
      {"kerby sin m",
       [](FormularioGenerales& f) { f.criterios[g::kFormula] = " kerby"; f.criterios[g::kRetardo] = "0"; },
       "Debe indicar un coeficiente [m] de retardo"},
      {"SCS sin a",
       [](FormularioGenerales& f) { f.criterios[g::kFormula] = "SCS"; f.criterios[g::kConstanteA] = ""; },
       "Debe indicar una constante [a] de velocidad superficial"},
      {"otra fórmula", [](FormularioGenerales& f) { f.criterios[g::kFormula] = "OTRA"; }, ""},
      {"Manning 1 vale", [](FormularioGenerales& f) { f.criterios[g::kManning] = "1"; }, ""},
      {"Manning 1,01", [](FormularioGenerales& f) { f.criterios[g::kManning] = "1,01"; }, kManning},
      {"Tc inicial = máximo", [](FormularioGenerales& f) { f.criterios[g::kTcInicial] = "20"; }, kTc},
      {"Tc no inicial = máximo", [](FormularioGenerales& f) { f.criterios[g::kTcNoInicial] = "20"; }, kTc},
      {"imagen con Xi = Xf", [](FormularioGenerales& f) { f.imagen = "fondo.bmp"; f.fondo = {"5", "0", "5", "9"}; },
       "Las coordenadas para la imagen de fondo son inviables"},
      {"sin imagen Xi = Xf", [](FormularioGenerales& f) { f.fondo = {"5", "0", "5", "9"}; }, ""},
      {"imagen válida", [](FormularioGenerales& f) { f.imagen = "fondo.bmp"; f.fondo = {"0", "0", "500", "300"}; }, ""},
      // The first failing check wins.
      {"dos fallas", [](FormularioGenerales& f) { f.criterios[g::kManning] = "0"; f.criterios[g::kQSobreQ] = "0"; }, kQ},
  };
  for (const Caso& c : casos) {
    FormularioGenerales f = PluvialValido();
    c.cambiar(f);
    EXPECT_EQ(Primero(Variante::Pluvial, f), c.esperado) << c.nombre;
  }
}

TEST(DatosGenerales, SanitarioCadaCajaEnBlancoCeroNegativoLetrasYValida) {
  namespace g = generales_sanitario;
  const CasoCaja casos[] = {
      {g::kConsumo, "", "", "", "", "", "200"},
      {g::kDensidad, "", "", "", "", "", "150"},
      {g::kRetorno, "", "", "", "", "", "0,85"},
      {g::kIndustrial, "", "", "", "", "", "0,4"},
      {g::kComercial, "", "", "", "", "", "0,4"},
      {g::kInstitucional, "", "", "", "", "", "0,4"},
      {g::kErradas, "", "", "", "", "", "0,2"},
      {g::kInfiltracion, "", "", "", "", "", "0,1"},
      {g::kProfundidadMinima, kProf, kProf, kProf, kProf, "", "1,2"},
      {g::kFuerzaArrastre, kTao, kTao, kTao, kTao, "", "0,1"},
      {g::kVelocidadMinima, kVmin, kVmin, kVmin, kVmin, "", "0,45"},
      {g::kQSobreQ, kQ, kQ, "", kQ, "", "0,85"},
      {g::kAnchoCamara, kAncho, kAncho, kAncho, kAncho, "", "1,2"},
      {g::kCaidaBatea, "", "", "", "", "", "0,05"},
      {g::kManning, kManning, kManning, kManning, kManning, "", "0,013"},
      {g::kDiametroMinimo, kDiam, kDiam, kDiam, kDiam, "", "8"},
  };
  for (const CasoCaja& c : casos) {
    const std::pair<const char*, const std::string*> textos[] = {
        {"", &c.blanco}, {"0", &c.cero}, {"-2", &c.negativo}, {"abc", &c.letras}, {c.textoValido, &c.valido}};
    for (const auto& [texto, esperado] : textos) {
      FormularioGenerales f = SanitarioValido();
      f.criterios[c.caja] = texto;
      EXPECT_EQ(Primero(Variante::Sanitario, f), *esperado) << "caja " << c.caja << " con \"" << texto << "\"";
    }
  }
}

TEST(DatosGenerales, SanitarioFormulasEImagen) {
  FormularioGenerales f = SanitarioValido();
  f.formulas = {};
  EXPECT_EQ(Primero(Variante::Sanitario, f),
            "Debe elegir al menos una fórmula para calcular el factor de mayoración del caudal");
  f.formulas[kTchobanoglous] = true;
  EXPECT_EQ(Primero(Variante::Sanitario, f), "");
  // The corners are ordered for the check only: Xi > Xf passes.
  f.imagen = "plano.png";
  f.fondo = {"500", "0", "100", "300"};
  EXPECT_EQ(Primero(Variante::Sanitario, f), "");
  f.fondo = {"500", "0", "500", "300"};
  EXPECT_EQ(Primero(Variante::Sanitario, f), "Las coordenadas para la imagen de fondo son inviables");
  auto m = ValidarGenerales(Variante::Sanitario, f, kComa);
  EXPECT_EQ(m->icono, Icono::Exclamacion);
  EXPECT_EQ(m->titulo, "");
}

TEST(DatosGenerales, SoloLoCambiadoYUnPasoQueSeDeshace) {
  Proyecto p = Nuevo(Variante::Pluvial);
  p.Generales.FormulaTiempoEntrada = "FAA";
  Historial h(p);
  // Nothing changed: no command, the project stays unmodified.
  EXPECT_EQ(ComandoGenerales(p, FormularioDe(p, kComa), kComa, ""), nullptr);
  FormularioGenerales f = FormularioDe(p, kComa);
  f.criterios[generales_pluvial::kManning] = "0,015";
  f.titulo = "Colector Ñuñoa";
  f.imagen = "fondo.bmp";
  f.acumular = true;
  const DatosGenerales antes = p.Generales;
  h.Ejecutar(ComandoGenerales(p, f, kComa, "/no/existe/red"));
  EXPECT_FLOAT_EQ(p.Generales.NManning, 0.015f);
  EXPECT_EQ(p.Generales.Titulo, "Colector Ñuñoa");
  EXPECT_EQ(p.Generales.AcumularCaudales, 1);
  EXPECT_EQ(p.Generales.ImagenFondo, "fondo.bmp");
  EXPECT_EQ(p.ArchivoFondo, "fondo.bmp");
  EXPECT_TRUE(p.ProyectoModificado);
  EXPECT_EQ(p.Generales.VelocidadMaxima, antes.VelocidadMaxima);
  h.Deshacer();
  EXPECT_EQ(p.Generales.NManning, antes.NManning);
  EXPECT_EQ(p.Generales.Titulo, antes.Titulo);
  EXPECT_EQ(p.Generales.ImagenFondo, "");
  EXPECT_EQ(p.ArchivoFondo, "");
}

TEST(DatosGenerales, ValorNoRepresentadoIgualNoCambia) {
  // A value whose regional text reads back to the same single-precision value is no change.
  Proyecto p = Nuevo(Variante::Sanitario);
  p.Generales.NManning = 0.0131f;
  p.Generales.FormulasMayoracion[kFlores] = true;
  EXPECT_EQ(ComandoGenerales(p, FormularioDe(p, kComa), kComa, ""), nullptr);
  FormularioGenerales f = FormularioDe(p, kComa);
  f.formulas[kBabbit] = true;  // only another formula ticked
  EXPECT_NE(ComandoGenerales(p, f, kComa, ""), nullptr);
}

namespace {

// Chambers "1", "2", "10" and segments 1-2, 2-3 (rows).
Proyecto Red(Variante v) {
  Proyecto p = Nuevo(v);
  for (const char* e : {"1", "2", "10"}) {
    NuevaCamara c = PropuestaCamara(p, 0, 0);
    c.Etiqueta = e;
    AgregarCamara(p, c);
  }
  AgregarTramo(p, PropuestaTramo(p, 1, 2));
  AgregarTramo(p, PropuestaTramo(p, 2, 3));
  return p;
}

std::array<std::string, 7> Caja(const char* etiqueta, const char* ancho) {
  return {etiqueta, "100", "1,2", ancho, "0", "0", "0"};
}

}  // namespace

TEST(Camara, Comprobaciones) {
  Proyecto p = Red(Variante::Pluvial);
  struct Caso {
    int fila;
    std::array<std::string, 7> cajas;
    std::string mensaje, titulo;
  } casos[] = {
      {2, Caja("2", "1,2"), "", ""},    // its own label again
      {2, Caja(" 7 ", "1,2"), "", ""},
      {2, Caja("10", "1,2"), "Ya existe una cámara con el número 10", "Ya existe la cámara"},
      {0, Caja("1", "1,2"), "Ya existe una cámara con el número 1", "Ya existe la cámara"},
      {2, Caja("  ", "1,2"), "Debe especificar el número de la cámara", "Error de Datos"},
      {2, Caja("7", "0"), "Debe especificar un ancho de cámara", "Error de Datos"},
      {2, Caja("7", "-1"), "Debe especificar un ancho de cámara", "Error de Datos"},
      {2, Caja("7", "x"), "Debe especificar un ancho de cámara", "Error de Datos"},
      {2, Caja("7", ""), "Debe especificar un ancho de cámara", "Error de Datos"},
  };
  for (const Caso& c : casos) {
    auto m = ValidarCamara(p, c.fila, c.cajas, kComa);
    EXPECT_EQ(m ? m->texto : "", c.mensaje) << c.cajas[0];
    EXPECT_EQ(m ? m->titulo : "", c.titulo) << c.cajas[0];
  }
  // A comma in a label would split the chamber line of the file.
  EXPECT_TRUE(ValidarCamara(p, 2, Caja("7,1", "1"), kComa).has_value());
}

TEST(Camara, SinCambiosNoHayPasoYElCambioSeDeshace) {
  Proyecto p = Red(Variante::Pluvial);
  Historial h(p);
  bool cambio = true;
  NuevaCamara c = CamaraDesde(FilaCamaraDe(p, 2), {"2", "0", "1,2", "1,2", "0", "0", "0"}, kComa, false, cambio);
  EXPECT_FALSE(cambio);
  EXPECT_EQ(ComandoCamara(p, 2, c), nullptr);
  c = CamaraDesde(FilaCamaraDe(p, 2), {"7", "99,5", "1,2", "1,5", "0", "0", "0"}, kComa, false, cambio);
  EXPECT_TRUE(cambio);
  h.Ejecutar(ComandoCamara(p, 2, c));
  EXPECT_EQ(p.Nombre(2), "7");
  EXPECT_FLOAT_EQ(p.TablaCamaras(2, camara::k01Numero), 7);
  EXPECT_FLOAT_EQ(p.TablaCamaras(2, camara::k02CotaTapa), 99.5f);
  h.Deshacer();
  EXPECT_EQ(p.Nombre(2), "2");
  EXPECT_FLOAT_EQ(p.TablaCamaras(2, camara::k04Ancho), 1.2f);
  // A new chamber goes at the end.
  c = CamaraDesde(PropuestaCamara(p, 5, 5), {"20", "50", "1", "1", "5", "5", "0"}, kComa, true, cambio);
  EXPECT_TRUE(cambio);
  h.Ejecutar(ComandoCamara(p, 0, c));
  EXPECT_EQ(p.NumCamaras(), 4);
  EXPECT_EQ(p.Nombre(4), "20");
}

TEST(Tramo, Comprobaciones) {
  for (Variante v : {Variante::Pluvial, Variante::Sanitario}) {
    Proyecto p = Red(v);
    const int n = ColumnasEntradaTramo(v);
    auto cajas = [n](const char* de, const char* a) {
      std::vector<std::string> t(static_cast<std::size_t>(n), "0");
      t[0] = de;
      t[1] = a;
      t[2] = "N";
      return t;
    };
    struct Caso {
      int fila;
      const char* de;
      const char* a;
      std::string mensaje;
    } casos[] = {
        {1, "1", "2", ""},
        {1, " 1 ", "10", ""},
        {0, "10", "1", ""},
        {1, "1", "3", "Debe especificar una cámara existente"},  // row 3 is labelled "10"
        {1, "", "2", "Debe especificar una cámara existente"},
        {1, "1", "1", "Un tramo no puede empezar y terminar en la misma cámara"},
        {1, "2", "10", "Ya existe un tramo entre las cámaras 2 y 10"},
        {0, "10", "2", "Ya existe un tramo entre las cámaras 10 y 2"},
    };
    for (const Caso& c : casos) {
      auto m = ValidarTramo(p, c.fila, cajas(c.de, c.a), kComa);
      EXPECT_EQ(m ? m->texto : "", c.mensaje) << c.de << "-" << c.a;
      if (m) {
        EXPECT_EQ(m->titulo, "Error de Datos");
      }
    }
  }
}

TEST(Tramo, CamarasComparadasPorFila) {
  // Chamber "10" is on row 3: its label's value is no row, so no change is seen.
  Proyecto p = Red(Variante::Pluvial);
  std::vector<std::string> t(13, "0");
  t[0] = "2";
  t[1] = "10";
  t[2] = "N";
  t[7] = "0,013";
  bool cambio = true;
  NuevoTramo r = TramoDesde(p, FilaTramoDe(p, 2), t, kComa, false, cambio);
  EXPECT_FALSE(cambio);
  EXPECT_EQ(ComandoTramo(p, 2, r, false), nullptr);
  t[2] = " s ";
  r = TramoDesde(p, FilaTramoDe(p, 2), t, kComa, false, cambio);
  EXPECT_TRUE(cambio);
  EXPECT_EQ(r.Valores[2], 1);
  Historial h(p);
  t[6] = "12";
  r = TramoDesde(p, FilaTramoDe(p, 2), t, kComa, false, cambio);
  h.Ejecutar(ComandoTramo(p, 2, r, false));
  EXPECT_EQ(p.TablaTramos(2, tramo::k07Diametro), 12);
  EXPECT_EQ(p.TablaTramos(2, tramo::k03Inicial), 1);
  h.Deshacer();
  EXPECT_EQ(p.TablaTramos(2, tramo::k07Diametro), 0);
  EXPECT_EQ(p.TablaTramos(2, tramo::k03Inicial), 0);
}

TEST(Numero, AgregarYQuitar) {
  Proyecto p = Red(Variante::Pluvial);
  p.TablaCamaras(3, camara::k01Numero) = 3;  // numbered 1, 2, 3
  Historial h(p);
  h.Ejecutar(ComandoNumero(p, 5, 4));
  ASSERT_EQ(p.NumCamaras(), 5);
  EXPECT_EQ(p.Nombre(4), "4");
  EXPECT_EQ(p.Nombre(5), "5");
  EXPECT_FLOAT_EQ(p.TablaCamaras(5, camara::k03ProfundidadMin), p.Generales.ProfundidadMinima);
  EXPECT_FLOAT_EQ(p.TablaCamaras(5, camara::k04Ancho), p.Generales.AnchoCamara);
  ASSERT_EQ(p.NumTramos(), 4);
  EXPECT_FLOAT_EQ(p.TablaTramos(4, tramo::k08Manning), p.Generales.NManning);
  EXPECT_FLOAT_EQ(p.TablaTramos(4, tramo::k13AnchoExcavacion), p.Generales.AnchoCamara);
  h.Deshacer();
  EXPECT_EQ(p.NumCamaras(), 3);
  EXPECT_EQ(p.NumTramos(), 2);

  // Two chambers: segment 2 ends at row 3, which goes; its reference becomes 0.
  EXPECT_EQ(TramosAfectados(p, 2, 2), 1);
  EXPECT_EQ(TramosAfectados(p, 2, 1), 0);
  h.Ejecutar(ComandoNumero(p, 2, 2));
  EXPECT_EQ(p.NumCamaras(), 2);
  EXPECT_EQ(p.TablaTramos(2, tramo::k02CamaraA), 0);
  EXPECT_EQ(p.TablaTramos(2, tramo::k01CamaraDe), 2);
  h.Deshacer();
  EXPECT_EQ(p.NumCamaras(), 3);
  EXPECT_EQ(p.TablaTramos(2, tramo::k02CamaraA), 3);
  EXPECT_EQ(ComandoNumero(p, 3, 2), nullptr);

  // In a project without chambers the first one added is numbered 0.
  Proyecto vacio = Nuevo(Variante::Sanitario);
  Historial hv(vacio);
  hv.Ejecutar(ComandoNumero(vacio, 2, 1));
  EXPECT_EQ(vacio.Nombre(1), "0");
  EXPECT_EQ(vacio.Nombre(2), "1");
  EXPECT_FLOAT_EQ(vacio.TablaTramos(1, tramo_sanitario::k11Manning), vacio.Generales.NManning);
  EXPECT_FLOAT_EQ(vacio.TablaTramos(1, tramo_sanitario::k16AnchoExcavacion), vacio.Generales.AnchoCamara);
}

TEST(Numero, CuentasYPregunta) {
  const std::pair<const char*, int> casos[] = {{"12", 12}, {"", 0}, {"7x", 7}, {"99999", -1}, {"32767", 32767}};
  for (const auto& [texto, cuenta] : casos) EXPECT_EQ(CuentaDesde(texto), cuenta) << texto;
  Mensaje m = PreguntaDisminuir(true, 3);
  EXPECT_EQ(m.texto,
            "El Número de cámaras pretende disminuirse\ny puede perder información.\n"
            "3 tramos quedarán sin una de sus cámaras.\nEn realidad desea hacerlo?\n");
  EXPECT_EQ(m.porDefecto, Respuesta::No);
  EXPECT_EQ(PreguntaDisminuir(false, 0).texto,
            "El Número de tramos pretende disminuirse\ny puede perder información.\nEn realidad desea hacerlo?\n");
}

TEST(Decimales, AlMenosUno) {
  EXPECT_FALSE(ValidarDecimales(false, "0"));
  EXPECT_FALSE(ValidarDecimales(true, "2"));
  for (const char* t : {"0", "", "x"}) {
    auto m = ValidarDecimales(true, t);
    ASSERT_TRUE(m) << t;
    EXPECT_EQ(m->texto, "Debe indicar al menos un (1) decimal");
    EXPECT_EQ(m->icono, Icono::Informacion);
  }
}
