// The sound-effect player with files that are not whole wave sounds: the
// multimedia module never finishes loading some of them, and then every
// other sound effect that is let go waits on that load.
#include "AlarmEvent/CSoundEffectPlayer.h"
#include "AlarmEvent/CWaveFile.h"
#include "HangGuard.h"
#include "StuckFifo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

// A short tone: 16-bit mono at 11025 Hz, with the sizes its header gives.
QByteArray Wave(int samples = 1100)
{
    auto le32 = [](quint32 v) {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[i] = char(v >> (8 * i));
        return b;
    };
    auto le16 = [](quint16 v) { return QByteArray(1, char(v)) + QByteArray(1, char(v >> 8)); };
    QByteArray data;
    for (int i = 0; i < samples; ++i)
        data += le16(quint16((i % 25 < 12) ? 6000 : -6000));
    QByteArray format = le16(1) + le16(1) + le32(11025) + le32(22050) + le16(2) + le16(16);
    QByteArray body = "WAVE" + QByteArray("fmt ") + le32(quint32(format.size())) + format + "data"
                      + le32(quint32(data.size())) + data;
    return "RIFF" + le32(quint32(body.size())) + body;
}

class SoundEffectPlayerTest : public testing::Test {
protected:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(m_dir.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir m_dir;
};

struct BrokenFile {
    const char* name;
    QByteArray bytes;
};

// The files the loader waits on for ever, and two it refuses at once.
std::vector<BrokenFile> BrokenFiles()
{
    const QByteArray wave = Wave();
    return {
        {"empty.wav", QByteArray()},
        {"text.wav", QByteArray("not a wav\n")},
        {"words.wav", QByteArray("not a wave file at all, just words that run on for a while\n")},
        {"riff.wav", wave.left(12)},
        {"format-cut.wav", wave.left(20)},
        {"no-data.wav", wave.left(36)},
        {"data-cut.wav", wave.left(500)},
        {"data-header-only.wav", wave.left(44)},
    };
}

TEST_F(SoundEffectPlayerTest, OnlyWholeWaveFilesCountAsSounds)
{
    const QByteArray wave = Wave();
    const CWaveFile tone(Write("tone.wav", wave));
    EXPECT_TRUE(tone.IsComplete());
    EXPECT_EQ(tone.Milliseconds(), 99);
    EXPECT_TRUE(CWaveFile(Write("tail.wav", wave + "trailing bytes")).IsComplete());
    // A chunk the loader skips before the format, and a format chunk longer than its header.
    QByteArray listed = wave.left(12) + "LIST" + QByteArray("\x04\0\0\0", 4) + "abcd" + wave.mid(12);
    EXPECT_TRUE(CWaveFile(Write("listed.wav", listed)).IsComplete());
    QByteArray extended = wave;
    extended[16] = char(18);
    extended.insert(36, QByteArray(2, '\0'));
    EXPECT_TRUE(CWaveFile(Write("extended.wav", extended)).IsComplete());
    for (const char* name : {"Motion", "VideoAbnormal", "AlarmInput", "DeviceAbnormal"}) {
        const QString shipped = QCoreApplication::applicationDirPath() + "/Sound/" + name + ".wav";
        if (QFile::exists(shipped)) {
            EXPECT_TRUE(CWaveFile(shipped).IsComplete()) << name;
        }
    }

    for (const BrokenFile& broken : BrokenFiles())
        EXPECT_FALSE(CWaveFile(Write(broken.name, broken.bytes)).IsComplete()) << broken.name;
    EXPECT_FALSE(CWaveFile(QDir(m_dir.path()).filePath("missing.wav")).IsComplete());
    // A FIFO in a tone's place is not read: nobody would ever write to it.
    ZelvioTest::StuckFifo fifo(QDir(m_dir.path()).filePath("pipe.wav").toStdString());
    ASSERT_TRUE(fifo.Made());
    bool complete = true;
    EXPECT_TRUE(fifo.ReturnsAlone([&] { complete = CWaveFile(QString::fromStdString(fifo.Path())).IsComplete(); }));
    EXPECT_FALSE(complete);
}

// The tester's road: a good tone, a broken one and another good tone about a
// second apart, then the dialog that owns the player closes. The broken one
// never reaches the sound module.
TEST_F(SoundEffectPlayerTest, LettingGoOfThePlayerAfterABrokenFileReturns)
{
    const QString first = Write("first.wav", Wave());
    const QString second = Write("second.wav", Wave(2200));
    ZelvioTest::HangGuard guard("playing a broken sound file and letting go of the player", std::chrono::seconds(60));
    for (const BrokenFile& broken : BrokenFiles()) {
        SCOPED_TRACE(broken.name);
        const QString bad = Write(broken.name, broken.bytes);
        auto player = std::make_unique<CSoundEffectPlayer>();
        for (const QString& file : {first, bad, second}) {
            player->Play(file);
            QTest::qWait(300);
        }
        QStringList sources;
        for (const QSoundEffect* effect : player->findChildren<QSoundEffect*>())
            sources << effect->source().toLocalFile();
        EXPECT_FALSE(sources.contains(bad));
        player.reset();
    }
}

// Without an audio device a sound effect plays on for ever; the player lets
// it go once its tone would have ended, so tones do not pile up.
TEST_F(SoundEffectPlayerTest, AGoodToneIsLetGoOfOnceItsTimeIsOver)
{
    const QString tone = Write("tone.wav", Wave());
    CSoundEffectPlayer player;
    player.Play(tone);
    player.Play(tone);
    EXPECT_EQ(player.findChildren<QSoundEffect*>().size(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&player]() { return player.findChildren<QSoundEffect*>().isEmpty(); }, 10000));
}

}  // namespace
