#include "model/texto.h"

#include <array>
#include <cstdint>

namespace cauzal {
namespace {

// Unicode code points of bytes 0x80..0x9F in Windows-1252; the rest is Latin-1.
constexpr std::array<char32_t, 32> kAlto = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char ACp1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (std::size_t i = 0; i < kAlto.size(); ++i)
    if (kAlto[i] == c) return static_cast<char>(0x80 + i);
  return '?';
}

// Decodes one UTF-8 sequence at s[i]; returns its length, 0 when invalid.
int DecodificarUtf8(std::string_view s, std::size_t i, char32_t& c) {
  auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = b(i);
  int n = b0 >= 0xF0 && b0 < 0xF8 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 && b0 < 0xE0 ? 2 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  c = b0 & (0x3F >> (n - 1));
  for (int k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (b(i + k) & 0x3F);
  }
  return n;
}

}  // namespace

void AgregarUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

namespace {

bool SoloAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

std::string Cp1252AUtf8(std::string_view bytes) {
  if (SoloAscii(bytes)) return std::string(bytes);  // most files: nothing to convert
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) out += ch;
    else AgregarUtf8(out, b < 0xA0 ? kAlto[b - 0x80] : char32_t{b});
  }
  return out;
}

std::string Utf8ACp1252(std::string_view texto) {
  if (SoloAscii(texto)) return std::string(texto);
  std::string out;
  out.reserve(texto.size());
  for (std::size_t i = 0; i < texto.size();) {
    auto b = static_cast<unsigned char>(texto[i]);
    if (b < 0x80) {
      out += texto[i++];
      continue;
    }
    char32_t c = 0;
    int n = DecodificarUtf8(texto, i, c);
    if (n == 0) {
      out += texto[i++];  // not UTF-8: keep the byte as it came
    } else {
      out += ACp1252(c);
      i += n;
    }
  }
  return out;
}

std::string Recortar(std::string_view s) {
  std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  std::size_t b = s.find_last_not_of(" \t");
  return std::string(s.substr(a, b - a + 1));
}

std::string Mayusculas(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    char32_t c = 0;
    int n = static_cast<unsigned char>(s[i]) < 0x80 ? 0 : DecodificarUtf8(s, i, c);
    if (n == 0) {
      char ch = s[i++];
      out += (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch;
      continue;
    }
    i += n;
    // Latin-1 lower-case letters à..þ (except ÷) have their capital 0x20 below.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) c -= 0x20;
    else if (c == 0x0161 || c == 0x017E) c -= 1;  // š ž
    else if (c == 0x0153) c = 0x0152;              // œ
    else if (c == 0xFF) c = 0x0178;                // ÿ
    AgregarUtf8(out, c);
  }
  return out;
}

std::string ConFinesDeLineaCrLf(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 16);
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r')) out += '\r';
    out += s[i];
  }
  return out;
}

bool EmpiezaCon(std::string_view s, std::string_view prefijo) {
  return s.substr(0, prefijo.size()) == prefijo;
}

bool TerminaCon(std::string_view s, std::string_view sufijo) {
  return s.size() >= sufijo.size() && s.substr(s.size() - sufijo.size()) == sufijo;
}

}  // namespace cauzal
