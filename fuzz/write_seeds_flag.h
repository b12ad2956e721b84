// Both fuzzers take -write_seeds=DIR: they write their starting corpus there and end.
#pragma once

#include <cstdlib>
#include <string>

namespace quill {

// For LLVMFuzzerInitialize: with -write_seeds=DIR among the arguments, writes the seeds
// into DIR with `write_seeds` and ends the program with the status it returns.
inline void WriteSeedsIfAsked(int argc, char** argv, int (*write_seeds)(const std::string&)) {
  const std::string flag = "-write_seeds=";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind(flag, 0) == 0) std::exit(write_seeds(arg.substr(flag.size())));
  }
}

}  // namespace quill
