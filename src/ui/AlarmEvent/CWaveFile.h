#pragma once

#include <QString>

// Whether a file holds a whole wave sound as the multimedia module reads it:
// a RIFF (or RIFX) WAVE header, then a format chunk and a data chunk that both
// end inside the file. That module's loader waits for the bytes of a shorter
// file for ever, and while one load waits, every sound effect that is released
// waits on it in the thread that releases it.
class CWaveFile {
public:
    static bool IsComplete(const QString& path);
};
