// Any bytes as the two delimited text files of an import (fuzz/importar.h says how they are
// cut and which options the first bytes pick): the chambers and then the segments imported
// into a new project of either program, which is saved and read back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/importar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  const std::string falla =
      cauzal::fuzz::ImportarYReleer(std::string_view(reinterpret_cast<const char*>(datos), n));
  if (!falla.empty()) {
    std::fprintf(stderr, "%s\n", falla.c_str());
    std::abort();
  }
  return 0;
}
