// A full disk, as the tests can have one without a file system of their own: while it lives,
// every write of this process past `bytes` into any file fails with EFBIG (root included),
// as a write onto a full disk fails with ENOSPC.
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace cauzal::prueba {

class LimiteArchivos {
 public:
  explicit LimiteArchivos(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &antes_);
    senal_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
    rlimit nuevo = antes_;
    nuevo.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &nuevo);
  }
  ~LimiteArchivos() {
    setrlimit(RLIMIT_FSIZE, &antes_);
    std::signal(SIGXFSZ, senal_);
  }
  LimiteArchivos(const LimiteArchivos&) = delete;
  LimiteArchivos& operator=(const LimiteArchivos&) = delete;

 private:
  rlimit antes_{};
  void (*senal_)(int) = SIG_DFL;
};

}  // namespace cauzal::prueba
