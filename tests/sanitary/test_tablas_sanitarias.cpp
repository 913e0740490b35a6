// The calculation (54 columns), results (19) and quantities tables of the sanitary
// program, and their print titles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/interaccion_guion.h"
#include "engine/tablas_resultados.h"
#include "sanitary/programas.h"

namespace cauzal {
namespace {

using prueba::InteraccionGuion;
namespace ts = tramo_sanitario;

// Chambers "C1", "C2" and one initial segment between them whose every other column holds
// its own number, so that a column reading the wrong source or carrying the wrong decimals
// shows up in the line.
struct Red {
  InteraccionGuion ui;
  Sesion s{Variante::Sanitario, ui};
  bool configurada = (ConfigurarPrograma(s), true);
  Proyecto& p = s.proyecto;

  Red() {
    p.RedimensionarCamaras(2);
    p.Nombre(1) = "C1";
    p.Nombre(2) = "C2";
    p.TablaTramos.Redimensionar(1);
    for (int c = 4; c <= ts::kColumnas; ++c) p.TablaTramos(1, c) = static_cast<float>(c);
    p.TablaTramos(1, ts::k01CamaraDe) = 1;
    p.TablaTramos(1, ts::k02CamaraA) = 2;
    p.TablaTramos(1, ts::k03Inicial) = 1;
  }
};

std::string Linea(const TablaTexto& t) {
  TablaTexto una = t;
  una.celdas = {t.celdas.at(static_cast<std::size_t>(t.filasFijas))};
  return ComoTextoTabulado(una);
}

TEST(TablasSanitarias, CadaColumnaMuestraSuFuenteConSuFormato) {
  Red r;
  TablaTexto calculo = ConstruirTabla(r.s, kTablaCalculo);
  EXPECT_EQ(calculo.Columnas(), 54);
  EXPECT_EQ(Linea(calculo),
            "C1\tC2\tS\t5.0\t4.000\t17.000\t6.000\t41.000\t7.000\t42.000\t8.000\t43.000\t"
            "44.000\t9.00\t18.00\t19.00\t20.00\t21.00\t22.00\t51.000000\t52.00\t23.00\t"
            "53.0000\t54.0000\t24.00\t25.00\t26.00\t10.00\t11.000\t2700.00\t28.00\t29.00\t"
            "30.00\t31.00\t32.00\t47.00\t48.00\t55.000\t56.0000\t45.00\t46.00\t12.00\t13.00\t"
            "34.00\t35.00\t36.00\t37.00\t38.00\t16.00\t39.00\t14.00\t15.00\t40.00\t33.000\n");
  TablaTexto resultados = ConstruirTabla(r.s, kTablaResultados);
  EXPECT_EQ(resultados.Columnas(), 19);
  EXPECT_EQ(Linea(resultados),
            "C1\tC2\tS\t17.000\t41.000\t42.000\t43.000\t44.000\t18.00\t10.00\t11.000\t23.00\t"
            "26.00\t30.00\t31.00\t2700.00\t34.00\t35.00\t40.00\n");
}

TEST(TablasSanitarias, Encabezados) {
  struct {
    int tipo, columna;  // 0-based
    const char *fila1, *fila2;
  } casos[] = {
      {kTablaCalculo, 3, " Densidad  ", " (hab/Ha) "},
      {kTablaCalculo, 4, " Area Dom", " (Ha) "},
      {kTablaCalculo, 8, " Area Com ", " (Ha)"},
      {kTablaCalculo, 19, " Población ", " Total (hab) "},
      {kTablaCalculo, 21, " Factor ", " Mayorac "},
      {kTablaCalculo, 27, "  Diam ", " (pulg) "},
      {kTablaCalculo, 28, "  N Manning ", "  "},
      {kTablaCalculo, 37, " Theta ", " radianes"},
      {kTablaCalculo, 38, " R ", " hidráulico "},
      {kTablaCalculo, 47, " Prof ", " Promedio (m) "},
      {kTablaCalculo, 53, " Hp ", " (m) "},
      {kTablaResultados, 3, " Area Tot ", " Dom (Ha) "},
      {kTablaResultados, 9, "  Diam ", " (pulg) "},
      {kTablaResultados, 18, " Cámara ", " Caída "},
      {kTablaCantidades, 0, " Tubería ", " (pulg) "},
  };
  Red r;
  for (const auto& c : casos) {
    TablaTexto t = ConstruirTabla(r.s, c.tipo);
    EXPECT_EQ(t.celdas[0][c.columna], c.fila1) << c.tipo << " " << c.columna;
    EXPECT_EQ(t.celdas[1][c.columna], c.fila2) << c.tipo << " " << c.columna;
  }
  r.s.DiametrosEnMilimetros = true;
  EXPECT_EQ(ConstruirTabla(r.s, kTablaCalculo).celdas[1][27], " (mm) ");
}

TEST(TablasSanitarias, TitulosImpresos) {
  Red r;
  DatosGenerales& g = r.p.Generales;
  g.Titulo = "Villa Ñuñoa";
  g.ConsumoPorHabitante = 150;
  g.AporteConexionesErradas = 0.2f;
  g.AporteInfiltracion = 0.125f;
  g.DensidadPoblacion = 180;
  g.NManning = 0.013f;
  r.p.TotalesObra.ProfundidadMedia = 1.625f;
  r.p.TotalesObra.Volumen = 1234.5f;
  const std::vector<std::string> calculo = {
      "Tabla de Cálculo [Sanitario]",
      "Villa Ñuñoa",
      "Alcantarillado Sanitario",
      "Consumo Medio por Habitante: 150.00 [L/hab.dia]",
      "Aporte por Conexiones Erradas: 0.20 [L/sg.Ha]",
      "Aporte por Infiltración: 0.13 [L/sg.Ha]",
      "Fuerza de Arrastre Mínima: 0.12 [Kg/m²]",
      "Velocidad Mínima: 0.45 [m/sg]",
      "Profundidad Mínima: 1.20 [m]",
      "Densidad de Población: 180.00 [Hab/Ha]",
      "N de Manning (General): 0.0130",
      "Profundidad Media de Cámaras: 1.63",
      "Volumen Total de Excavación: 1234.50 [m3]",
  };
  const std::vector<std::string> cantidades = {
      "Cantidades de Obra [Sanitario]", "Villa Ñuñoa", "Alcantarillado Sanitario",
      "Profundidad Media de Cámaras: 1.63", "Volumen Total de Excavación: 1234.50 [m3]"};
  struct {
    int tipo;
    const std::vector<std::string>& lineas;
    double alto;
    const char* archivo;  // empty: the table keeps the last export file
  } casos[] = {
      {kTablaCalculo, calculo, 3.5, ""},
      {kTablaResultados, calculo, 3.5, ""},  // titled as the calculation table
      {kTablaCantidades, cantidades, 1.6, "CANTOBRA.TXT"},
  };
  for (const auto& c : casos) {
    TablaTexto t = ConstruirTabla(r.s, c.tipo);
    EXPECT_EQ(t.lineasTitulo, c.lineas) << c.tipo;
    EXPECT_EQ(t.altoTitulo, c.alto) << c.tipo;
    EXPECT_EQ(t.archivoExportacion, c.archivo) << c.tipo;
  }
  EXPECT_EQ(ConstruirTabla(r.s, kTablaResultados).titulo, "Tabla de Resultados [Batea]");
}

}  // namespace
}  // namespace cauzal
