// File system helpers: whole-file reads, atomic writes, and the path forms that
// project files carry (Windows separators, extensions in either case).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace cauzal {

// The reason of a failed system call as the user reads it: the Spanish wording, then
// the system's own text in parentheses ("Permiso denegado (Permission denied)").
std::string TextoErrorSistema(int numero);

// The whole file, or nothing with `error` set to the system's reason.
std::optional<std::string> LeerArchivoCompleto(const std::string& ruta, std::string& error);

// Writes a temporary file beside `ruta` and renames it over `ruta`, so a failed write
// never destroys the previous file. False with `error` set when anything fails. A
// completed write also removes the temporaries of earlier writes of the same file that a
// killed program left behind (its own "NAME.tmp-XXXXXX" pattern, untouched for a minute).
bool EscribirArchivoAtomico(const std::string& ruta, const std::string& bytes, std::string& error);

// The temporary file of such a write, for writers that produce their bytes in steps or open
// the file by its name: created beside `destino` under the same "NAME.tmp-XXXXXX" pattern,
// put in place by Confirmar, and removed when it never gets there.
class ArchivoProvisional {
 public:
  explicit ArchivoProvisional(std::string destino);
  ~ArchivoProvisional();
  ArchivoProvisional(const ArchivoProvisional&) = delete;
  ArchivoProvisional& operator=(const ArchivoProvisional&) = delete;

  // False when the temporary could not be created; Error() says why.
  bool Abierto() const { return descriptor_ >= 0; }
  const std::string& Error() const { return error_; }
  const std::string& Ruta() const { return temporal_; }
  int Descriptor() const { return descriptor_; }

  // Appends bytes. The first failure is kept and every later write refused, so a file
  // with a gap in it can never be confirmed.
  bool Escribir(const char* datos, std::size_t cuantos);

  // Records a failure found by the caller (an incomplete file, a writer that gave up); the
  // file will not be confirmed.
  void Fallar(const std::string& motivo);

  // Puts the file in place: refused after any failure; otherwise checks that the file holds
  // every byte written through Escribir (when any was), flushes it to the disk, closes it and
  // renames it over the destination. False with `error` set, the temporary removed.
  bool Confirmar(std::string& error);

 private:
  void Descartar();

  std::string destino_, temporal_, error_;
  int descriptor_ = -1;
  std::uint64_t escritos_ = 0;
  bool porEscribir_ = false;  // the bytes came through Escribir
  bool fallado_ = false;
};

bool ExisteArchivo(const std::string& ruta);

// The absolute form of a path, from the current folder, without "." and ".." steps;
// "" stays "".
std::string RutaAbsoluta(const std::string& ruta);

// A path stored in a file may use "\" as its separator; on this system it is "/".
std::string RutaNativa(const std::string& ruta);

// Folder of a path with its final separator ("" for a bare name); the file name alone.
std::string CarpetaDe(const std::string& ruta);
std::string NombreDe(const std::string& ruta);

// The extension of the file name without its period ("" when none), and the path without it.
std::string ExtensionDe(const std::string& ruta);
std::string SinExtension(const std::string& ruta);

// base + "." + extension, choosing the spelling of the extension that exists on disk
// (as given, in capitals, in lower case); the given spelling when none exists.
std::string ConExtension(const std::string& base, const std::string& extension);

}  // namespace cauzal
