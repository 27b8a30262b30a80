// What passes between the class and the network, and nothing of the game:
// the number a connection is known by, the longest message a page may send,
// and how a message sent to a page is to be delivered. The network's side
// includes this alone of the rules, so a change to the game rebuilds only
// the rules and the files that truly use them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace classroom {

using ConnectionId = std::uint64_t;  // 0 is no connection

inline constexpr std::size_t MaxMessageBytes = 512;

// A page needs every message of some kinds and only the latest of others:
//   Must    each one arrives, in order (a welcome, an answer's verdict, a
//           refusal, the news of a removal)
//   View    the page's whole screen: a newer one replaces one not yet sent
//   Detail  a change to the last view (how many have answered): a newer
//           detail replaces it, and so does a newer view, which holds it
enum class DeliveryKind { Must, View, Detail };

}  // namespace classroom
