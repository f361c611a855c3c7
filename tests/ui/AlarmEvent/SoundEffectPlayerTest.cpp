// The sound-effect player with files that are not whole wave sounds: the
// multimedia module never finishes loading some of them, and then every
// other sound effect that is let go waits on that load.
#include "AlarmEvent/CSoundEffectPlayer.h"
#include "AlarmEvent/CWaveFile.h"
#include "HangGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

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
    EXPECT_TRUE(CWaveFile::IsComplete(Write("tone.wav", wave)));
    EXPECT_TRUE(CWaveFile::IsComplete(Write("tail.wav", wave + "trailing bytes")));
    // A chunk the loader skips before the format, and a format chunk longer than its header.
    QByteArray listed = wave.left(12) + "LIST" + QByteArray("\x04\0\0\0", 4) + "abcd" + wave.mid(12);
    EXPECT_TRUE(CWaveFile::IsComplete(Write("listed.wav", listed)));
    QByteArray extended = wave;
    extended[16] = char(18);
    extended.insert(36, QByteArray(2, '\0'));
    EXPECT_TRUE(CWaveFile::IsComplete(Write("extended.wav", extended)));
    for (const char* tone : {"Motion", "VideoAbnormal", "AlarmInput", "DeviceAbnormal"}) {
        const QString shipped = QCoreApplication::applicationDirPath() + "/Sound/" + tone + ".wav";
        if (QFile::exists(shipped)) {
            EXPECT_TRUE(CWaveFile::IsComplete(shipped)) << tone;
        }
    }

    for (const BrokenFile& broken : BrokenFiles())
        EXPECT_FALSE(CWaveFile::IsComplete(Write(broken.name, broken.bytes))) << broken.name;
    EXPECT_FALSE(CWaveFile::IsComplete(QDir(m_dir.path()).filePath("missing.wav")));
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

}  // namespace
