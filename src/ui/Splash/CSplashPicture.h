#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

#include <future>

// The splash screen's picture and the system's font list, read on a thread
// of their own while the databases load: the splash's first paint needs
// both, and neither needs the databases. Used on the GUI thread.
class CSplashPicture {
public:
    // A reading still under way is waited for when it is replaced or when
    // this goes: a future of std::async joins its thread as it goes.
    CSplashPicture() = default;
    CSplashPicture(const CSplashPicture&) = delete;
    CSplashPicture& operator=(const CSplashPicture&) = delete;

    // Starts reading the picture of that resource name; empty for none.
    void Prepare(const QString& name);
    // The picture of that name: the one prepared when the names agree (the
    // login may have changed the language since), else read now.
    QPixmap Take(const QString& name);

private:
    QString m_name;
    std::future<QImage> m_picture;
};
