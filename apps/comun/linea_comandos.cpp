#include "apps/comun/linea_comandos.h"

#include <cctype>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "model/archivos.h"
#include "model/comandos_archivo.h"
#include "model/inicio.h"

namespace cauzal {
namespace {

// Messages go to stderr on one line; questions are answered by the command's policy.
class InteraccionConsola : public Interaccion {
 public:
  explicit InteraccionConsola(std::string programa) : programa_(std::move(programa)) {}

  std::function<Respuesta(const Mensaje&)> responder;

  Respuesta Mostrar(const Mensaje& m) override {
    if (m.botones != Botones::Aceptar) {
      Respuesta r = responder ? responder(m) : Respuesta::Si;
      std::cerr << programa_ << ": " << UnaLinea(m.texto) << " -> "
                << (r == Respuesta::Si ? "Sí" : r == Respuesta::No ? "No" : "Cancelar") << "\n";
      return r;
    }
    if (m.icono != Icono::Informacion) {
      ultimoAviso = UnaLinea(m.texto);
      if (!silenciarAvisos) std::cerr << programa_ << ": " << ultimoAviso << "\n";
    }
    return Respuesta::Aceptar;
  }
  std::optional<std::string> ElegirArchivo(const PedidoArchivo&) override { return std::nullopt; }

  std::string ultimoAviso;
  bool silenciarAvisos = false;

 private:
  static std::string UnaLinea(const std::string& texto) {
    std::string r;
    for (char c : texto) {
      if (c == '\n' || c == '\r') {
        if (!r.empty() && r.back() != ' ') r += ' ';
      } else {
        r += c;
      }
    }
    while (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
  }
  std::string programa_;
};

const char* NombrePrograma(Variante v) { return v == Variante::Pluvial ? "tormen" : "cloacal"; }

void Ayuda(Variante v) {
  const char* n = NombrePrograma(v);
  const char* ext = v == Variante::Pluvial ? "ALP" : "ALS";
  std::cout << "Uso: " << n << " [PROYECTO." << ext << "]\n"
            << "     " << n << " OPCIÓN...\n\n"
            << "Sin opciones abre la ventana del programa (con el proyecto dado, si lo hay).\n\n"
            << "Opciones de línea de comandos (no necesitan pantalla):\n"
            << "  --nuevo SALIDA." << ext << "              graba un proyecto nuevo vacío\n"
            << "  --convertir ENTRADA SALIDA." << ext
            << "  abre un proyecto de cualquier versión y lo graba\n"
            << "                                     en la versión actual\n"
            << "  --help                             muestra esta ayuda\n\n"
            << "Código de salida: 0 éxito; 2 error de uso o de archivo.\n";
}

int ErrorUso(Variante v, const std::string& texto) {
  std::cerr << NombrePrograma(v) << ": " << texto << " (vea --help)\n";
  return 2;
}

// The path without the project extension, and that extension as typed ("ALP" by default).
void FijarDestino(Sesion& s, const std::string& ruta) {
  std::string ext = ExtensionDe(ruta);
  std::string mayus = ext;
  for (char& c : mayus) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (mayus == s.Extension()) {
    s.proyecto.ArchivoProyecto = SinExtension(ruta);
    s.ExtensionProyecto = ext;
  } else {
    s.proyecto.ArchivoProyecto = ruta;
    s.ExtensionProyecto = s.Extension();
  }
}

}  // namespace

bool EsLineaDeComandos(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]).rfind("--", 0) == 0) return true;
  return false;
}

int EjecutarLineaDeComandos(Variante variante, int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    Ayuda(variante);
    return 0;
  }
  const std::string& orden = args[0];
  if (variante == Variante::Sanitario && (orden == "--nuevo" || orden == "--convertir"))
    return ErrorUso(variante, "el archivo de proyecto sanitario todavía no está disponible");

  InteraccionConsola ui(NombrePrograma(variante));
  Sesion s(variante, ui);
  std::string fatal;
  if (!IniciarSesion(s, CarpetaDelEjecutable(), fatal)) {
    std::cerr << NombrePrograma(variante) << ": " << fatal << "\n";
    return 2;
  }

  if (orden == "--nuevo") {
    if (args.size() != 2) return ErrorUso(variante, "--nuevo necesita el archivo de salida");
    FijarDestino(s, args[1]);
    if (GrabarProyecto(s, false) != Resultado::Completado) return 2;
    return 0;
  }
  if (orden == "--convertir") {
    if (args.size() != 3)
      return ErrorUso(variante, "--convertir necesita el archivo de entrada y el de salida");
    // The input file is never rewritten: the offer to save the converted project over it
    // is declined, and the project is then saved to the output file.
    ui.responder = [](const Mensaje& m) {
      return m.titulo == "Grabar Proyecto" ? Respuesta::No : Respuesta::Si;
    };
    if (AbrirProyecto(s, args[1]) != Resultado::Completado) return 2;
    ui.responder = nullptr;
    FijarDestino(s, args[2]);
    if (GrabarProyecto(s, false) != Resultado::Completado) return 2;
    return 0;
  }
  return ErrorUso(variante, "opción desconocida: " + orden);
}

}  // namespace cauzal
