#include "model/archivos.h"

#include <cctype>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <utility>

namespace cauzal {

namespace fs = std::filesystem;

std::string TextoErrorSistema(int numero) {
  const char* texto = nullptr;
  switch (numero) {
    case ENOENT: texto = "No existe el archivo o la carpeta"; break;
    case EACCES: texto = "Permiso denegado"; break;
    case EPERM: texto = "Operación no permitida"; break;
    case EROFS: texto = "El sistema de archivos es de solo lectura"; break;
    case ENOSPC: texto = "No queda espacio en el disco"; break;
    case EDQUOT: texto = "Se ha excedido la cuota de disco"; break;
    case EISDIR: texto = "Es una carpeta"; break;
    case ENOTDIR: texto = "Una parte de la ruta no es una carpeta"; break;
    case ENAMETOOLONG: texto = "El nombre del archivo es demasiado largo"; break;
    case EEXIST: texto = "El archivo ya existe"; break;
    case EBUSY: texto = "El archivo está en uso"; break;
    case EMFILE:
    case ENFILE: texto = "Hay demasiados archivos abiertos"; break;
    case EIO: texto = "Error de entrada/salida"; break;
    case EXDEV: texto = "No se puede mover el archivo a otro disco"; break;
    case ELOOP: texto = "Hay demasiados enlaces simbólicos en la ruta"; break;
    case ETXTBSY: texto = "El archivo está siendo ejecutado"; break;
    case EFBIG: texto = "El archivo es demasiado grande"; break;
    default: texto = "Error del sistema"; break;
  }
  return std::string(texto) + " (" + std::strerror(numero) + ")";
}

std::optional<std::string> LeerArchivoCompleto(const std::string& ruta, std::string& error) {
  std::error_code ec;
  if (fs::is_directory(ruta, ec)) {
    error = TextoErrorSistema(EISDIR);
    return std::nullopt;
  }
  std::ifstream in(ruta, std::ios::binary);
  if (!in) {
    error = TextoErrorSistema(errno);
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) {
    error = TextoErrorSistema(EIO);
    return std::nullopt;
  }
  return ss.str();
}

namespace {

// A temporary file of an earlier write of `ruta` that never reached its rename (the
// program was killed): the name mkstemp gives, and untouched for long enough that no
// other save can still be writing it.
bool TemporalAbandonado(const fs::directory_entry& e, const std::string& prefijo) {
  const std::string nombre = e.path().filename().string();
  if (nombre.size() != prefijo.size() + 6 || nombre.compare(0, prefijo.size(), prefijo) != 0)
    return false;
  for (std::size_t i = prefijo.size(); i < nombre.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(nombre[i]))) return false;
  std::error_code ec;
  if (!e.is_regular_file(ec)) return false;
  auto cuando = e.last_write_time(ec);
  if (ec) return false;
  return fs::file_time_type::clock::now() - cuando > std::chrono::minutes(1);
}

void EliminarTemporalesAbandonados(const std::string& ruta) {
  const std::string prefijo = NombreDe(ruta) + ".tmp-";
  const std::string carpeta = CarpetaDe(ruta);
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(carpeta.empty() ? "." : carpeta, ec)) {
    if (TemporalAbandonado(e, prefijo)) fs::remove(e.path(), ec);
  }
}

}  // namespace

ArchivoProvisional::ArchivoProvisional(std::string destino) : destino_(std::move(destino)) {
  std::string plantilla = destino_ + ".tmp-XXXXXX";
  descriptor_ = mkstemp(plantilla.data());
  if (descriptor_ < 0) {
    error_ = TextoErrorSistema(errno);
    fallado_ = true;
    return;
  }
  temporal_ = plantilla;
  // mkstemp creates the file 0600; a saved file should have the usual permissions.
  mode_t mascara = umask(0);
  umask(mascara);
  fchmod(descriptor_, 0666 & ~mascara);
}

ArchivoProvisional::~ArchivoProvisional() { Descartar(); }

void ArchivoProvisional::Descartar() {
  if (descriptor_ >= 0) close(descriptor_);
  descriptor_ = -1;
  if (!temporal_.empty()) std::remove(temporal_.c_str());
  temporal_.clear();
}

bool ArchivoProvisional::Escribir(const char* datos, std::size_t cuantos) {
  porEscribir_ = true;
  if (fallado_ || descriptor_ < 0) return false;
  while (cuantos > 0) {
    ssize_t n = write(descriptor_, datos, cuantos);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fallar(TextoErrorSistema(errno));
      return false;
    }
    datos += n;
    cuantos -= static_cast<std::size_t>(n);
    escritos_ += static_cast<std::uint64_t>(n);
  }
  return true;
}

void ArchivoProvisional::Fallar(const std::string& motivo) {
  if (!fallado_) error_ = motivo;
  fallado_ = true;
}

bool ArchivoProvisional::Confirmar(std::string& error) {
  struct stat datos {};
  if (!fallado_ && porEscribir_) {
    if (fstat(descriptor_, &datos) != 0)
      Fallar(TextoErrorSistema(errno));
    else if (static_cast<std::uint64_t>(datos.st_size) != escritos_)
      Fallar(TextoErrorSistema(EIO));
  }
  // Some file systems only say a write failed when the data reaches the disk.
  if (!fallado_ && fsync(descriptor_) != 0) Fallar(TextoErrorSistema(errno));
  if (!fallado_) {
    const int cerrado = close(descriptor_);
    descriptor_ = -1;
    if (cerrado != 0) Fallar(TextoErrorSistema(errno));
  }
  if (!fallado_ && std::rename(temporal_.c_str(), destino_.c_str()) != 0)
    Fallar(TextoErrorSistema(errno));
  if (fallado_) {
    error = error_;
    Descartar();
    return false;
  }
  temporal_.clear();  // it is the destination now
  EliminarTemporalesAbandonados(destino_);
  return true;
}

bool EscribirArchivoAtomico(const std::string& ruta, const std::string& bytes, std::string& error) {
  ArchivoProvisional archivo(ruta);
  archivo.Escribir(bytes.data(), bytes.size());
  return archivo.Confirmar(error);
}

bool ExisteArchivo(const std::string& ruta) {
  std::error_code ec;
  return fs::is_regular_file(ruta, ec);
}

std::string RutaAbsoluta(const std::string& ruta) {
  if (ruta.empty()) return ruta;
  std::error_code ec;
  fs::path absoluta = fs::absolute(fs::path(ruta), ec);
  if (ec) return ruta;
  return absoluta.lexically_normal().string();
}

std::string RutaNativa(const std::string& ruta) {
  std::string r = ruta;
  for (char& c : r)
    if (c == '\\') c = '/';
  return r;
}

std::string CarpetaDe(const std::string& ruta) {
  std::size_t i = ruta.find_last_of("/\\");
  return i == std::string::npos ? std::string() : ruta.substr(0, i + 1);
}

std::string NombreDe(const std::string& ruta) {
  std::size_t i = ruta.find_last_of("/\\");
  return i == std::string::npos ? ruta : ruta.substr(i + 1);
}

std::string ExtensionDe(const std::string& ruta) {
  std::string nombre = NombreDe(ruta);
  std::size_t i = nombre.find_last_of('.');
  return i == std::string::npos || i == 0 ? std::string() : nombre.substr(i + 1);
}

std::string SinExtension(const std::string& ruta) {
  std::string ext = ExtensionDe(ruta);
  return ext.empty() ? ruta : ruta.substr(0, ruta.size() - ext.size() - 1);
}

std::string ConExtension(const std::string& base, const std::string& extension) {
  std::string mayus = extension, minus = extension;
  for (char& c : mayus) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (char& c : minus) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const std::string& e : {extension, mayus, minus})
    if (ExisteArchivo(base + "." + e)) return base + "." + e;
  return base + "." + extension;
}

}  // namespace cauzal
