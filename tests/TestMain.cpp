// The entry of every test program: the tests, then, in the sanitizer build, the leak check.
//
// The leak checker would otherwise run at exit, after the graphics driver's own exit handlers have begun
// stopping its worker threads; its thread tracer has been seen to crash on such a half-stopped thread.
// Here every fixture is torn down, every host closed and every thread of ours joined, so the check sees
// a still process. Objects that statics free later are still reachable now, so this finds no leak that
// the check at exit would not.

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();  // ends the process on a leak; the check at exit then stays off
#endif
    return result;
}
