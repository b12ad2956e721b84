// Test names for value-parameterised cases, made from the case's description.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace quill::test {

// "left wraps within the row" -> "left_wraps_within_the_row": Google Test takes only
// letters, digits and underscores.
inline std::string CaseName(std::string_view what) {
  std::string name;
  for (const char c : what) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

}  // namespace quill::test
