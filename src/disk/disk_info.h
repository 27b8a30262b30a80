// "Disco Varie": the disk and system information screens and the
// change-directory loop (diskInfoMenu itself is in disk_utilities.h).
#pragma once

#include <string_view>

#include "disk/disk_utilities.h"

// Italian month (1-12) and weekday (0 = Sunday .. 6) names; "" outside.
std::string_view monthName(int month);
std::string_view weekdayName(int dayOfWeek);

void freeBytesScreen();
void totalBytesScreen();
void dosVersionScreen();
void dateScreen();
void timeScreen();
void currentDirectoryScreen();
void changeDirectoryLoop();
