// How many files and sockets the program may hold open at once: Linux gives
// a process 1024 unless it asks for the most it is allowed, and a class of a
// thousand phones arriving together needs several thousand.
#pragma once

namespace classroom::server {

// Raises the soft limit to the hard one; the limit now in force.
long raiseFileLimit();

// The connections the server lets in at once within that limit, keeping
// some for the program's own files.
int connectionsWithin(long fileLimit);

}  // namespace classroom::server
