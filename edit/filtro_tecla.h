// The key filter of the table editors' edit box: which typed keys a cell accepts, by the
// input mask of its column. Pure: the caller passes the text as it stands (without any
// selected part, which the key replaces), the caret and the key, and inserts what comes back.
#pragma once

#include <optional>
#include <string_view>

namespace cauzal {

// Control keys that every mask lets through (the editor acts on them itself).
inline constexpr char32_t kTeclaRetroceso = 8;
inline constexpr char32_t kTeclaTabulador = 9;
inline constexpr char32_t kTeclaEnter = 13;
inline constexpr char32_t kTeclaEscape = 27;

// Masks:
//   ""          any key
//   "N"         letters and digits, as typed
//   "A"         letters, in capitals
//   "B"         "S" or "N" in capitals; a blank gives "S" unless the cell shows "S", then "N"
//   "V"         "B", "E" or "I";  "T" "E" or "S";  "S" "F" or "M";  "Z" "U" or "R" (capitals)
//   "FFFFFFFF"  as "########"
//   numeric     ("###0.00", "-####0.00", "0.0%" ...) digits, at most as many decimals as the
//               mask has after its "."; one decimal separator when the mask has a "."; one
//               "%" at the end when the mask has one; "-" at the start when the mask begins
//               with "-"; with a "%" in the text, digits and separator only before it.
// `texto`: the edit box's text without the selection; `cursor`: caret position in it (in
// characters); `textoCelda`: the text the cell shows (only the "B" mask reads it);
// `separador`: the user's decimal separator. Returns the character to insert, or nothing
// when the key is refused.
std::optional<char32_t> FiltrarTecla(std::u32string_view texto, int cursor, char32_t tecla,
                                     std::u32string_view mascara, char32_t separador,
                                     std::u32string_view textoCelda = {});

// Most characters the edit box takes for a column with this mask: 1 for the one-letter masks,
// no limit (0) for "N" and the empty mask, and for numeric masks room for the mask's
// decimals behind an integer part of up to 9 digits and a sign.
int LargoMaximo(std::u32string_view mascara);

}  // namespace cauzal
