#pragma once

#include <QString>

// Plays an alarm tone once, without blocking and without waiting for a tone
// still playing. The alarm list sounds through the current player; a test
// puts in one of its own.
class CAlarmSoundPlayer {
public:
    virtual ~CAlarmSoundPlayer() = default;
    // An absolute path; a file that is missing, unreadable or not a sound
    // plays nothing.
    virtual void Play(const QString& file) = 0;

    // The player in use: the one set, else the sound-effect player.
    static CAlarmSoundPlayer* Current();
    // Not owned; null goes back to the sound-effect player. GUI thread.
    static void SetCurrent(CAlarmSoundPlayer* player);
};
