// Columns and print titles of the sanitary calculation, results and quantities tables.
#pragma once

#include "engine/tablas_resultados.h"

namespace cauzal {

const DefinicionTablas& TablasSanitarias();

}  // namespace cauzal
