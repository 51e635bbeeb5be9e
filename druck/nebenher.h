// Work started on threads of its own, for the outputs that draw or encode a
// page in parts side by side.
#pragma once

#include <functional>
#include <system_error>
#include <thread>
#include <vector>

// Starts f on a thread of its own, which the caller joins through laeufe;
// when the system gives no further thread, f runs here and now instead.
inline void Nebenher(std::vector<std::thread> &laeufe, const std::function<void()> &f) {
  try {
    laeufe.emplace_back(f);
  } catch (const std::system_error &) {
    f();
  }
}
