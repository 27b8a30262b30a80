// The connections that are nobody yet (a page loading, a socket that has not
// joined), counted by the address they come from: one address holds at most
// NewcomersPerAddress of them, so one machine cannot fill the server, and a
// connection that becomes a pupil or a teacher's screen no longer counts.
//
// A class behind one router comes from one address: 30 phones, each loading
// the page as browsers do over up to 6 connections at once, then opening its
// WebSocket, are 210 connections at the worst moment. A page's connections
// close 5 s after its last request and a socket that has not joined within
// 5 s is closed, so a second class arriving later finds them gone.
#pragma once

#include <string>
#include <unordered_map>

namespace classroom {

class Door {
  public:
    static constexpr int NewcomersPerAddress = 256;

    // A new connection from the address: counted, unless the address has
    // its fill of newcomers (false, and it is not let in).
    bool admit(const std::string& address);
    // A newcomer gone, or become somebody.
    void left(const std::string& address);
    int newcomers(const std::string& address) const;

  private:
    std::unordered_map<std::string, int> newcomers_;  // no entry for none
};

}  // namespace classroom
