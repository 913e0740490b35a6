// What the window tests share: a program folder with the shipped data files, a session
// started from it, scripted answers recorded as they are given, the session of the editor
// windows, and a hand on the next modal dialog.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "comun/interaccion_guion.h"
#include "edit/historial.h"
#include "model/archivo_pluvial.h"
#include "model/comandos_archivo.h"
#include "model/inicio.h"
#include "model/referencias.h"
#include "model/sesion.h"
#include "sanitary/archivo_sanitario.h"
#include "sanitary/programas.h"
#include "widgets/documento.h"
#include "widgets/interaccion_qt.h"

namespace cauzal::prueba {

inline constexpr const char* kTituloPrueba = "Colector de prueba — Ñuñoa";

// Three chambers 80 m apart on falling ground, the two segments that join them and a rain
// curve: a network every run mode designs without failing.
inline void RedDePrueba(Proyecto& p) {
  for (int i = 0; i < 3; ++i) {
    NuevaCamara c = PropuestaCamara(p, 80.0 * i, 0);
    c.Valores[camara::k02CotaTapa - 1] = 100.0f - 0.6f * static_cast<float>(i);
    AgregarCamara(p, c);
  }
  for (int i = 1; i <= 2; ++i) {
    NuevoTramo t = PropuestaTramo(p, i, i + 1);
    t.Valores[tramo::k03Inicial - 1] = i == 1 ? 1 : 0;
    t.Valores[tramo::k04Area - 1] = 0.6f;
    t.Valores[tramo::k06Longitud - 1] = 80;
    t.Valores[tramo::k07Diametro - 1] = 10;
    t.Valores[tramo::k13AnchoExcavacion - 1] = 0.6f;
    AgregarTramo(p, t);
  }
  p.Generales.FormulaTiempoEntrada = "FAA";
  p.CurvaLluvia.fill(180);  // L/s/ha at every duration
  p.ProyectoModificado = true;
}

// A writable program folder holding a copy of data/ (and of help/ as "ayuda").
class CarpetaPrograma : public CarpetaTemporal {
 public:
  explicit CarpetaPrograma(bool conAyuda = false) {
    namespace fs = std::filesystem;
    for (const auto& e : fs::directory_iterator(std::string(CAUZAL_FUENTES) + "/data"))
      fs::copy_file(e.path(), Ruta() + e.path().filename().string());
    if (conAyuda)
      fs::copy(std::string(CAUZAL_FUENTES) + "/help", Ruta() + "ayuda", fs::copy_options::recursive);
  }
  // The test network saved as a storm project in this folder; its path without extension.
  std::string GrabarRed(const std::string& nombre = "red") const {
    InteraccionGuion guion;
    Sesion s(Variante::Pluvial, guion);
    s.DiametrosComerciales = DiametrosIncorporados(false);
    NuevoProyecto(s);
    s.proyecto.Generales.Titulo = kTituloPrueba;
    RedDePrueba(s.proyecto);
    s.proyecto.ArchivoProyecto = Ruta() + nombre;
    GrabarProyecto(s, false);
    return Ruta() + nombre;
  }
};

// Every message shown, and the answers of the questions in order (Cancelar when none is
// left; a plain message is acknowledged).
struct Guion {
  std::vector<Mensaje> mostrados;
  std::vector<Respuesta> respuestas;
  std::vector<std::optional<std::string>> archivos;
  std::vector<PedidoArchivo> pedidos;

  void Conectar(gui::InteraccionQt& ui) {
    ui.respondedor = [this](const Mensaje& m) {
      mostrados.push_back(m);
      if (m.botones == Botones::Aceptar) return Respuesta::Aceptar;
      if (respuestas.empty()) return Respuesta::Cancelar;
      Respuesta r = respuestas.front();
      respuestas.erase(respuestas.begin());
      return r;
    };
    ui.elector = [this](const PedidoArchivo& p) -> std::optional<std::string> {
      pedidos.push_back(p);
      if (archivos.empty()) return std::nullopt;
      auto r = archivos.front();
      archivos.erase(archivos.begin());
      return r;
    };
  }
  bool Mostro(const std::string& texto) const {
    for (const Mensaje& m : mostrados)
      if (m.texto.find(texto) != std::string::npos) return true;
    return false;
  }
};

// The session of the editor windows: started from a copy of the program folder on a new
// project, in the user's decimal separator `decimal`, with its history. The messages are
// answered by `guion`; the input boxes by `textos` in order (nothing once they run out),
// and their questions are kept in `preguntas`.
struct BancoEditores {
  CarpetaPrograma carpeta;
  Guion guion;
  gui::InteraccionQt ui;
  gui::Documento doc;
  Sesion& s = doc.sesion();
  Historial& h = doc.historia();
  std::vector<std::string> preguntas;
  std::deque<std::string> textos;

  explicit BancoEditores(Variante v, char decimal = '.') : doc(v, ui) {
    ConfigurarPrograma(s);
    guion.Conectar(ui);
    ui.lector = [this](const std::string& pregunta) -> std::optional<std::string> {
      preguntas.push_back(pregunta);
      if (textos.empty()) return std::nullopt;
      std::string t = textos.front();
      textos.pop_front();
      return t;
    };
    std::string fatal;
    if (!IniciarSesion(s, carpeta.Ruta(), fatal)) qFatal("%s", fatal.c_str());
    s.SeparadorDecimal = decimal;
    NuevoProyecto(s);
  }
  Proyecto& p() { return s.proyecto; }
  // The project file as it would be saved now.
  std::string Bytes() const {
    return s.variante == Variante::Pluvial ? EscribirVersion35(s.proyecto) : EscribirVersion35c(s.proyecto);
  }
};

// Runs `accion` on the modal dialog of class D as soon as it is shown (a run before it lets
// events through, so the first looks may find none).
template <class D>
void AlAbrir(std::function<void(D&)> accion, int intentos = 2000) {
  QTimer::singleShot(intentos == 2000 ? 0 : 1, [accion, intentos] {
    auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
    if (d) return accion(*d);
    if (intentos == 0) qFatal("no se abrió el diálogo esperado");
    AlAbrir<D>(accion, intentos - 1);
  });
}

}  // namespace cauzal::prueba
