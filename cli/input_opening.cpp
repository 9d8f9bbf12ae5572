// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "cli/input_opening.h"

#include "cli/file_walk.h"
#include "cli/input_source.h"
#include "cli/messages.h"
#include "decoder/decoder_messages.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kReadAndWrite = 0666;

// The folder walked that this thread opened last: the inputs of one folder
// come one after another, so it is opened about once per folder argument.
class WalkedFolder {
public:
    ~WalkedFolder()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // -1 with errno set when it cannot be opened.
    int open(const std::string& path)
    {
        if (fd_ >= 0 && path == path_)
            return fd_;
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        path_ = path;
        return fd_;
    }

private:
    std::string path_;
    int fd_ = -1;
};

// The permissions of the file named `path` that `input` reads, or of the
// stream behind the name where it reads a copy. A file whose name has gone
// meanwhile is kept to its owner.
mode_t permissionsOfNamed(const std::string& path, const InputSource& input)
{
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0)
        return 0600;
    mode_t bits = named.st_mode & kReadAndWrite;
    struct stat read {};
    if (S_ISREG(named.st_mode) && ::fstat(input.descriptor(), &read) == 0)
        bits &= read.st_mode;  // the file read, should the name have been given to another since
    return bits;
}

bool openNamed(const std::string& path, const InputSource::PrefixTest& readOnceWhen, InputSource& input,
               mode_t& permitted, std::string& messages)
{
    if (!input.open(path, readOnceWhen)) {
        messages += input.tooLargeToReadTwice() ? cli_messages::tooLargeToReadTwice(path)
                    : input.failedWhileCopying()
                        ? cli_messages::systemError(path, cli_messages::reasonOf(input.error()))
                        : cli_messages::missingFile(path, input.error());
        return false;
    }
    permitted = path == "-" ? kReadAndWrite : permissionsOfNamed(path, input);
    return true;
}

std::string notOpened(const std::string& path, const std::string& reason)
{
    return cli_messages::line(decoder_messages::missingFile(path), reason);
}

}  // namespace

bool openInput(const std::string& path, std::size_t walkedFolder, const InputSource::PrefixTest& readOnceWhen,
               InputSource& input, mode_t& permitted, std::string& messages)
{
    if (walkedFolder == 0)
        return openNamed(path, readOnceWhen, input, permitted, messages);
    static thread_local WalkedFolder walked;
    const std::string folderPath = path.substr(0, walkedFolder);
    const int folder = walked.open(folderPath);
    // Not blocking on a FIFO put in the file's place since the walk.
    const int fd = folder < 0 ? -1
                              : openInsideFolder(folder, folderPath, path.substr(walkedFolder), O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
        messages += errno == EXDEV ? notOpened(path, cli_messages::kLinkLeadsOut) : cli_messages::missingFile(path, errno);
        return false;
    }
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const bool opened = regular && input.openStream(fd);
    const int error = regular ? input.error() : 0;
    ::close(fd);
    if (!regular)
        messages += notOpened(path, cli_messages::kNotARegularFile);
    else if (!opened)
        messages += cli_messages::missingFile(path, error);
    permitted = st.st_mode & kReadAndWrite;
    return opened;
}
