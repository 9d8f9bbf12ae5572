#pragma once
// A file that cannot be read for the life of this object: its permissions
// are taken away and, when the tests run as root (whom permissions do not
// stop), file access on this thread is checked as an unprivileged user
// meanwhile (setfsuid, which also drops root's right to override them).
// The folders above the file must let that user through; readable()
// tells whether the file really is unreadable now.

#include <QByteArray>

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <utility>

class UnreadableFile {
public:
    explicit UnreadableFile(QByteArray path) : path_(std::move(path))
    {
        ::chmod(path_.constData(), 0);
        if (::geteuid() == 0)
            previousFsuid_ = ::setfsuid(kNobody);
    }
    ~UnreadableFile()
    {
        if (previousFsuid_)
            ::setfsuid(static_cast<uid_t>(*previousFsuid_));
        ::chmod(path_.constData(), 0644);
    }
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

    bool readable() const
    {
        const int fd = ::open(path_.constData(), O_RDONLY);
        if (fd < 0)
            return false;
        ::close(fd);
        return true;
    }

private:
    static constexpr uid_t kNobody = 65534;
    QByteArray path_;
    std::optional<int> previousFsuid_;
};
