// "Set Up": the colour, monitor and device set-up of the creation side.
#pragma once

void setUpMenu();
