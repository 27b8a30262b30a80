/*
 * Decides whether an address may try a join now, from its own wait, the wrong PINs of all
 * addresses and its burst of joins, in that order. The caller reports a wrong PIN after admit(),
 * which lengthens later waits.
 */
#include "classroom/join_guard.h"

#include <algorithm>

namespace classroom {
namespace {

// Addresses are looked over for ones to forget after this many joins.
constexpr int ForgetEvery = 1024;

}  // namespace

JoinGuard::Wait JoinGuard::admit(const std::string& address, TimeMs now) {
    if (++admittedSinceForgetting_ >= ForgetEvery) forgetQuiet(now);
    Address& a = addresses_[address];
    if (a.wrongPins > 0 && now - a.lastWrongAt >= ForgetAfterMs) a.wrongPins = 0;
    if (a.waitUntil > now) return {a.waitUntil - now, Why::WrongPins};
    if (const TimeMs wait = wrongInTotal_.waitMs(now); wait > 0)
        return {wait, Why::WrongPinsInTotal};
    // Taken last, so a join held back by wrong PINs uses up none of the burst.
    if (!a.joins.take(now)) return {a.joins.waitMs(now), Why::Burst};
    return {};
}

void JoinGuard::wrongPin(const std::string& address, TimeMs now) {
    wrongInTotal_.take(now);
    Address& a = addresses_[address];
    a.lastWrongAt = now;
    if (++a.wrongPins <= FreeWrongPins) return;
    // The sixth wrong PIN waits 1000 ms, the seventh 2000, the twelfth 60000 instead of 64000. The
    // limit of 16 keeps the shift from overflowing.
    const int doublings = std::min(a.wrongPins - FreeWrongPins - 1, 16);
    a.waitUntil = now + std::min(LongestWaitMs, FirstWaitMs << doublings);
}

void JoinGuard::forgetQuiet(TimeMs now) {
    admittedSinceForgetting_ = 0;
    for (auto it = addresses_.begin(); it != addresses_.end();) {
        const Address& a = it->second;
        const bool quiet = a.wrongPins == 0 || now - a.lastWrongAt >= ForgetAfterMs;
        if (quiet && a.waitUntil <= now && it->second.joins.whole(now)) {
            it = addresses_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace classroom
