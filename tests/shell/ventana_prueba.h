// The main window of a window test: started from a program folder of its own on the
// offscreen platform, shown at 1000 x 700, with its plan at hand.
#pragma once

#include <QAction>
#include <QStringList>
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "drawing/geometria_plano.h"
#include "plan/area_plano.h"
#include "widgets/documento.h"
#include "shell/programa.h"
#include "shell/ventana_principal.h"
#include "widgets/entorno.h"

namespace cauzal::prueba {

// The window's action of that object name; a missing one ends the test.
inline QAction* Accion(QWidget& v, const char* nombre) {
  auto* a = v.findChild<QAction*>(nombre);
  if (!a) qFatal("no existe la acción %s", nombre);
  return a;
}

struct VentanaPrueba {
  CarpetaPrograma carpeta;
  gui::InteraccionQt ui;
  Guion guion;
  gui::Documento doc{Variante::Pluvial, ui};
  Sesion& s = doc.sesion();
  std::unique_ptr<gui::VentanaPrincipal> v;
  gui::AreaPlano* plano = nullptr;

  // `argumentos`: the command line after the program's name; `preparar` runs on the program
  // folder (its path) before the program starts.
  explicit VentanaPrueba(const QStringList& argumentos = {},
                         const std::function<void(const std::string&)>& preparar = {}) {
    if (preparar) preparar(carpeta.Ruta());
    guion.Conectar(ui);
    s.config.MostrarPistas = 0;
    v = gui::IniciarVentana(doc, ui, carpeta.Ruta(), QStringList{"tormen"} + argumentos);
    if (!v) qFatal("no se abrió la ventana");
    v->resize(1000, 700);
    v->show();
    (void)QTest::qWaitForWindowExposed(v.get());
    plano = v->findChild<gui::AreaPlano*>("picPlano");
    if (!plano) qFatal("el plano no es parte de la ventana");
  }

  // The pixel of the plan where a point of the drawing lies.
  QPoint Pixel(Punto p) const {
    Punto d = plano->Vista().Escala().ADispositivo(p);
    return QPoint(int(std::lround(d.x)), int(std::lround(d.y)));
  }
};

}  // namespace cauzal::prueba
