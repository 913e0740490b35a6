// Before every run: the data checks, the calculation order of the segments, lengths
// from coordinates and cover levels from the chambers.
#pragma once

#include "engine/contexto.h"

namespace cauzal {

// `automatico`: a zero diameter takes the first commercial diameter instead of failing,
// and the checks go on (the automatic run starts from it).
bool PrepararCalculo(Sesion& s, bool automatico);

}  // namespace cauzal
