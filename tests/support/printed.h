#pragma once
// A value as printf prints it with one pattern ("%.5f", "%.4e"): the
// digits a box shows, for tests that compare two results digit for digit.

#include <cstdio>
#include <string>

inline std::string printed(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}
