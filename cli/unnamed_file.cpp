#include "cli/unnamed_file.h"

#include "platform/user_folders.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <string>
#include <unistd.h>

int unnamedFileInPrivateFolder()
{
    static const std::string folder = platform::privateFolder().string();
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0)
        return fd;
    if (errno != ENOENT && errno != EACCES && errno != EROFS && errno != ENOSPC) {
        std::string name = folder + "/spool.XXXXXX";  // a file system without O_TMPFILE
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0)
            ::unlink(name.c_str());
    }
    return fd;
}

int unnamedFileInMemory() { return ::memfd_create("sorafumi-spool", MFD_CLOEXEC); }
