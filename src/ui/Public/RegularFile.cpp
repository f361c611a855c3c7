/*
 * Opens files by name only after checking the opened descriptor itself, and reads pictures through
 * the same check. OpenChecked does the work for all three public functions: it returns a
 * descriptor its caller must close or hand on, or -1 with the reason written.
 */
#include "RegularFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qZelvio {

namespace {

void Say(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
}

// An open descriptor of a regular file of at most maxBytes, set back to
// blocking reads; -1 otherwise.
int OpenChecked(const QString& path, qint64 maxBytes, QString* reason)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty()) {
        Say(reason, QCoreApplication::translate("qZelvio", "No file is named."));
        return -1;
    }
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before its type could
    // be checked. O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps
    // the descriptor out of programs started later.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        Say(reason, QString::fromLocal8Bit(strerror(errno)));
        return -1;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        Say(reason, QCoreApplication::translate("qZelvio", "It is not a regular file."));
        return -1;
    }
    // A file of exactly maxBytes passes; a negative limit skips the test.
    if (maxBytes >= 0 && qint64(status.st_size) > maxBytes) {
        ::close(fd);
        Say(reason, QCoreApplication::translate("qZelvio", "It is larger than %1 bytes.").arg(maxBytes));
        return -1;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

}  // namespace

bool OpenRegularFile(QFile& file, const QString& path, qint64 maxBytes, QString* reason)
{
    const int fd = OpenChecked(path, maxBytes, reason);
    if (fd < 0)
        return false;
    // From here the QFile owns the descriptor and closes it; when the open fails, it is closed
    // here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        Say(reason, file.errorString());
        return false;
    }
    return true;
}

QImage ReadRegularImage(const QString& path, QString* reason)
{
    QFile file;
    if (!OpenRegularFile(file, path, -1, reason))
        return QImage();
    // The reader uses the file without owning it, so the file is declared first and outlives it.
    QImageReader reader(&file);
    const QImage image = reader.read();
    if (image.isNull())
        Say(reason, reader.errorString());
    return image;
}

bool IsRegularFile(const QString& path, qint64 maxBytes, QString* reason)
{
    const int fd = OpenChecked(path, maxBytes, reason);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

}  // namespace qZelvio
