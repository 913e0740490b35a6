#include "sanitary/calculo_sanitario.h"

namespace cauzal {

bool CaudalSanitario(ContextoCalculo&, int, bool) { return true; }

void CompletarTramoSanitario(ContextoCalculo&, int) {}

}  // namespace cauzal
