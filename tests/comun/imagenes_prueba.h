// The smallest real pictures, for tests where a background image must be a picture.
#pragma once

#include <cstdint>
#include <string>

namespace cauzal::prueba {

// 1 x 1 pixel, 24 bits, 58 bytes.
inline std::string BmpDePrueba() {
  std::string b = "BM";
  auto entero = [&b](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  entero(58, 4), entero(0, 4), entero(54, 4);  // file size, reserved, offset of the pixels
  entero(40, 4), entero(1, 4), entero(1, 4), entero(1, 2), entero(24, 2);  // size, w, h, bits
  entero(0, 4), entero(4, 4), entero(2835, 4), entero(2835, 4), entero(0, 4), entero(0, 4);
  b += std::string("\x00\x00\xFF\x00", 4);  // one red pixel and the padding of its row
  return b;
}

// 1 x 1 pixel, RGB, 69 bytes.
inline std::string PngDePrueba() {
  static const char bytes[] =
      "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00"
      "\x00\x01\x08\x02\x00\x00\x00\x90\x77\x53\xDE\x00\x00\x00\x0C\x49\x44\x41\x54\x78\x9C\x63"
      "\xF8\xCF\xC0\x00\x00\x03\x01\x01\x00\xC9\xFE\x92\xEF\x00\x00\x00\x00\x49\x45\x4E\x44\xAE"
      "\x42\x60\x82";
  return std::string(bytes, sizeof bytes - 1);
}

}  // namespace cauzal::prueba
