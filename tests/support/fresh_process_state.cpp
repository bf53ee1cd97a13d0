// Every test starts from the process-wide state of program start, as a fresh process
// would, whatever ran before it in this process (tests run in any order: --gtest_shuffle).
#include <gtest/gtest.h>

#include "app/process_state.h"

namespace vardel::test {
namespace {

class FreshProcessState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ResetProcessState(); }
};

// Registered before main runs the tests; the listener list owns the listener.
const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
    return true;
}();

}  // namespace
}  // namespace vardel::test
