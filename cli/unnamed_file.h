#pragma once
// A file without a name in the program's private per-user folder: it takes
// no room once its descriptor is closed, whatever happens to the process.
// Where that folder cannot be written, the file lives in memory instead.

// The descriptor (read and write), or -1 with errno set.
int unnamedFile();

// The same in the private folder only: -1 with errno set where the folder
// cannot hold one.
int unnamedFileInPrivateFolder();

// The same in memory only.
int unnamedFileInMemory();
