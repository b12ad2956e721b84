// For code that used to hang: runs it on a thread of its own and, when it has not
// finished in time, reports it and ends the test program (a blocked open or an endless
// read cannot be stopped from outside). Whatever the code throws is thrown here.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <thread>

namespace quill::test {

inline void FinishesWithin(std::chrono::milliseconds limit, const std::string& what,
                           const std::function<void()>& work) {
  std::packaged_task<void()> task(work);
  std::future<void> done = task.get_future();
  std::thread(std::move(task)).detach();
  if (done.wait_for(limit) == std::future_status::timeout) {
    std::fprintf(stderr, "%s did not finish within %lld ms: it hangs\n", what.c_str(),
                 static_cast<long long>(limit.count()));
    std::fflush(stderr);
    std::_Exit(1);
  }
  done.get();
}

}  // namespace quill::test
