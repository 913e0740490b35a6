// The addresses of the program data reach the desktop only as plain web and mail ones.
#include <gtest/gtest.h>

#include "comun/interaccion_guion.h"
#include "model/direcciones.h"
#include "model/inicio.h"

namespace cauzal {
namespace {

TEST(Direcciones, SoloWebYCorreoSeAbren) {
  struct {
    const char* direccion;
    bool abrible;
  } casos[] = {
      {"http://www.cauzal.example", true},
      {"HTTPS://www.cauzal.example:8080/ayuda/index.html?tema=3#inicio", true},
      {"mailto:soporte@cauzal.example", true},
      {"mailto:soporte@cauzal.example?subject=Usuario tormen&body=Texto del mensaje", true},
      {"file:///etc/passwd", false},
      {"/etc/passwd", false},
      {"www.cauzal.example", false},  // no scheme: the desktop may take it for a file
      {"javascript:alert(1)", false},
      {"smb://servidor.example/c", false},
      {"http:///etc/passwd", false},
      {"http://localhost/", false},
      {"http://usuario@servidor.example/", false},
      {"http://www.cauzal.example/a b", false},
      {"http://www.cauzal.example/\"; rm -rf ~", false},
      {"http://www.cauzal.example\\..\\x", false},
      {"http://-x.example", false},
      {"http://www.cauzal.example:", false},
      {"mailto:soporte@cauzal.example?attach=/etc/passwd", false},
      {"mailto:soporte@cauzal.example?subject=x&attach=~/.ssh/id_rsa", false},
      {"mailto:soporte@cauzal.example?subject", false},
      {"mailto:a@b.example?body=uno\ndos", false},
      {"mailto:", false},
      {"mailto:soporte", false},
      {"mailto:a b@cauzal.example", false},
      {"", false},
  };
  for (const auto& c : casos) EXPECT_EQ(DireccionAbrible(c.direccion), c.abrible) << c.direccion;
}

TEST(Direcciones, DatosDelPrograma) {
  struct {
    const char* dato;
    const char* web;
    const char* correo;
  } casos[] = {
      {"www.cauzal.example", "www.cauzal.example", ""},
      {"  http://www.cauzal.example/descargas  ", "www.cauzal.example/descargas", ""},
      {"https://www.cauzal.example", "www.cauzal.example", ""},
      {"file:///etc/passwd", "", ""},
      {"/usr/bin/xterm", "", ""},
      {"ayuda@cauzal.example", "", "ayuda@cauzal.example"},
      {" soporte.tecnico+web@mail.cauzal.example ", "", "soporte.tecnico+web@mail.cauzal.example"},
      {"ayuda@cauzal.example?attach=/etc/shadow", "", ""},
      {"ayuda@cauzal.example&body=x", "", ""},
      {".ayuda@cauzal.example", "", ""},
      {"ayuda@localhost", "", ""},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(DireccionWeb(c.dato), c.web) << c.dato;
    EXPECT_EQ(DireccionCorreo(c.dato), c.correo) << c.dato;
  }

  // At start-up: a data file's other addresses are dropped, so the menu opens the program's.
  prueba::CarpetaTemporal dir;
  prueba::Escribir(dir / "REL_HDCS.DAT",
                   prueba::Leer(std::string(CAUZAL_FUENTES) + "/data/REL_HDCS.DAT"));
  prueba::Escribir(dir / "PROGRAMA.DAT",
                   "file:///etc/passwd\r\nayuda@cauzal.example?attach=/etc/shadow\r\n");
  prueba::InteraccionGuion ui;
  Sesion s(Variante::Pluvial, ui);
  std::string fatal;
  ASSERT_TRUE(IniciarSesion(s, dir.Ruta(), fatal)) << fatal;
  EXPECT_EQ(s.datosPrograma.Web, "");
  EXPECT_EQ(s.datosPrograma.Correo, "");
  prueba::Escribir(dir / "PROGRAMA.DAT", "www.cauzal.example\r\nayuda@cauzal.example\r\n");
  ASSERT_TRUE(IniciarSesion(s, dir.Ruta(), fatal)) << fatal;
  EXPECT_EQ(s.datosPrograma.Web, "www.cauzal.example");
  EXPECT_EQ(s.datosPrograma.Correo, "ayuda@cauzal.example");
}

}  // namespace
}  // namespace cauzal
