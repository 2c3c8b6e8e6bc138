#pragma once

namespace kinscope::test {

// How long a test waits for something that takes milliseconds on a quiet machine: a file's load,
// a page from the test server, a window closing. Generous, so that a busy machine or a sanitizer
// build never fails a test that is right; a wait that never ends still fails at it.
inline constexpr int kEventBound = 60'000;

} // namespace kinscope::test
