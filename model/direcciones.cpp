/*
 * Checks addresses against a small grammar. EsDominio checks host names, and EsDireccionWeb adds
 * the port and allowed URL characters. EsCorreo and EsConsultaCorreo check a mail address and its
 * query. DireccionWeb and DireccionCorreo trim text from the data file and return it only if it
 * passes, otherwise empty. DireccionAbrible applies the same checks to a full address with its
 * scheme.
 */
#include "model/direcciones.h"

#include <algorithm>
#include <string_view>

#include "model/texto.h"

namespace cauzal {

namespace {

bool Alfanumerico(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool EmpiezaSinMayusculas(std::string_view s, std::string_view prefijo) {
  return s.size() >= prefijo.size() && Mayusculas(s.substr(0, prefijo.size())) == Mayusculas(prefijo);
}

// Dot-separated labels of letters, digits and inner "-", at least two of them.
bool EsDominio(std::string_view s) {
  // A trailing dot makes an empty last label and fails, and a single label such as "localhost"
  // fails the two-label rule.
  if (s.empty() || s.size() > 253) return false;
  int etiquetas = 0;
  std::size_t inicio = 0;
  while (true) {
    std::size_t fin = std::min(s.find('.', inicio), s.size());
    std::string_view e = s.substr(inicio, fin - inicio);
    if (e.empty() || e.size() > 63 || e.front() == '-' || e.back() == '-') return false;
    if (!std::all_of(e.begin(), e.end(), [](char c) { return Alfanumerico(c) || c == '-'; }))
      return false;
    ++etiquetas;
    if (fin == s.size()) break;
    inicio = fin + 1;
  }
  return etiquetas >= 2;
}

// host[:port] then a path, query or fragment of URL characters only: no blanks, quotes,
// backslashes, controls or bytes beyond ASCII, and no user name before the host.
bool EsDireccionWeb(std::string_view s) {
  // For example, "example.org:8080/x" gives the host "example.org", the port "8080" and the rest
  // "/x". A user name such as "u@host" fails, because EsDominio rejects "@".
  std::size_t finHost = std::min(s.find_first_of("/?#"), s.size());
  std::string_view host = s.substr(0, finHost);
  if (std::size_t dos = host.find(':'); dos != std::string_view::npos) {
    std::string_view puerto = host.substr(dos + 1);
    if (puerto.empty() || puerto.size() > 5 ||
        !std::all_of(puerto.begin(), puerto.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
    host = host.substr(0, dos);
  }
  if (!EsDominio(host)) return false;
  std::string_view resto = s.substr(finHost);
  // "@" and ":" are allowed here, after the host.
  return std::all_of(resto.begin(), resto.end(), [](char c) {
    return Alfanumerico(c) || std::string_view("-._~:/?#[]@!$&()*+,;=%").find(c) != std::string_view::npos;
  });
}

bool EsCorreo(std::string_view s) {
  std::size_t arroba = s.find('@');
  // find takes the first "@", so a second "@" lands in the domain and fails EsDominio.
  if (arroba == std::string_view::npos || arroba == 0 || arroba > 64) return false;
  std::string_view usuario = s.substr(0, arroba);
  // usuario is never empty here, because arroba > 0.
  if (usuario.front() == '.' || usuario.back() == '.' ||
      !std::all_of(usuario.begin(), usuario.end(), [](char c) {
        return Alfanumerico(c) || c == '.' || c == '_' || c == '+' || c == '-';
      }))
    return false;
  return EsDominio(s.substr(arroba + 1));
}

// "subject=...&body=...": those two keys only (a mail program may take others, such as
// "attach", as an order), values without control characters.
bool EsConsultaCorreo(std::string_view q) {
  while (!q.empty()) {
    // An empty pair, as in "subject=a&&body=b", has no "=" and rejects the query; a single
    // trailing "&" ends the loop.
    std::size_t fin = std::min(q.find('&'), q.size());
    std::string_view par = q.substr(0, fin);
    std::size_t igual = par.find('=');
    if (igual == std::string_view::npos) return false;
    // Keys are compared without regard to case, so "Subject" is accepted.
    std::string clave = Mayusculas(par.substr(0, igual));
    if (clave != "SUBJECT" && clave != "BODY") return false;
    std::string_view valor = par.substr(igual + 1);
    if (std::any_of(valor.begin(), valor.end(), [](char c) {
          return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
        }))
      return false;
    q = fin == q.size() ? std::string_view() : q.substr(fin + 1);
  }
  return true;
}

}  // namespace

std::string DireccionWeb(const std::string& dato) {
  std::string s = Recortar(dato);
  for (std::string_view esquema : {"http://", "https://"})
    if (EmpiezaSinMayusculas(s, esquema)) {
      s.erase(0, esquema.size());
      break;
    }
  return EsDireccionWeb(s) ? s : std::string();
}

std::string DireccionCorreo(const std::string& dato) {
  std::string s = Recortar(dato);
  return EsCorreo(s) ? s : std::string();
}

bool DireccionAbrible(const std::string& direccion) {
  std::string_view d = direccion;
  for (std::string_view esquema : {"http://", "https://"})
    if (EmpiezaSinMayusculas(d, esquema)) return EsDireccionWeb(d.substr(esquema.size()));
  // remove_prefix(7) drops the length of "mailto:".
  if (!EmpiezaSinMayusculas(d, "mailto:")) return false;
  d.remove_prefix(7);
  // Without "?", the whole rest is the address and no query is checked.
  std::size_t pregunta = std::min(d.find('?'), d.size());
  return EsCorreo(d.substr(0, pregunta)) &&
         (pregunta == d.size() || EsConsultaCorreo(d.substr(pregunta + 1)));
}

}  // namespace cauzal
