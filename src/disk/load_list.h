// Loading a question file into memory, or appending one to it.
#pragma once

void loadList();
void appendList();
