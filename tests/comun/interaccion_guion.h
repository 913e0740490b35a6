// Scripted answers for the core's questions, and a record of every message shown.
#pragma once

#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "model/archivos.h"
#include "model/interaccion.h"

namespace cauzal::prueba {

class InteraccionGuion : public Interaccion {
 public:
  std::deque<Respuesta> respuestas;                // consumed by questions, in order
  std::deque<std::optional<std::string>> archivos;  // consumed by file dialogs
  std::vector<Mensaje> mostrados;
  std::vector<PedidoArchivo> pedidos;
  int pitidos = 0;
  std::vector<std::string> escritos;  // files told written, in order

  Respuesta Mostrar(const Mensaje& m) override {
    mostrados.push_back(m);
    if (m.botones == Botones::Aceptar) return Respuesta::Aceptar;
    if (respuestas.empty()) return Respuesta::Cancelar;  // an unexpected question declines
    Respuesta r = respuestas.front();
    respuestas.pop_front();
    return r;
  }
  std::optional<std::string> ElegirArchivo(const PedidoArchivo& p) override {
    pedidos.push_back(p);
    if (archivos.empty()) return std::nullopt;
    auto r = archivos.front();
    archivos.pop_front();
    return r;
  }
  void Pitido() override { ++pitidos; }
  void ArchivoEscrito(const std::string& ruta) override { escritos.push_back(ruta); }
};

// The whole file, or "" when it cannot be read.
inline std::string Leer(const std::string& ruta) {
  std::string error;
  return LeerArchivoCompleto(ruta, error).value_or("");
}

inline void Escribir(const std::string& ruta, const std::string& bytes) {
  std::ofstream(ruta, std::ios::binary) << bytes;
}

// A fresh empty folder under the system's temporary folder, removed at the end.
class CarpetaTemporal {
 public:
  CarpetaTemporal() {
    std::string plantilla = (std::filesystem::temp_directory_path() / "cauzal-XXXXXX").string();
    ruta_ = mkdtemp(plantilla.data());
    ruta_ += '/';
  }
  ~CarpetaTemporal() {
    std::error_code ec;
    std::filesystem::remove_all(ruta_, ec);
  }
  const std::string& Ruta() const { return ruta_; }
  std::string operator/(const std::string& nombre) const { return ruta_ + nombre; }

 private:
  std::string ruta_;
};

}  // namespace cauzal::prueba
