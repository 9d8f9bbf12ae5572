#pragma once
// A folder that cannot be entered for the life of this object: its
// permissions are taken away and, when the tests run as root (whom
// permissions do not stop), file access on this thread is checked as an
// unprivileged user meanwhile (setfsuid, which also drops root's right to
// override them). The folders above must let that user through; locked()
// tells whether the folder really cannot be entered now.

#include <QByteArray>

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <utility>

class LockedFolder {
public:
    explicit LockedFolder(QByteArray path) : path_(std::move(path))
    {
        ::chmod(path_.constData(), 0);
        if (::geteuid() == 0)
            previousFsuid_ = ::setfsuid(kNobody);
    }
    ~LockedFolder()
    {
        if (previousFsuid_)
            ::setfsuid(static_cast<uid_t>(*previousFsuid_));
        ::chmod(path_.constData(), 0755);
    }
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;

    bool locked() const
    {
        const int fd = ::open(path_.constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return true;
        ::close(fd);
        return false;
    }

private:
    static constexpr uid_t kNobody = 65534;
    QByteArray path_;
    std::optional<int> previousFsuid_;
};
