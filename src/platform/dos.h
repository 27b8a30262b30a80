// DOS services on Linux: drives and paths, 8.3 names, files of records with
// the pending I/O error, directory search, disk sizes and the DOS version.
// (Date and time are in clock.h.)
#pragma once

#include "platform/dos_disk.h"
#include "platform/dos_drives.h"
#include "platform/dos_errors.h"
#include "platform/dos_files.h"
#include "platform/dos_names.h"
#include "platform/dos_search.h"
