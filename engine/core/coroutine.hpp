#pragma once
// The coroutine support types, from <coroutine> or, in libraries that only have the draft
// (emscripten's), from <experimental/coroutine>.

#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace eng::coro
#else
#include <experimental/coroutine>
namespace eng::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace eng::coro
#endif
