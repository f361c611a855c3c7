#include "CSoundEffectPlayer.h"

#include "CWaveFile.h"
#include "Log/LogService.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace {

CAlarmSoundPlayer* g_player = nullptr;
// Beyond a tone's own length, for a slow start of the audio output.
constexpr qint64 kLifeMarginMs = 3000;

}  // namespace

CAlarmSoundPlayer* CAlarmSoundPlayer::Current()
{
    if (g_player)
        return g_player;
    // Made on first use and kept with the application object.
    static QPointer<CSoundEffectPlayer> own;
    if (!own)
        own = new CSoundEffectPlayer(QCoreApplication::instance());
    return own;
}

void CAlarmSoundPlayer::SetCurrent(CAlarmSoundPlayer* player)
{
    g_player = player;
}

CSoundEffectPlayer::CSoundEffectPlayer(QObject* parent) : QObject(parent) {}

void CSoundEffectPlayer::Play(const QString& file)
{
    if (!QFileInfo(file).isFile())
        return;
    // A file the sound module would never finish loading would hold up the
    // release of every other sound effect in the program for good.
    const CWaveFile wave(file);
    if (!wave.IsComplete()) {
        ZLOG(INF, "[ov][CSoundEffectPlayer::Play]Not a whole wave file, not played [%s]",
             file.toLocal8Bit().constData());
        return;
    }
    auto* effect = new QSoundEffect(this);
    // Without an audio device an effect never stops playing: it goes once
    // the tone would surely have ended.
    const qint64 life = wave.Milliseconds() + kLifeMarginMs;
    connect(effect, &QSoundEffect::statusChanged, effect, [effect, life]() {
        if (effect->status() == QSoundEffect::Ready) {
            effect->play();
            QTimer::singleShot(life, effect, &QObject::deleteLater);
        } else if (effect->status() == QSoundEffect::Error) {
            effect->deleteLater();
        }
    });
    connect(effect, &QSoundEffect::playingChanged, effect, [effect]() {
        if (!effect->isPlaying())
            effect->deleteLater();
    });
    effect->setSource(QUrl::fromLocalFile(file));
}
