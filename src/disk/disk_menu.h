// The disk menu of the creation side.
#pragma once

// "D I S C O": load, save, save as, append, disk utilities, back.
void diskMenu();
