/*
 * Pins down how simulated time drives the program: nothing here waits for real time. Periodic
 * timers need the message queue to be pumped, which RunFor does as it advances, while Sleep alone
 * only lets them fall due. Events set with After run during Sleep itself.
 */
#include "platform/sim/sim_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace vardel::sim {
namespace {

TEST(SimClock, TickWrapsAndUnsignedDifferencesStayRight) {
    SimClock clock(0xFFFFFF00u);
    const uint32_t start = clock.TickCount();
    clock.Sleep(0x200);
    // 0xFFFFFF00 + 0x200 passes 2^32 and leaves 0x100. The unsigned difference 0x100 - 0xFFFFFF00
    // wraps back to 0x200, so elapsed time stays right across the wrap.
    EXPECT_EQ(clock.TickCount(), 0x100u);
    EXPECT_EQ(TicksSince(clock, start), 0x200u);
}

TEST(SimClock, TimersFireOnlyWhilePumpingAndOncePerPump) {
    SimClock clock;
    int fired = 0;
    clock.Arm(1, 100, [&] { ++fired; });
    clock.Sleep(1000);
    EXPECT_EQ(fired, 0);
    clock.PumpMessages();
    clock.PumpMessages();
    EXPECT_EQ(fired, 1);  // one timer message however long the queue was not read
    clock.RunFor(1000);
    // Ten more periods of 100 in 1000, on top of the single one before.
    EXPECT_EQ(fired, 11);
    clock.Kill(1);
    clock.RunFor(1000);
    EXPECT_EQ(fired, 11);
    EXPECT_FALSE(clock.IsArmed(1));
}

TEST(SimClock, ShortPeriodsAreRaisedToTheSystemMinimum) {
    SimClock clock;
    clock.Arm(5, 1, [] {});
    clock.RunFor(100);
    // A period of 1 is treated as 10, hence 10 calls in 100 and not 100.
    EXPECT_EQ(clock.FireCount(5), 10u);
}

TEST(SimClock, HandlersMayPumpAndRearm) {
    // A handler that kills its timer, waits while pumping (other timers keep running)
    // and re-arms, as the main cycle's handlers do.
    SimClock clock;
    std::vector<std::pair<uint32_t, uint32_t>> log;  // (timer, tick)
    clock.Arm(2, 20, [&] { log.emplace_back(2, clock.TickCount()); });
    clock.Arm(1, 500, [&] {
        // The handler removes itself while it runs and goes on using its captures, so the clock
        // must keep the running callable alive until it returns.
        clock.Kill(1);
        log.emplace_back(1, clock.TickCount());
        const uint32_t start = clock.TickCount();
        while (TicksSince(clock, start) < 100) {
            clock.PumpMessages();
            clock.Sleep(1);
        }
        clock.Arm(1, 500, [] {});
    });
    // The wait inside the handler starts at 500 and carries the clock to 600, beyond the 520 asked
    // for here.
    clock.RunFor(520);
    ASSERT_FALSE(log.empty());
    const auto firstOfOne = std::find(log.begin(), log.end(), std::pair<uint32_t, uint32_t>{1, 500});
    ASSERT_NE(firstOfOne, log.end());
    const auto nested = std::count_if(firstOfOne, log.end(), [](const auto& e) { return e.first == 2 && e.second < 600; });
    EXPECT_EQ(nested, 5);  // at 500, 520, ..., 580 inside the wait
    EXPECT_TRUE(clock.IsArmed(1));
}

TEST(SimClock, ScheduledEventsRunInTimeOrderAsTimePasses) {
    SimClock clock;
    std::vector<int> order;
    clock.After(300, [&] { order.push_back(3); });
    clock.After(100, [&] { order.push_back(1); });
    clock.After(200, [&] {
        order.push_back(2);
        EXPECT_EQ(clock.Elapsed(), 200u);
    });
    // The events were added as 300, 100, 200 but run by due time; at 150 only the first is due.
    clock.Sleep(150);
    EXPECT_EQ(order, (std::vector<int>{1}));
    clock.Sleep(1000);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace vardel::sim
