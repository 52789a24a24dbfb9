/*
 * Counts the allocations made through the operator new forms below and refuses those that fail_at
 * has armed. They all ask take(), which returns null on a refusal; the throwing forms turn that
 * null into std::bad_alloc, the nothrow forms pass it on.
 */
#include "tests/memory/failing_new.h"

#include <cstdlib>
#include <new>

namespace {

long g_fail_at = -1;  // off
bool g_from_then_on = false;
long g_count = 0;

bool refuse() {
  const long n = g_count++;
  // A refused call is counted too: fail_at(2, kOnce) lets calls 0 and 1 through, refuses 2 and
  // lets 3 through.
  return g_fail_at >= 0 && (n == g_fail_at || (g_from_then_on && n > g_fail_at));
}

void* take(std::size_t size) noexcept {
  if (refuse()) return nullptr;
  // malloc(0) may return null, which would look like a refusal.
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

namespace failing_new {

void fail_at(long n, Mode mode) {
  g_count = 0;
  g_from_then_on = mode == Mode::kFromThenOn;
  g_fail_at = n;
}

void stop_failing() {
  g_fail_at = -1;
  // Clears the count as well, so allocations() has to be read before this call.
  g_count = 0;
}

long allocations() { return g_count; }

}  // namespace failing_new

void* operator new(std::size_t size) {
  if (void* p = take(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = take(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return take(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return take(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
