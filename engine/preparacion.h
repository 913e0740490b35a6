// Before every run: the data checks, the calculation order of the segments, lengths
// from coordinates and cover levels from the chambers.
#pragma once

#include "engine/contexto.h"

namespace cauzal {

bool PrepararCalculo(Sesion& s);
bool OrdenarTramos(Sesion& s);
void LongitudesDesdeCoordenadas(Proyecto& p);
void CopiarCotasTapa(Proyecto& p);
// The message box of the current EstadoCalculo (empty text for 0), and showing it.
Mensaje MensajeErrorCalculo(const Sesion& s);
void MostrarErrorCalculo(Sesion& s);

// `automatico`: a zero diameter takes the first commercial diameter instead of failing,
// and the checks go on (the automatic run starts from it).
bool PrepararCalculo(Sesion& s, bool automatico);

// EstadoCalculo holds the number the running program gives a failure. The engine names
// failures by CodigoCalculo; these translate between the two (identity in the storm
// program). A number the program does not use translates to -1.
int CodigoDelPrograma(Variante v, int codigo);
int CodigoComun(Variante v, int estado);

}  // namespace cauzal
