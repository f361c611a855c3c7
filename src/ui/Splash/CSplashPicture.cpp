/*
 * Reads a QImage on the worker, as QPixmap belongs to the GUI thread, where Take converts it.
 */
#include "CSplashPicture.h"

#include <QFontDatabase>

void CSplashPicture::Prepare(const QString& name)
{
    m_name = name;
    m_picture = std::async(std::launch::async, [name] {
        // Filled once for every thread, under the font database's own lock.
        QFontDatabase::families();
        return name.isEmpty() ? QImage() : QImage(name);
    });
}

QPixmap CSplashPicture::Take(const QString& name)
{
    QImage picture;
    const bool prepared = m_picture.valid() && name == m_name;
    // Collected even under another name: get waits and empties the future, so a later Take reads
    // anew.
    if (m_picture.valid())
        picture = m_picture.get();
    if (!prepared)
        return name.isEmpty() ? QPixmap() : QPixmap(name);
    return QPixmap::fromImage(std::move(picture));
}
