// The key filter of the table editors, as a table of cases over every kind of mask.
#include <gtest/gtest.h>

#include "edit/filtro_tecla.h"

namespace cauzal {
namespace {

struct Caso {
  const char32_t* mascara;
  const char32_t* texto;
  int cursor;
  char32_t tecla;
  char32_t separador;
  std::optional<char32_t> esperado;  // nullopt: refused
  const char32_t* celda = U"";
};

constexpr auto No = std::nullopt;

const Caso kCasos[] = {
    // Control keys pass every mask.
    {U"B", U"", 0, kTeclaRetroceso, U'.', kTeclaRetroceso},
    {U"0.00", U"1.25", 4, kTeclaTabulador, U'.', kTeclaTabulador},
    {U"A", U"", 0, kTeclaEnter, U'.', kTeclaEnter},
    {U"V", U"", 0, kTeclaEscape, U'.', kTeclaEscape},
    // Empty mask: anything.
    {U"", U"", 0, U'?', U'.', U'?'},
    {U"", U"C-", 2, U'3', U'.', U'3'},
    // "N": letters and digits as typed.
    {U"N", U"", 0, U'c', U'.', U'c'},
    {U"N", U"1", 1, U'7', U'.', U'7'},
    {U"N", U"", 0, U'ñ', U'.', U'ñ'},
    {U"N", U"", 0, U'-', U'.', No},
    {U"N", U"", 0, U' ', U'.', No},
    // "A": letters in capitals.
    {U"A", U"", 0, U'q', U'.', U'Q'},
    {U"A", U"", 0, U'é', U'.', U'É'},
    {U"A", U"", 0, U'5', U'.', No},
    // "B": S/N in capitals; a blank flips what the cell shows.
    {U"B", U"", 0, U's', U'.', U'S'},
    {U"B", U"", 0, U'N', U'.', U'N'},
    {U"B", U"", 0, U' ', U'.', U'N', U"S"},
    {U"B", U"", 0, U' ', U'.', U'S', U"N"},
    {U"B", U"", 0, U' ', U'.', U'S', U""},
    {U"B", U"", 0, U'x', U'.', No},
    // One-letter choices.
    {U"V", U"", 0, U'e', U'.', U'E'},
    {U"V", U"", 0, U'i', U'.', U'I'},
    {U"V", U"", 0, U'a', U'.', No},
    {U"T", U"", 0, U's', U'.', U'S'},
    {U"T", U"", 0, U'b', U'.', No},
    {U"S", U"", 0, U'm', U'.', U'M'},
    {U"S", U"", 0, U's', U'.', No},
    {U"Z", U"", 0, U'r', U'.', U'R'},
    {U"Z", U"", 0, U'e', U'.', No},
    // Numeric: digits, decimals up to the mask's, one separator in the user's locale.
    {U"##0.000", U"", 0, U'7', U'.', U'7'},
    {U"##0.000", U"1.23", 4, U'4', U'.', U'4'},
    {U"##0.000", U"1.234", 5, U'5', U'.', No},   // a fourth decimal
    {U"##0.000", U"1.234", 0, U'5', U'.', U'5'},  // digits before the separator still go in
    {U"##0.000", U"1.234", 1, U'.', U'.', No},   // a second separator
    {U"##0.000", U"12", 2, U'.', U'.', U'.'},
    {U"##0.000", U"12", 2, U',', U',', U','},    // a comma where the locale writes one
    {U"##0.000", U"12", 2, U'.', U',', No},      // ... and then a period is refused
    {U"#0", U"12", 2, U'.', U'.', No},           // no decimals in the mask
    {U"0.00", U"12.2", 4, U'5', U'.', U'5'},     // 12.25 in a restriction
    {U"0.00", U"", 0, U'a', U'.', No},
    {U"0.00", U"", 0, U'-', U'.', No},           // no sign without "-" in the mask
    // Sign: only at the start of a "-" mask, once, and nothing in front of it.
    {U"-####0.00", U"", 0, U'-', U'.', U'-'},
    {U"-####0.00", U"12", 0, U'-', U'.', U'-'},
    {U"-####0.00", U"12", 1, U'-', U'.', No},
    {U"-####0.00", U"-12", 0, U'-', U'.', No},
    {U"-####0.00", U"-12", 0, U'3', U'.', No},
    {U"-####0.00", U"-12", 1, U'3', U'.', U'3'},
    {U"-####0.00", U"-12.34", 6, U'5', U'.', No},
    // Percent: once, at the end; digits and separator only before it.
    {U"0.0%", U"12", 2, U'%', U'.', U'%'},
    {U"0.0%", U"12", 1, U'%', U'.', No},
    {U"0.0%", U"12%", 3, U'%', U'.', No},
    {U"0.0%", U"12%", 3, U'5', U'.', No},
    {U"0.0%", U"12%", 2, U'5', U'.', U'5'},
    {U"0.0%", U"12%", 2, U'.', U'.', U'.'},
    {U"0.0%", U"1.5%", 3, U'5', U'.', No},       // one decimal before the percent sign
    {U"0.00", U"1", 1, U'%', U'.', No},
    // "FFFFFFFF" is read as "########": digits, no separator.
    {U"FFFFFFFF", U"", 0, U'9', U'.', U'9'},
    {U"FFFFFFFF", U"9", 1, U'.', U'.', No},
    {U"FFFFFFFF", U"", 0, U'F', U'.', No},
};

TEST(FiltroTecla, TablaDeCasos) {
  for (const Caso& c : kCasos) {
    auto r = FiltrarTecla(c.texto, c.cursor, c.tecla, c.mascara, c.separador, c.celda);
    std::u32string m(c.mascara), t(c.texto);
    SCOPED_TRACE(::testing::Message() << "mask of " << m.size() << " chars, text of " << t.size()
                                      << " chars, caret " << c.cursor << ", key U+"
                                      << std::hex << static_cast<unsigned>(c.tecla));
    EXPECT_EQ(r, c.esperado);
  }
}

TEST(FiltroTecla, LargoDelCampo) {
  EXPECT_EQ(LargoMaximo(U"N"), 0);
  EXPECT_EQ(LargoMaximo(U""), 0);
  EXPECT_EQ(LargoMaximo(U"B"), 1);
  // A restriction of 12.25 and a level of -1234.56 fit.
  EXPECT_GE(LargoMaximo(U"0.00"), 5);
  EXPECT_GE(LargoMaximo(U"-####0.00"), 8);
}

}  // namespace
}  // namespace cauzal
