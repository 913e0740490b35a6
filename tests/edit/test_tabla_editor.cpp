// The editors' cells without windows: what a typed, filled or pasted text does to the project.
#include <gtest/gtest.h>

#include "comun/red_prueba.h"
#include "edit/historial.h"
#include "edit/tabla_editor.h"
#include "model/numeros.h"

namespace cauzal {
namespace {

using prueba::RedPrueba;

constexpr Separadores kPunto{'.', ','};
constexpr Separadores kComa{',', '.'};  // a Spanish locale

struct Red : RedPrueba {
  Historial h{p};
  DisenoEditor camaras = CrearDiseno(TipoEditor::Camaras, Variante::Pluvial, false);
  DisenoEditor tramos = CrearDiseno(TipoEditor::Tramos, Variante::Pluvial, false);
  DisenoEditor diametros = CrearDiseno(TipoEditor::Diametros, Variante::Pluvial, false);
  Red() {
    for (int i = 0; i < 4; ++i) Camara(100 - static_cast<float>(i), 10.0f * i, 5);
    Tramo(1, 2, true);
    Tramo(2, 3, false);
    for (int k = 1; k <= 2; ++k) {  // the cover levels the editors show, from the chambers
      p.TablaTramos(k, tramo::k09CotaTapaInicial) = p.TablaCamaras(k, camara::k02CotaTapa);
      p.TablaTramos(k, tramo::k10CotaTapaFinal) = p.TablaCamaras(k + 1, camara::k02CotaTapa);
    }
    RecalcularMaxNumeroCamara(p);
  }
  // Runs the command of an accepted text; returns whether it was accepted.
  bool Hacer(Confirmacion c) {
    if (c.aceptada) h.Ejecutar(std::move(c.comando));
    return c.aceptada;
  }
};

TEST(TablaEditor, DisenosDeLasTresTablas) {
  auto pluvial = CrearDiseno(TipoEditor::Tramos, Variante::Pluvial, true);
  EXPECT_EQ(pluvial.Columnas(), 12);
  EXPECT_EQ(pluvial.Columna(6).linea2, " (mm) ");
  EXPECT_FALSE(pluvial.Editable(8));  // cover levels follow the chambers
  auto sanitario = CrearDiseno(TipoEditor::Tramos, Variante::Sanitario, false);
  ASSERT_EQ(sanitario.Columnas(), 16);  // the sixteen input columns, one to one
  for (int c = 1; c <= 16; ++c) EXPECT_EQ(sanitario.Columna(c).columnaTabla, c);
  EXPECT_EQ(sanitario.columnaDiametro, 10);
  EXPECT_FALSE(sanitario.Editable(12));
  EXPECT_FALSE(sanitario.Editable(13));
  auto diametros = CrearDiseno(TipoEditor::Diametros, Variante::Sanitario, false);
  EXPECT_FALSE(diametros.Editable(1));
  EXPECT_TRUE(diametros.Editable(2));
}

TEST(TablaEditor, ConfirmarPorColumna) {
  Red r;
  // The chamber of a segment, by label: its row and its cover level.
  EXPECT_TRUE(r.Hacer(Confirmar(r.p, r.tramos, 2, 2, " 4 ", kPunto)));
  EXPECT_EQ(r(2, tramo::k02CamaraA), 4);
  EXPECT_EQ(r(2, tramo::k10CotaTapaFinal), 97);
  EXPECT_EQ(TextoCelda(r.p, r.tramos, 2, 9, kPunto), "97.00");
  // An unknown label is refused with the message, and nothing changes.
  Confirmacion c = Confirmar(r.p, r.tramos, 2, 1, "9", kPunto);
  EXPECT_FALSE(c.aceptada);
  EXPECT_EQ(c.aviso->texto, "El número de cámara especificado no existe");
  EXPECT_EQ(c.aviso->titulo, "Cámara inexistente");
  // Flags: S, N, anything else keeps the value.
  EXPECT_TRUE(r.Hacer(Confirmar(r.p, r.tramos, 2, 3, "S", kPunto)));
  EXPECT_EQ(r(2, tramo::k03Inicial), 1);
  EXPECT_TRUE(r.Hacer(Confirmar(r.p, r.tramos, 2, 3, "X", kPunto)));
  EXPECT_EQ(r(2, tramo::k03Inicial), 1);
  // Numbers in the user's locale; the same text as shown changes nothing.
  EXPECT_TRUE(r.Hacer(Confirmar(r.p, r.tramos, 1, 10, "12,25", kComa)));
  EXPECT_EQ(r(1, tramo::k11RestriccionInicial), 12.25f);
  const int pasos = r.h.Pasos();
  EXPECT_TRUE(r.Hacer(Confirmar(r.p, r.tramos, 1, 10, "12,25", kComa)));
  EXPECT_EQ(r.h.Pasos(), pasos);
  // Chamber labels: a duplicate is refused and the old label comes back; levels may be negative.
  c = Confirmar(r.p, r.camaras, 3, 1, " 2 ", kPunto);
  EXPECT_FALSE(c.aceptada);
  EXPECT_EQ(c.aviso->texto, "La Cámara 2 ya existe");
  EXPECT_EQ(c.textoDevuelto, "3");
  EXPECT_TRUE(r.Hacer(Confirmar(r.p, r.camaras, 3, 1, "30", kPunto)));
  EXPECT_EQ(r.p.Nombre(3), "30");
  EXPECT_EQ(r.p.TablaCamaras(3, camara::k01Numero), 30);
  EXPECT_EQ(TextoCelda(r.p, r.tramos, 2, 1, kPunto), "2");
  EXPECT_EQ(TextoCelda(r.p, r.tramos, 1, 2, kPunto), "2");
  EXPECT_TRUE(r.Hacer(Confirmar(r.p, r.camaras, 1, 2, "-3,5", kComa)));
  EXPECT_EQ(r.p.TablaCamaras(1, camara::k02CotaTapa), -3.5f);
  EXPECT_EQ(TextoCelda(r.p, r.camaras, 1, 2, kComa), "-3,50");
  // Diameters: zero or less refused, the stored value back in the box.
  c = Confirmar(r.p, r.diametros, 1, 2, "0", kPunto);
  EXPECT_FALSE(c.aceptada);
  EXPECT_EQ(c.aviso->texto, "Debe indicar un diámetro");
  EXPECT_EQ(c.textoDevuelto, TextoRegional(r.p.TablaDiametros(1, 2), '.'));
  EXPECT_TRUE(r.Hacer(Confirmar(r.p, r.diametros, 1, 2, "5.9", kPunto)));
  EXPECT_EQ(r.p.TablaDiametros(1, 2), 5.9f);
}

TEST(TablaEditor, LlenarYMultiplicarRechazanLoQueNoEsNumero) {
  Red r;
  Confirmacion c = LlenarColumna(r.p, r.tramos, 1, 5, "abc", kPunto);
  EXPECT_FALSE(c.aceptada);
  EXPECT_EQ(c.aviso->titulo, "Llenar Columna");
  EXPECT_EQ(r(1, tramo::k06Longitud), 50);
  EXPECT_TRUE(r.Hacer(LlenarColumna(r.p, r.tramos, 2, 5, "80", kPunto)));
  EXPECT_EQ(r(1, tramo::k06Longitud), 50);
  EXPECT_EQ(r(2, tramo::k06Longitud), 80);
  EXPECT_FALSE(Llenable(r.tramos, 1));
  EXPECT_FALSE(Llenable(r.tramos, 8));
  EXPECT_FALSE(Llenable(r.camaras, 1));

  EXPECT_FALSE(FactorColumna(r.p, r.tramos, 1, "x2", kPunto).aceptada);
  r(1, tramo::k07Diametro) = 10.333f;
  EXPECT_TRUE(r.Hacer(FactorColumna(r.p, r.tramos, 1, "1,5", kComa)));
  EXPECT_FLOAT_EQ(r(1, tramo::k07Diametro), 15.5f);
  EXPECT_FLOAT_EQ(r(2, tramo::k07Diametro), 15);
}

TEST(TablaEditor, LeerBloqueDeUnaHojaDeCalculo) {
  EXPECT_EQ(LeerBloque("1,5\t2\r\n3\t4,25\r\n"),
            (Bloque{{"1,5", "2"}, {"3", "4,25"}}));
  // A last line without a line break counts; carriage returns never reach the values.
  EXPECT_EQ(LeerBloque("7\r\n8", false), (Bloque{{"7"}, {"8"}}));
  EXPECT_EQ(LeerBloque("7\n\n8\n"), (Bloque{{"7"}, {""}, {"8"}}));
  EXPECT_EQ(LeerBloque(""), Bloque{});
}

TEST(TablaEditor, CopiarYPegarDaLosMismosValores) {
  Red a;
  a(1, tramo::k04Area) = 0.1234567f;
  a(2, tramo::k06Longitud) = 1234.5678f;
  a(2, tramo::k03Inicial) = 1;
  const std::string texto = CopiarBloque(a.p, a.tramos, 1, 1, 2, 12, kComa);
  EXPECT_NE(texto.find("0,1234567"), std::string::npos);
  EXPECT_NE(texto.find("\r\n"), std::string::npos);

  Red b;
  b.Hacer(Pegar(b.p, b.tramos, 1, 1, LeerBloque(texto), false, kComa));
  for (int k = 1; k <= 2; ++k)
    for (int c = 1; c <= 13; ++c) EXPECT_EQ(b(k, c), a(k, c)) << "segment " << k << " column " << c;

  // Undo of the paste brings back every value.
  Red c;
  c.Hacer(Pegar(c.p, c.tramos, 1, 1, LeerBloque(texto), false, kComa));
  c.h.Deshacer();
  EXPECT_EQ(c.p.TablaTramos, Red().p.TablaTramos);
}

TEST(TablaEditor, PegarMasAllaDeLaUltimaFilaYRechazos) {
  Red r;
  // Three segments from row 2 of 2: two rows missing.
  Bloque b = LeerBloque("2\t3\tS\r\n3\t4\tN\r\n4\t1\tn\r\n");
  EXPECT_EQ(FilasFaltantes(r.p, r.tramos, 2, b), 2);
  r.Hacer(Pegar(r.p, r.tramos, 2, 1, b, false, kPunto));
  EXPECT_EQ(r.p.NumTramos(), 2);  // without adding, the rest is dropped
  r.Hacer(Pegar(r.p, r.tramos, 2, 1, b, true, kPunto));
  ASSERT_EQ(r.p.NumTramos(), 4);
  EXPECT_EQ(r(4, tramo::k01CamaraDe), 4);
  EXPECT_EQ(r(4, tramo::k09CotaTapaInicial), 97);
  EXPECT_EQ(r(4, tramo::k08Manning), r.p.Generales.NManning);  // defaults of a new segment
  EXPECT_EQ(r(3, tramo::k03Inicial), 0);
  r.h.Deshacer();
  EXPECT_EQ(r.p.NumTramos(), 2);

  // An unknown label refuses the whole paste.
  Confirmacion c = Pegar(r.p, r.tramos, 1, 1, LeerBloque("1\t2\n1\t99\n"), false, kPunto);
  EXPECT_FALSE(c.aceptada);
  // Pasted chamber labels must stay unique.
  c = Pegar(r.p, r.camaras, 1, 1, LeerBloque("5\n5\n"), false, kPunto);
  EXPECT_FALSE(c.aceptada);
  EXPECT_EQ(c.aviso->texto, "La Cámara 5 ya existe");
  c = Pegar(r.p, r.camaras, 1, 1, LeerBloque("2\n"), false, kPunto, true);
  EXPECT_FALSE(c.aceptada);
  // New chambers at the end are numbered on from the highest.
  r.Hacer(Pegar(r.p, r.camaras, 4, 2, LeerBloque("50\n60\n"), true, kPunto));
  ASSERT_EQ(r.p.NumCamaras(), 5);
  EXPECT_EQ(r.p.Nombre(5), "5");
  EXPECT_EQ(r.p.TablaCamaras(5, camara::k02CotaTapa), 60);
  EXPECT_EQ(r.p.TablaCamaras(5, camara::k04Ancho), r.p.Generales.AnchoCamara);
  // Diameters: no row added, a zero refused.
  EXPECT_FALSE(Pegar(r.p, r.diametros, 1, 2, LeerBloque("5\n0\n"), true, kPunto).aceptada);
  const int n = r.p.NumDiametros();
  r.Hacer(Pegar(r.p, r.diametros, n, 2, LeerBloque("5\n6\n"), true, kPunto));
  EXPECT_EQ(r.p.NumDiametros(), n);
  EXPECT_EQ(r.p.TablaDiametros(n, 2), 5);
}

TEST(TablaEditor, PegarColumna) {
  Red r;
  // One value per line, the last without a line break, CR LF ends: no zeros creep in.
  r.Hacer(Pegar(r.p, r.tramos, 1, 5, LeerBloque("60\r\n70", false), false, kPunto, true));
  EXPECT_EQ(r(1, tramo::k06Longitud), 60);
  EXPECT_EQ(r(2, tramo::k06Longitud), 70);
  // Chamber and flag columns take no column paste.
  Confirmacion c = Pegar(r.p, r.tramos, 1, 3, LeerBloque("S\nS\n", false), false, kPunto, true);
  EXPECT_TRUE(c.aceptada);
  EXPECT_EQ(c.comando, nullptr);
}

TEST(TablaEditor, BuscarTextoYElementos) {
  Red r;
  r(2, tramo::k06Longitud) = 123.5f;
  // From the cell after (1, 1): the first cell whose text holds "123".
  EXPECT_EQ(BuscarTexto(r.p, r.tramos, 1, 1, "123"), std::make_pair(2, 5));
  // Wraps to the top once, up to the starting row.
  EXPECT_EQ(BuscarTexto(r.p, r.tramos, 2, 5, "s"), std::make_pair(1, 3));
  EXPECT_EQ(BuscarTexto(r.p, r.tramos, 1, 1, "zz"), std::nullopt);
  EXPECT_EQ(BuscarElemento(r.p, r.tramos, "2-3", '.'), 2);
  EXPECT_EQ(BuscarElemento(r.p, r.tramos, "3-2", '.'), 0);
  EXPECT_EQ(BuscarElemento(r.p, r.camaras, " 4 ", '.'), 4);
  EXPECT_EQ(BuscarElemento(r.p, r.diametros, "10", '.'), 4);  // 4, 6, 8, 10 ...
  EXPECT_EQ(TramoSinCamara(r.p), 0);
  r(2, tramo::k01CamaraDe) = 0;
  EXPECT_EQ(TramoSinCamara(r.p), 2);
}

}  // namespace
}  // namespace cauzal
