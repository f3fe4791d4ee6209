// The "C" locale object the run-time pieces read and print numbers in, whatever the process set.
#pragma once

#include <locale.h>

namespace korvane::crt {

// Created once, never freed (it must outlive every caller, including static destructors).
locale_t CLocale();

// Switches the calling thread to the "C" locale for its lifetime (snprintf has no _l form).
class ScopedCLocale {
 public:
  ScopedCLocale() : previous_(uselocale(CLocale())) {}
  ~ScopedCLocale() { uselocale(previous_); }
  ScopedCLocale(const ScopedCLocale&) = delete;
  ScopedCLocale& operator=(const ScopedCLocale&) = delete;

 private:
  locale_t previous_;
};

}  // namespace korvane::crt
