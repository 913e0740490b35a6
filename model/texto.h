// Text helpers shared by every file reader and writer: the Windows-1252 code page
// of the project, settings and data files, and small string utilities.
#pragma once

#include <string>
#include <string_view>

namespace cauzal {

// Windows-1252 bytes -> UTF-8 (internal text). Every byte maps to some character;
// the five undefined positions (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to U+0081.. as Latin-1.
std::string Cp1252AUtf8(std::string_view bytes);

// UTF-8 -> Windows-1252. Characters outside the code page become '?'; invalid UTF-8
// sequences are taken byte by byte as Latin-1 so that no input is ever dropped.
std::string Utf8ACp1252(std::string_view texto);

// Code point `c` appended to `out` as UTF-8.
void AgregarUtf8(std::string& out, char32_t c);

// Blanks (space, tab) removed at both ends.
std::string Recortar(std::string_view s);

// ASCII letters and the accented Latin letters of Windows-1252 in capitals (UTF-8 in and out).
std::string Mayusculas(std::string_view s);

// Every LF becomes CR LF (lines already ending in CR LF are kept).
std::string ConFinesDeLineaCrLf(std::string_view s);

bool EmpiezaCon(std::string_view s, std::string_view prefijo);
bool TerminaCon(std::string_view s, std::string_view sufijo);

}  // namespace cauzal
