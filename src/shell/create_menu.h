// "C R E A   M E N U": the hub of the creation side.
#pragma once

void createMenu();
