// Any bytes as a rain-curve file (".LLV"): read, written back, carried into a storm project
// saved and read back, and pasted into the curve editor (fuzz/lluvia.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/lluvia.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  const std::string falla =
      cauzal::fuzz::LeerCurvaYReescribir(std::string_view(reinterpret_cast<const char*>(datos), n));
  if (!falla.empty()) {
    std::fprintf(stderr, "%s\n", falla.c_str());
    std::abort();
  }
  return 0;
}
