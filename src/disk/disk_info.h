// "Disco Varie": the disk and system information screens.
#pragma once

void diskInfoMenu();
