/*
 * Keeps the queue of one page, where new views and details push out the older ones and messages of
 * kind Must are counted against a bound. push files a message by its kind and take removes the
 * next one to send. must_ equals the number of Must entries in the queue, so push, take and clear
 * change both together.
 */
#include "classroom/net/outgoing.h"

#include <algorithm>

namespace classroom::net {

void Outgoing::dropPending(DeliveryKind kind) {
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                [kind](const Entry& e) { return e.kind == kind; }),
                 queue_.end());
}

bool Outgoing::push(DeliveryKind kind, Message message) {
    switch (kind) {
        case DeliveryKind::Must:
            // With 64 waiting the next one is refused, and the queue stays as it was.
            if (bounded_ && must_ >= MaxMust) return false;
            ++must_;
            break;
        case DeliveryKind::View:
            // A view holds everything an earlier view or detail said.
            dropPending(DeliveryKind::View);
            dropPending(DeliveryKind::Detail);
            break;
        case DeliveryKind::Detail:
            // A waiting view stays, and the newer detail follows it.
            dropPending(DeliveryKind::Detail);
            break;
    }
    queue_.push_back({kind, std::move(message)});
    return true;
}

Message Outgoing::take(const std::function<Message()>& buildView) {
    while (!queue_.empty()) {
        Entry next = std::move(queue_.front());
        queue_.pop_front();
        if (next.kind == DeliveryKind::Must) --must_;
        if (next.message) return std::move(next.message);
        if (next.kind == DeliveryKind::View && buildView) {
            if (Message built = buildView()) return built;
        }
    }
    return nullptr;
}

void Outgoing::clear() {
    queue_.clear();
    must_ = 0;
}

}  // namespace classroom::net
