// What is still to be sent to one page: every message that must arrive, in
// order, and beside them at most one view and one detail, each replaced by a
// newer one. A screen shows the latest state, so nothing queues without
// bound and no burst of joins, answers or rejoins can fill a page's queue:
// only a page that reads none of the messages it asked for falls behind.
// A view may wait without its text (a null message): it is built by the
// caller of take() when its turn comes, so it shows the state of then and is
// built once however many changes came before.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "classroom/net/reply.h"
#include "classroom/wire.h"

namespace classroom::net {

class Outgoing {
  public:
    // Replies to a page's own requests that it has not read: a page that
    // sent this many without reading one is no longer reading at all.
    static constexpr std::size_t MaxMust = 64;

    // false when the page has fallen behind MaxMust messages that must
    // arrive (and the message is dropped); never on a page without a bound.
    bool push(DeliveryKind kind, Message message);
    // The next message to send, taken out; empty when none is waiting. A
    // view waiting without its text is built by buildView, and passed over
    // when that gives none (or there is no buildView).
    Message take(const std::function<Message()>& buildView = {});
    bool empty() const { return queue_.empty(); }
    std::size_t size() const { return queue_.size(); }
    void clear();
    // The teacher's screen is never cut off for falling behind: its only
    // messages that must arrive are the replies to its own commands.
    void removeBound() { bounded_ = false; }

  private:
    struct Entry {
        DeliveryKind kind;
        Message message;
    };
    void dropPending(DeliveryKind kind);

    std::deque<Entry> queue_;
    std::size_t must_ = 0;
    bool bounded_ = true;
};

}  // namespace classroom::net
