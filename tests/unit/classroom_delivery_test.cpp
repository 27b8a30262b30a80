// What is still to be sent to a page: every message that must arrive, in
// order, and only the latest view and detail; a page that reads none of its
// replies is the only one that falls behind, and the teacher's screen never.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classroom/net/outgoing.h"

namespace {

using classroom::DeliveryKind;
using classroom::net::Outgoing;

std::vector<std::string> drain(Outgoing& out) {
    std::vector<std::string> sent;
    while (const auto m = out.take()) sent.push_back(*m);
    return sent;
}

void push(Outgoing& out, const std::string& name) {
    const DeliveryKind kind = name[0] == 'M'   ? DeliveryKind::Must
                              : name[0] == 'V' ? DeliveryKind::View
                                               : DeliveryKind::Detail;
    ASSERT_TRUE(out.push(kind, std::make_shared<const std::string>(name))) << name;
}

TEST(ClassDelivery, ThePageGetsEveryMustAndTheLatestViewInOrder) {
    struct Case {
        std::vector<std::string> pushed;  // M: must, V: view, D: detail
        std::vector<std::string> sent;
    };
    // clang-format off
    const Case cases[] = {
        {{"M1", "M2", "M3"},                    {"M1", "M2", "M3"}},
        {{"V1", "V2", "V3"},                    {"V3"}},
        {{"D1", "D2"},                          {"D2"}},
        {{"V1", "D1", "D2"},                    {"V1", "D2"}},
        {{"D1", "V1"},                          {"V1"}},           // the view holds the detail
        {{"M1", "V1", "M2", "V2"},              {"M1", "M2", "V2"}},
        {{"V1", "M1", "D1", "V2", "M2", "D2"},  {"M1", "V2", "M2", "D2"}},
        {{},                                    {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        Outgoing out;
        for (const std::string& name : c.pushed) push(out, name);
        EXPECT_EQ(drain(out), c.sent) << ::testing::PrintToString(c.pushed);
        EXPECT_TRUE(out.empty());
    }
}

TEST(ClassDelivery, ABurstOfViewsNeverFillsAPage) {
    Outgoing out;
    for (int i = 0; i < 100000; ++i) push(out, "V" + std::to_string(i));
    for (int i = 0; i < 100000; ++i) push(out, "D" + std::to_string(i));
    EXPECT_EQ(out.size(), 2u);
    EXPECT_EQ(drain(out), (std::vector<std::string>{"V99999", "D99999"}));
}

TEST(ClassDelivery, OnlyAPageThatReadsNoneOfItsRepliesFallsBehind) {
    Outgoing pupil;
    for (std::size_t i = 0; i < Outgoing::MaxMust; ++i) push(pupil, "M" + std::to_string(i));
    EXPECT_FALSE(pupil.push(DeliveryKind::Must, std::make_shared<const std::string>("M")));
    EXPECT_TRUE(pupil.push(DeliveryKind::View, std::make_shared<const std::string>("V")));
    // One sent makes room for one.
    pupil.take();
    EXPECT_TRUE(pupil.push(DeliveryKind::Must, std::make_shared<const std::string>("M")));

    Outgoing teacher;
    teacher.removeBound();
    for (std::size_t i = 0; i < 10 * Outgoing::MaxMust; ++i) push(teacher, "M" + std::to_string(i));
    EXPECT_EQ(teacher.size(), 10 * Outgoing::MaxMust);
    teacher.clear();
    EXPECT_EQ(teacher.take(), nullptr);
}

}  // namespace
