#include "CSoundEffectPlayer.h"

#include "CWaveFile.h"
#include "Log/LogService.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace {

CAlarmSoundPlayer* g_player = nullptr;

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
    if (!CWaveFile::IsComplete(file)) {
        ZLOG(INF, "[ov][CSoundEffectPlayer::Play]Not a whole wave file, not played [%s]",
             file.toLocal8Bit().constData());
        return;
    }
    auto* effect = new QSoundEffect(this);
    connect(effect, &QSoundEffect::statusChanged, effect, [effect]() {
        if (effect->status() == QSoundEffect::Ready)
            effect->play();
        else if (effect->status() == QSoundEffect::Error)
            effect->deleteLater();
    });
    connect(effect, &QSoundEffect::playingChanged, effect, [effect]() {
        if (!effect->isPlaying())
            effect->deleteLater();
    });
    effect->setSource(QUrl::fromLocalFile(file));
}
