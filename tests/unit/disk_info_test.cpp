/*
 * Checks the Italian names looked up by number: months count from 1, weekdays from 0 for Sunday,
 * and a number outside the range gives an empty text.
 */
#include "disk/disk_info.h"

#include <gtest/gtest.h>

namespace {

TEST(DiskInfo, MonthAndWeekdayNames) {
    EXPECT_EQ(monthName(1), "Gennaio");
    EXPECT_EQ(monthName(3), "Marzo");
    EXPECT_EQ(monthName(9), "Settembre");
    EXPECT_EQ(monthName(12), "Dicembre");
    EXPECT_EQ(weekdayName(0), "Domenica");
    EXPECT_EQ(weekdayName(3), "Mercoledi");
    EXPECT_EQ(weekdayName(6), "Sabato");
    for (const int outside : {-1, 0, 13, 255}) EXPECT_EQ(monthName(outside), "") << outside;
    for (const int outside : {-1, 7, 100}) EXPECT_EQ(weekdayName(outside), "") << outside;
}

}  // namespace
