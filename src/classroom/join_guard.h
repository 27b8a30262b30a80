// How fast joins may be tried. From one address: a burst of JoinBurst, then
// one every JoinRefillMs, so that nobody fills a game with made-up names
// while a class behind one router still gets in at once. Wrong PINs: one
// closes its connection; from one address the first FreeWrongPins are free
// (a typing mistake), then each makes the address wait, twice as long each
// time from FirstWaitMs up to LongestWaitMs, until it has made none for
// ForgetAfterMs; and all addresses together make at most a burst of
// TotalWrongBurst, then one every TotalWrongRefillMs. While an address waits
// its joins are not looked at, so a wait tells nothing of the PIN. The
// README works out how long finding a PIN then takes.
#pragma once

#include <string>
#include <unordered_map>

#include "classroom/allowance.h"

namespace classroom {

class JoinGuard {
  public:
    static constexpr int JoinBurst = 40;
    static constexpr TimeMs JoinRefillMs = 500;
    static constexpr int FreeWrongPins = 5;
    static constexpr TimeMs FirstWaitMs = 1000;
    static constexpr TimeMs LongestWaitMs = 60 * 1000;
    static constexpr TimeMs ForgetAfterMs = 15 * 60 * 1000;
    static constexpr int TotalWrongBurst = 100;
    static constexpr TimeMs TotalWrongRefillMs = 2000;

    enum class Why { None, Burst, WrongPins, WrongPinsInTotal };
    struct Wait {
        TimeMs ms = 0;  // 0: the join may be tried now
        Why why = Why::None;
    };

    // Whether a join from the address may be tried at now (it is counted
    // then), or how long it is to wait.
    Wait admit(const std::string& address, TimeMs now);
    // The join just admitted had a wrong PIN.
    void wrongPin(const std::string& address, TimeMs now);
    std::size_t addressesKept() const { return addresses_.size(); }

  private:
    struct Address {
        Allowance joins{JoinBurst, JoinRefillMs};
        int wrongPins = 0;
        TimeMs lastWrongAt = 0;
        TimeMs waitUntil = 0;
    };
    void forgetQuiet(TimeMs now);

    std::unordered_map<std::string, Address> addresses_;
    Allowance wrongInTotal_{TotalWrongBurst, TotalWrongRefillMs};
    int admittedSinceForgetting_ = 0;
};

}  // namespace classroom
