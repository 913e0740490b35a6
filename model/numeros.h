// Number <-> text conversions used by every file, table and label.
//
// Files always use a period, whatever the process locale: everything here is built
// on std::to_chars / std::from_chars, never on printf or strtod.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cauzal {

// Significant digits of the shortest text of a value: 7 for single, 15 for double.
enum class Precision { Simple = 7, Doble = 15 };

// Record-line form of a project file: period, no leading zero (".45", "-.5"),
// whole values without a point ("800"), exponent form where the value needs it ("1E-05").
std::string TextoRegistro(double v, Precision p = Precision::Simple);
inline std::string TextoRegistro(float v) { return TextoRegistro(double{v}, Precision::Simple); }
// TextoRegistro(v, p) appended to `destino`, for writers of very many numbers.
void AnexarTextoRegistro(std::string& destino, double v, Precision p = Precision::Simple);

// Display-number line: a blank before a value that is not negative and a blank after
// (" 12.5 ", "-3 ", " 0 ").
std::string TextoVisualizacion(float v);

// Plain conversion: the record form with one leading blank before a value that is
// not negative (" 1.2", "-.5").
std::string TextoPlano(double v, Precision p = Precision::Simple);

// Regional conversion: shortest text with the user's decimal separator, a leading
// zero before the separator ("0.5") and no leading blank.
std::string TextoRegional(double v, char separadorDecimal, Precision p = Precision::Simple);

// Format masks: "###0.00", "#0", "0.00", "#,##0.00" ... ('0' digit always shown, '#' digit
// shown when significant, '.' decimal separator, ',' thousands separator, anything else
// literal), and the named formats "Fixed", "Standard" and "Percent" (case-insensitive).
std::string FormatoMascara(double v, std::string_view mascara, char separadorDecimal = '.',
                           char separadorMiles = ',');

// A number as files hold it: optional blanks, sign, digits with or without a leading zero,
// a period, an exponent; "#TRUE#" is -1 and "#FALSE#" 0. The whole text must be the number
// (blanks at the ends allowed); an empty text is 0. Nothing else parses.
std::optional<double> LeerNumeroArchivo(std::string_view texto);

// The number a text begins with (blanks skipped, reading stops at the first character that
// cannot continue it; no number gives 0), with the given decimal separator.
double NumeroInicial(std::string_view texto, char separadorDecimal = '.');

// NumeroInicial's reading, and whether the text shows just that number: `completa` is false
// when no digit starts it or anything but blanks follows the number (an empty text is a
// complete 0). A number beyond the double range is an infinity of its sign here, never 0
// (NumeroInicial gives 0 for it); one below the range is 0.
struct LecturaNumero {
  double valor = 0;
  bool completa = true;
};
LecturaNumero LeerNumeroInicial(std::string_view texto, char separadorDecimal = '.');

// Value of a text typed by the user in their locale: the number when the whole text is one
// (thousands separators allowed in the integer part), else 0.
float ValorNumerico(std::string_view texto, char separadorDecimal, char separadorMiles);

}  // namespace cauzal
