#include "edit/filtro_tecla.h"

#include <algorithm>

namespace cauzal {

namespace {

char32_t Mayuscula(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  // Latin-1 accented small letters (U+00E0..U+00FE except the division sign).
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  return c;
}

bool EsLetra(char32_t c) {
  if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) return true;
  return c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7;
}

bool EsDigito(char32_t c) { return c >= U'0' && c <= U'9'; }

std::optional<char32_t> Uno(char32_t tecla, std::u32string_view permitidas) {
  char32_t c = Mayuscula(tecla);
  if (permitidas.find(c) != std::u32string_view::npos) return c;
  return std::nullopt;
}

int Decimales(std::u32string_view mascara) {
  auto punto = mascara.find(U'.');
  if (punto == std::u32string_view::npos) return 0;
  int n = 0;
  for (auto i = punto + 1; i < mascara.size(); ++i)
    if (mascara[i] == U'0' || mascara[i] == U'#') ++n;
  return n;
}

std::optional<char32_t> Numerica(std::u32string_view texto, int cursor, char32_t tecla,
                                 std::u32string_view mascara, char32_t separador) {
  const auto npos = std::u32string_view::npos;
  const auto posSeparador = texto.find(separador);
  const auto posPorcentaje = texto.find(U'%');
  const std::size_t caret = static_cast<std::size_t>(std::clamp<int>(cursor, 0, int(texto.size())));
  const bool antesDelPorcentaje = posPorcentaje == npos || caret <= posPorcentaje;
  if (EsDigito(tecla)) {
    if (!antesDelPorcentaje) return std::nullopt;
    // Nothing goes in front of the sign.
    if (caret == 0 && !texto.empty() && texto[0] == U'-') return std::nullopt;
    if (posSeparador != npos && caret > posSeparador) {
      std::size_t fin = posPorcentaje == npos ? texto.size() : posPorcentaje;
      int escritos = static_cast<int>(fin - posSeparador - 1);
      if (escritos >= Decimales(mascara)) return std::nullopt;
    }
    return tecla;
  }
  if (tecla == separador) {
    if (mascara.find(U'.') == npos || posSeparador != npos || !antesDelPorcentaje)
      return std::nullopt;
    if (caret == 0 && !texto.empty() && texto[0] == U'-') return std::nullopt;
    return tecla;
  }
  if (tecla == U'%') {
    if (mascara.find(U'%') == npos || posPorcentaje != npos || caret != texto.size())
      return std::nullopt;
    return tecla;
  }
  if (tecla == U'-') {
    if (mascara.empty() || mascara[0] != U'-' || caret != 0 || texto.find(U'-') != npos)
      return std::nullopt;
    return tecla;
  }
  return std::nullopt;
}

}  // namespace

std::optional<char32_t> FiltrarTecla(std::u32string_view texto, int cursor, char32_t tecla,
                                     std::u32string_view mascara, char32_t separador,
                                     std::u32string_view textoCelda) {
  if (tecla == kTeclaRetroceso || tecla == kTeclaTabulador || tecla == kTeclaEnter ||
      tecla == kTeclaEscape)
    return tecla;
  if (mascara.empty()) return tecla;
  if (mascara == U"N") {
    if (EsLetra(tecla) || EsDigito(tecla)) return tecla;
    return std::nullopt;
  }
  if (mascara == U"A") {
    if (EsLetra(tecla)) return Mayuscula(tecla);
    return std::nullopt;
  }
  if (mascara == U"B") {
    if (tecla == U' ') return textoCelda == U"S" ? U'N' : U'S';
    return Uno(tecla, U"SN");
  }
  if (mascara == U"V") return Uno(tecla, U"BEI");
  if (mascara == U"T") return Uno(tecla, U"ES");
  if (mascara == U"S") return Uno(tecla, U"FM");
  if (mascara == U"Z") return Uno(tecla, U"UR");
  if (mascara == U"FFFFFFFF") return Numerica(texto, cursor, tecla, U"########", separador);
  return Numerica(texto, cursor, tecla, mascara, separador);
}

int LargoMaximo(std::u32string_view mascara) {
  if (mascara.empty() || mascara == U"N") return 0;
  if (mascara.size() == 1) return 1;
  if (mascara == U"FFFFFFFF") return 9;
  int decimales = Decimales(mascara);
  int largo = 9 + (decimales > 0 ? 1 + decimales : 0);
  if (mascara[0] == U'-') ++largo;
  if (mascara.find(U'%') != std::u32string_view::npos) ++largo;
  return largo;
}

}  // namespace cauzal
