#pragma once

#include "CAlarmSoundPlayer.h"

#include <QObject>

// The alarm tones through the multimedia module: one sound effect per tone,
// gone once it has played or failed. A file that is not a whole wave sound
// is not played; a machine without an audio device plays nothing and
// reports nothing.
class CSoundEffectPlayer : public QObject, public CAlarmSoundPlayer {
    Q_OBJECT
public:
    explicit CSoundEffectPlayer(QObject* parent = nullptr);
    void Play(const QString& file) override;
};
