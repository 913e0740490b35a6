// The web and mail addresses the program hands to the desktop. They come from a data file
// ("PROGRAMA.DAT"), so nothing but a plain http(s) or mailto address may pass: a local file,
// another scheme or a mail link that attaches files would be opened by whatever handles it.
#pragma once

#include <string>

namespace cauzal {

// The web address of the program data as the help menu opens it after "http://": a host
// name (letters, digits, "-" and "."), an optional port and path. An "http://" or
// "https://" the file may carry is dropped. Empty when it is anything else.
std::string DireccionWeb(const std::string& dato);

// The support address of the program data when it is a plain one ("nombre@dominio.ext",
// letters, digits and ". _ + -" only); empty otherwise.
std::string DireccionCorreo(const std::string& dato);

// Whether the desktop may open `direccion`: "http://" or "https://" and a web address as
// above (with query and fragment), or "mailto:", a plain address and at most a subject and a
// body.
bool DireccionAbrible(const std::string& direccion);

}  // namespace cauzal
