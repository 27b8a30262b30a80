// Who comes in, counted by address: the connections that are nobody yet,
// the joins an address may try, and the wrong PINs, per address with a
// growing wait and in total. No clock but the times handed over.
#include <gtest/gtest.h>

#include <string>

#include "classroom/allowance.h"
#include "classroom/door.h"
#include "classroom/join_guard.h"

namespace {

using namespace classroom;

TEST(ClassDoor, AnAddressHoldsABoundedNumberOfNewcomers) {
    Door door;
    for (int i = 0; i < Door::NewcomersPerAddress; ++i) ASSERT_TRUE(door.admit("10.0.0.2")) << i;
    EXPECT_FALSE(door.admit("10.0.0.2"));
    EXPECT_EQ(door.newcomers("10.0.0.2"), Door::NewcomersPerAddress);
    // Another machine comes in at once; one gone, or become somebody, makes room.
    EXPECT_TRUE(door.admit("10.0.0.3"));
    door.left("10.0.0.2");
    EXPECT_TRUE(door.admit("10.0.0.2"));
    for (int i = 0; i < Door::NewcomersPerAddress; ++i) door.left("10.0.0.2");
    door.left("10.0.0.2");
    door.left("10.0.0.9");
    EXPECT_EQ(door.newcomers("10.0.0.2"), 0);
    EXPECT_EQ(door.newcomers("10.0.0.3"), 1);
}

TEST(ClassAllowance, ABurstThenOneEveryRefill) {
    Allowance a(3, 100);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(a.take(1000));
    EXPECT_FALSE(a.take(1000));
    EXPECT_EQ(a.waitMs(1000), 100);
    EXPECT_EQ(a.waitMs(1060), 40);
    EXPECT_FALSE(a.whole(1060));
    EXPECT_TRUE(a.take(1100));
    EXPECT_EQ(a.waitMs(1100), 100);
    EXPECT_TRUE(a.whole(1400));
}

constexpr TimeMs Start = 1'000'000;

// A wrong PIN from the address, as soon as it may try one.
void guessWrong(JoinGuard& guard, const std::string& address, TimeMs& now) {
    if (const TimeMs wait = guard.admit(address, now).ms; wait > 0) {
        now += wait;
        ASSERT_EQ(guard.admit(address, now).ms, 0);
    }
    guard.wrongPin(address, now);
}

// A class behind one router joins at once; beyond the burst one more every
// refill, while another address joins at once all along.
TEST(ClassJoinGuard, JoinsFromOneAddressComeInABurstThenOneAtATime) {
    JoinGuard guard;
    for (int i = 0; i < JoinGuard::JoinBurst; ++i)
        ASSERT_EQ(guard.admit("router", Start).ms, 0) << i;
    const JoinGuard::Wait wait = guard.admit("router", Start);
    EXPECT_EQ(wait.ms, JoinGuard::JoinRefillMs);
    EXPECT_EQ(wait.why, JoinGuard::Why::Burst);
    EXPECT_EQ(guard.admit("phone", Start).ms, 0);
    EXPECT_EQ(guard.admit("router", Start + JoinGuard::JoinRefillMs).ms, 0);
    EXPECT_GT(guard.admit("router", Start + JoinGuard::JoinRefillMs).ms, 0);
}

// The k-th wrong PIN from one address: the first few free, then a wait that
// doubles up to its longest; the joins during a wait are not looked at.
TEST(ClassJoinGuard, WrongPinsMakeAnAddressWaitLongerEachTime) {
    struct Case {
        int wrong;  // the k-th wrong PIN
        TimeMs waitMs;
    };
    // clang-format off
    const Case cases[] = {
        {1, 0}, {5, 0}, {6, 1000}, {7, 2000}, {8, 4000}, {11, 32000}, {12, 60000}, {20, 60000},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wrong);
        JoinGuard guard;
        TimeMs now = Start;
        for (int k = 1; k <= c.wrong; ++k) guessWrong(guard, "guesser", now);
        const JoinGuard::Wait wait = guard.admit("guesser", now);
        EXPECT_EQ(wait.ms, c.waitMs);
        if (c.waitMs > 0) {
            EXPECT_EQ(wait.why, JoinGuard::Why::WrongPins);
            EXPECT_EQ(guard.admit("guesser", now + c.waitMs - 1).ms, 1);
        }
        EXPECT_EQ(guard.admit("classmate", now).ms, 0);
    }
}

TEST(ClassJoinGuard, AQuietAddressIsForgiven) {
    JoinGuard guard;
    TimeMs now = Start;
    for (int k = 0; k < 12; ++k) guessWrong(guard, "guesser", now);
    EXPECT_EQ(guard.admit("guesser", now + 1000).ms, JoinGuard::LongestWaitMs - 1000);
    now += JoinGuard::ForgetAfterMs;
    for (int k = 0; k < JoinGuard::FreeWrongPins; ++k) {
        ASSERT_EQ(guard.admit("guesser", now).ms, 0) << k;
        guard.wrongPin("guesser", now);
    }
}

// Guesses from many addresses: all of them together make a burst, then one
// every refill; a join from anywhere waits while there is none.
TEST(ClassJoinGuard, WrongPinsFromEverywhereAreBoundedInTotal) {
    JoinGuard guard;
    for (int i = 0; i < JoinGuard::TotalWrongBurst; ++i) {
        const std::string address = "10.1." + std::to_string(i);
        ASSERT_EQ(guard.admit(address, Start).ms, 0);
        guard.wrongPin(address, Start);
    }
    const JoinGuard::Wait wait = guard.admit("10.2.0.1", Start);
    EXPECT_EQ(wait.ms, JoinGuard::TotalWrongRefillMs);
    EXPECT_EQ(wait.why, JoinGuard::Why::WrongPinsInTotal);
    EXPECT_EQ(guard.admit("10.2.0.1", Start + JoinGuard::TotalWrongRefillMs).ms, 0);
}

TEST(ClassJoinGuard, AddressesOfTheQuietAreNotKept) {
    JoinGuard guard;
    for (int i = 0; i < 5000; ++i) guard.admit("10.3." + std::to_string(i), Start);
    guard.wrongPin("10.3.0", Start);
    EXPECT_GE(guard.addressesKept(), 1000u);
    // Much later, the next thousand joins look the addresses over.
    for (int i = 0; i < 2048; ++i) guard.admit("10.4.0.1", Start + 10 * 60 * 1000);
    EXPECT_LE(guard.addressesKept(), 3u);
}

}  // namespace
