#pragma once

// The coroutine library types under one name. Standard libraries from before C++20
// support was complete (libc++ 13, the browser build's) have them only in
// <experimental/coroutine>; the compiler finds either.
#if __has_include(<coroutine>)
#include <coroutine>
namespace coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace coro
#else
#include <experimental/coroutine>
namespace coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace coro
#endif
