#include "edit/curva_editor.h"

#include "model/archivos.h"
#include "model/numeros.h"

namespace cauzal {

std::string RutaCurva(const std::string& elegida) {
  if (elegida.empty() || ExisteArchivo(elegida) || !ExtensionDe(elegida).empty()) return elegida;
  return ConExtension(elegida, "LLV");
}

std::unique_ptr<Comando> AplicarCurvaLluvia(const Proyecto& p, const std::string& ruta,
                                            std::string& error) {
  error.clear();
  const std::string archivo = RutaCurva(ruta);
  if (archivo.empty() || !ExisteArchivo(archivo)) return nullptr;
  auto curva = AbrirCurvaLlv(archivo, error);
  if (!curva) return nullptr;
  return std::make_unique<CambiarCurvaLluvia>("Aplicar curva de lluvia", p, *curva);
}

void EdicionCurva::Cambiar(const std::string& nombre, const Curva& nueva) {
  if (nueva == valores_) return;
  pasos_.resize(hechos_);
  pasos_.push_back({nombre, valores_, nueva});
  hechos_ = pasos_.size();
  valores_ = nueva;
  cambiada_ = true;
}

void EdicionCurva::Reiniciar(const Curva& nueva) {
  valores_ = nueva;
  pasos_.clear();
  hechos_ = 0;
  cambiada_ = false;
}

void EdicionCurva::PonerValor(int j, float v) {
  if (j < 1 || j > kValoresCurva) return;
  Curva c = valores_;
  c[static_cast<std::size_t>(j - 1)] = v;
  Cambiar("Cambiar intensidad", c);
}

void EdicionCurva::Insertar(int j) {
  Curva c = valores_;
  InsertarValor(c, j);
  Cambiar("Insertar fila", c);
}

void EdicionCurva::Eliminar(int j) {
  Curva c = valores_;
  EliminarValor(c, j);
  Cambiar("Eliminar fila", c);
}

void EdicionCurva::Llenar(int j, float v) {
  Curva c = valores_;
  LlenarDesde(c, j, v);
  Cambiar("Llenar la columna", c);
}

int EdicionCurva::Pegar(int j, const std::string& texto, char separadorDecimal, char separadorMiles) {
  Curva c = valores_;
  int n = PegarValores(c, j, texto, separadorDecimal, separadorMiles);
  Cambiar("Pegar columna", c);
  return n;
}

void EdicionCurva::Deshacer() {
  if (!PuedeDeshacer()) return;
  valores_ = pasos_[--hechos_].antes;
  cambiada_ = true;
}

void EdicionCurva::Rehacer() {
  if (!PuedeRehacer()) return;
  valores_ = pasos_[hechos_++].despues;
  cambiada_ = true;
}

std::optional<Mensaje> AvisoValoresPerdidos(const Curva& c, char separadorDecimal) {
  const int perdido = PrimerValorPerdido(c);
  if (perdido == 0) return std::nullopt;
  const int hueco = ValoresGrabables(c) + 1;
  auto minutos = [separadorDecimal](int j) {
    return FormatoMascara(DuracionCurva(j), "###0.0", separadorDecimal) + " min";
  };
  Mensaje m;
  m.texto = "La curva no tiene intensidad para " + minutos(hueco) +
            ", y el archivo termina en el primer valor nulo: los valores desde " + minutos(perdido) +
            " no se grabarán." + "\n" + "Desea grabar la curva de todos modos?";
  m.titulo = "Grabar";
  m.icono = Icono::Exclamacion;
  m.botones = Botones::AceptarCancelar;
  m.porDefecto = Respuesta::Cancelar;
  return m;
}

}  // namespace cauzal
