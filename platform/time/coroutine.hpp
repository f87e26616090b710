#pragma once
// The coroutine library under one name, and the loop that runs a chain of routines.
//
// Where the standard library has <coroutine> we take it; the browser's compiler has it only as
// <experimental/coroutine>, with the same types.
#if __has_include(<coroutine>)
#include <coroutine>
namespace khana::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace khana::co
#else
#include <experimental/coroutine>
namespace khana::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace khana::co
#endif
#include <utility>

namespace khana::co {

// Runs a routine until the whole chain it belongs to waits. A routine that awaits another, or
// that ends while another awaits it, does not resume that one itself: it names it in its
// promise's `next` and stops, and this loop resumes it. Handing over from inside (an
// await_suspend returning the next handle) would need tail calls, which the browsers of older
// tablets do not run; this way a chain of any depth takes no stack and no such feature.
template <class Promise>
void runChain(coroutine_handle<Promise> h) {
    while (h) {
        h.resume();
        h = std::exchange(h.promise().next, {});
    }
}

}  // namespace khana::co
