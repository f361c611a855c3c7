#pragma once

#include <QString>

// What the chunks of a wave file say, read once. Complete: a RIFF (or RIFX)
// WAVE header, then a format chunk and a data chunk that both end inside the
// file. The multimedia module's loader waits for the bytes of a shorter file
// for ever, and while one load waits, every sound effect that is released
// waits on it in the thread that releases it.
class CWaveFile {
public:
    explicit CWaveFile(const QString& path);

    bool IsComplete() const { return m_complete; }
    // How long the data plays; 0 unless complete.
    qint64 Milliseconds() const { return m_milliseconds; }

private:
    bool m_complete = false;
    qint64 m_milliseconds = 0;
};
