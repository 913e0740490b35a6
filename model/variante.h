#pragma once

namespace cauzal {

// Which of the two programs is running: storm water (tormen) or sanitary (cloacal).
enum class Variante { Pluvial, Sanitario };

}  // namespace cauzal
