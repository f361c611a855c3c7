/*
 * Asks the shared error manager for texts and compares them as whole strings, so spacing,
 * parentheses and punctuation count as much as the words. GetErrorInfo takes a module number and a
 * code and returns "Error code is N." followed by the text found for that pair, or nothing more
 * when there is none; the direct lookups return the text alone. The manager is one object for all
 * tests, and the application's translators are shared as well, so the test that installs one has
 * to take it out again. The last test feeds the error constants of the business classes through
 * the same call.
 */
#include "CErrorInfoMgr.h"

#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/FileMgr/CFileMgr.h"
#include "InfoMgr/NVRMgr/CNVR.h"
#include "InfoMgr/SMSMgr/CSMS.h"
#include "Playback/CPlaybackEvent.h"
#include "Playback/CPlaybackPicture.h"
#include "Playback/CPlaybackRemote.h"
#include "Playback/CStreamDownloader.h"
#include "Playback/CStreamPlayer.h"
#include "Playback/Private/StorageStream.h"
#include "PreviewEx/CBasePreview.h"
#include "PreviewEx/CRecord.h"
#include "PreviewEx/Private/CRealStream.h"
#include "Public/CErrorMgr.h"
#include "Public/CSingleton.h"

#include "UiTestSupport.h"

#include <storix/Storix.h>

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// The manager is the process-wide instance, not one built for each test. The tests only read from
// it, which is why they may run in any order.
CErrorInfoMgr& Errors()
{
    return *Zelvio::CSingleton<CErrorInfoMgr>::Instance();
}

// Packs the main module into the upper 16 bits and the source into the lower 16: Module(2, 1) is
// 0x20001, or 131073. The source has to stay below 0x10000, because the addition would otherwise
// carry into the main module and address another one's texts.
uint32_t Module(uint32_t main, uint32_t source)
{
    return (main << 16) + source;
}

}  // namespace

// Main module, source and code choose the text together; none of them is enough alone. Code 7
// shows it: from source 1 of module 2 it is a failed connection, from source 2 of module 3 too
// many connections, and from sources 5 and 9 of module 2 it has no text at all.
TEST(ErrorTexts, ModuleAndErrorCodeGiveTheSentence)
{
    struct Case {
        uint32_t module;
        uint32_t code;
        const char* expected;
    };
    // Codes are written in hex where that shows their grouping, but the sentence prints them in
    // decimal: 0x10105 is 65536 + 261 = 65797. Sources 1, 2 and 3 put their text in parentheses,
    // sources 0, 4 and 8 append it bare. Local storage codes are negative numbers seen as
    // unsigned, so 4294967276 is -20 and has a text, while plain 20 from the same source has none.
    const Case cases[] = {
        {0, 0, "Error code is 0."},
        {Module(2, 1), 7, "Error code is 7.(Failed to connect to the device.)"},
        {Module(9, 1), 401, "Error code is 401.(Not enough permissions.)"},
        {Module(2, 1), 51, "Error code is 51."},  // no SDK text: no parentheses
        {Module(1, 0), 0x10001, "Error code is 65537.Database logic exceptions!"},
        {Module(7, 4), 0x10004, "Error code is 65540.Query the database field!"},
        {Module(2, 0), 0x10105,
         "Error code is 65797.Device name can not be repeated, or Device address and port number can not be repeated."},
        {Module(2, 0), 0x90102, "Error code is 590082.Delete the download/clip file failed!"},
        {Module(3, 0), 49, "Error code is 49.NVR device is offline."},
        {Module(4, 0), 33, "Error code is 33.Device does not have picture capability set."},
        {Module(6, 0), 3, "Error code is 3.Send email failed."},
        {Module(3, 2), 7,
         "Error code is 7.(The number of registration connections or the number of  preview connections exceeds the "
         "maximum number of SDK supports.)"},
        {Module(3, 3), 206, "Error code is 206.(Get steam media server status failed.)"},
        {Module(4, 8), 4294967276u, "Error code is 4294967276.Parameters are incorrect."},
        {Module(4, 8), 20, "Error code is 20."},
        {Module(5, 0), 1, "Error code is 1."},
        {Module(7, 0), 1, "Error code is 1."},
        {Module(10, 0), 1, "Error code is 1."},
        {Module(2, 5), 7, "Error code is 7."},  // the player has no table
        {Module(2, 9), 7, "Error code is 7."},
        {Module(2, 0), 0x10109, "Error code is 65801."},
    };
    // A failure prints the module in hex, which keeps main module and source readable apart. The
    // stream stays in hex until told otherwise, hence std::dec before the code.
    for (const Case& c : cases)
        EXPECT_EQ(Errors().GetErrorInfo(c.module, c.code), QString::fromUtf8(c.expected))
            << std::hex << c.module << " " << std::dec << c.code;
}

// The single tables without the "Error code is" part. The Corlink and SMS lookups add the
// parentheses themselves, the UI and local storage ones do not. A code without a text must give an
// empty string and not an empty pair of parentheses, as Corlink code 0 shows, because GetErrorInfo
// has to end after the number in that case.
TEST(ErrorTexts, DirectLookupsAndTheirWrapping)
{
    EXPECT_EQ(Errors().GetUiErrorInfo(2), "The space of hard drive is not enough.");
    EXPECT_EQ(Errors().GetUiErrorInfo(1001), "Can not get enable decode channel!");
    EXPECT_EQ(Errors().GetUiErrorInfo(4), "");
    EXPECT_EQ(Errors().GetCorlinkErrorInfo(23), "(Device doesn't support this function.)");
    EXPECT_EQ(Errors().GetCorlinkErrorInfo(0), "");
    EXPECT_EQ(Errors().GetHDFileErrorInfo(2), "");
    EXPECT_EQ(Errors().GetSMSErrorInfo(50), "(Connect the Media failed.)");
    // The lookup takes an unsigned code, so the library's -1 arrives as 4294967295 and must still
    // find its entry.
    EXPECT_EQ(Errors().GetLocalStorage(uint32_t(-1)), "Create an index management object error.");
    EXPECT_EQ(Errors().GetPlaybackErrorInfo(10), "");
    EXPECT_EQ(Errors().GetPreviewErrorInfo(15), "");
}

// The local storage library's codes the recording's failure shows: the
// library's own sentence, and where the failure names what it concerns, the
// folder in the way or the record folder and the room it keeps, taken as
// they are (a name with a place marker of its own stays whole).
TEST(ErrorTexts, LocalStorageFailuresNameWhatTheyConcern)
{
    using Zelvio::CErrorMgr;
    const uint32_t module = CErrorMgr::CreateModuleCode(CErrorMgr::MAIN_PREVIEW, CErrorMgr::SUB_LOCAL_STORAGE);
    struct Case {
        int32_t code;
        QString detail;
        QString expected;
    };
    // An empty detail gives the library's sentence alone; a folder adds a second sentence for a
    // full disk. The folder named "%2 and %1" guards the way the text is filled in: chained
    // QString::arg calls would search the folder name already inserted and replace its markers
    // with the next value. The taken index has a positive code, so it prints as 9, while the
    // negative ones print as large numbers.
    const Case cases[] = {
        {STORIX_ERR_DISK_FULL, QString(), "Error code is 4294967286.The disk is full."},
        {STORIX_ERR_DISK_FULL, "/home/ann/Videos/",
         "Error code is 4294967286.The disk is full. Recording keeps 1024 MB free on the disk of the record folder "
         "/home/ann/Videos/."},
        {STORIX_ERR_DISK_FULL, "/home/ann/%2 and %1/",
         "Error code is 4294967286.The disk is full. Recording keeps 1024 MB free on the disk of the record folder "
         "/home/ann/%2 and %1/."},
        {STORIX_ERR_CREATE, QString(), "Error code is 4294967282.Video file operation error."},
        {STORIX_ERR_NOT_INIT, QString(), "Error code is 4294967285.Not initialized."},
        {STORIX_ERR_PARAMETER, QString(), "Error code is 4294967276.Parameters are incorrect."},
        {STORIX_ERR_INDEX_TAKEN, "/home/ann/Videos/.storix/index",
         "Error code is 9./home/ann/Videos/.storix/index is in the way of the recordings' own index: move or rename "
         "it, then start recording again."},
    };
    // The cast wraps a negative code modulo 2^32, the form in which last errors are passed around:
    // -10 becomes 4294967296 - 10 = 4294967286, the number the sentence shows.
    for (const Case& c : cases)
        EXPECT_EQ(Errors().GetErrorInfo(module, uint32_t(c.code), c.detail), c.expected) << c.detail.toStdString();
}

// The same lookup is made with and without the translator, so the manager has to translate at the
// time of the call. A text kept from the first call would come back in Italian in the second. Code
// 0x10101 is 65793 in both sentences.
TEST(ErrorTexts, AreTranslatedInTheQObjectContext)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load(QString::fromUtf8(ZELVIO_TEST_QM_DIR) + "fixture_product.qm"));
    QCoreApplication::installTranslator(&translator);
    EXPECT_EQ(Errors().GetErrorInfo(Module(2, 0), 0x10101), "Codice di errore 65793.Dispositivo non connesso.");
    // installTranslator does not take ownership and works for the whole application. Removing the
    // translator here brings the source texts back, which the next expectation needs, as does any
    // other test that compares English sentences.
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(Errors().GetErrorInfo(Module(2, 0), 0x10101), "Error code is 65793.Device not logged in.");
}

// Every code the engine and the device business set as a last error: the
// operator must never read a bare number. Code 0 stands for "no own code".
TEST(ErrorTexts, EveryCodeTheBusinessReportsHasAText)
{
    using namespace Zelvio;
    using E = CErrorMgr;
    struct Case {
        E::ErrorMgrMainModule main;
        E::ErrorMgrSubModule sub;
        uint32_t code;
    };
    // The list is kept by hand: a new error constant is covered only once it has a row here. Rows
    // name the constants, so a changed value is followed without an edit; the bare numbers have to
    // be kept in step with the code that sets them. A constant reported from two sources needs a
    // row for each, as ERROR_SMS_OPEN has.
    const Case cases[] = {
        {E::MAIN_PREVIEW, E::SUB_OWN, CRealStream::ERROR_REFUSED},
        {E::MAIN_PREVIEW, E::SUB_OWN, CRealStream::ERROR_URL_CREDENTIALS},
        {E::MAIN_PREVIEW, E::SUB_OWN, CRealStream::ERROR_SMS_OPEN},
        {E::MAIN_PREVIEW, E::SUB_STREAM_CLIENT, CRealStream::ERROR_SMS_OPEN},
        {E::MAIN_PREVIEW, E::SUB_OWN, CBasePreview::ERROR_NOT_READY},
        {E::MAIN_PREVIEW, E::SUB_OWN, CBasePreview::ERROR_NO_CHANNEL},
        {E::MAIN_PREVIEW, E::SUB_OWN, CBasePreview::ERROR_NOT_PLAYING},
        {E::MAIN_PREVIEW, E::SUB_OWN, CRecord::ERROR_NO_STORAGE},
        {E::MAIN_PLAYBACK, E::SUB_OWN, CStreamPlayer::ERROR_NEED_STOP},
        {E::MAIN_PLAYBACK, E::SUB_OWN, CStreamPlayer::ERROR_INVALID_PARAM},
        {E::MAIN_PLAYBACK, E::SUB_OWN, CStreamPlayer::ERROR_NOT_ENABLED},
        {E::MAIN_PLAYBACK, E::SUB_OWN, CStreamPlayer::ERROR_GET_STREAM},
        {E::MAIN_PLAYBACK, E::SUB_OWN, CStreamPlayer::ERROR_NO_FILE},
        {E::MAIN_PLAYBACK, E::SUB_OWN, CStreamPlayer::ERROR_DVR_OFFLINE},
        {E::MAIN_PLAYBACK, E::SUB_OWN, CStreamPlayer::ERROR_NVR_OFFLINE},
        {E::MAIN_PLAYBACK, E::SUB_OWN, CStreamDownloader::ERROR_GET_STREAM},
        {E::MAIN_PLAYBACK, E::SUB_OWN, CStreamDownloader::ERROR_DVR_OFFLINE},
        {E::MAIN_PLAYBACK, E::SUB_OWN, CStreamDownloader::ERROR_NVR_OFFLINE},
        {E::MAIN_PLAYBACK, E::SUB_OWN, CPlaybackRemote::ERROR_NO_STREAM},
        {E::MAIN_PLAYBACK, E::SUB_OWN, CPlaybackRemote::ERROR_STREAM_DELETED},
        {E::MAIN_PLAYBACK, E::SUB_OWN, CPlaybackRemote::ERROR_NO_FILE},
        {E::MAIN_PLAYBACK, E::SUB_OWN, CPlaybackRemote::ERROR_NO_OSD_TIME},
        {E::MAIN_PLAYBACK, E::SUB_OWN, CPlaybackRemote::ERROR_NO_SMART_FILE},
        {E::MAIN_PLAYBACK, E::SUB_OWN, CPlaybackPicture::ERROR_STOPPED},
        {E::MAIN_PLAYBACK, E::SUB_OWN, CPlaybackEvent::ERROR_NO_FILE},
        {E::MAIN_PLAYBACK, E::SUB_OWN, CPlaybackEvent::ERROR_INVALID_PARAM},
        {E::MAIN_PLAYBACK, E::SUB_OWN, CPlaybackEvent::ERROR_CAMERA},
        {E::MAIN_PLAYBACK, E::SUB_OWN, CPlaybackEvent::ERROR_ALARM_IN},
        {E::MAIN_PLAYBACK, E::SUB_OWN, CStorageStream::ERROR_OPEN_FILE},
        {E::MAIN_PLAYBACK, E::SUB_OWN, 12},  // the play stream's snapshot
        {E::MAIN_PLAYBACK, E::SUB_OWN, 20},  // a clip without analysis resource
        {E::MAIN_PLAYBACK, E::SUB_OWN, 23},  // no record label
        {E::MAIN_PLAYBACK, E::SUB_OWN, 25},  // no play control resource
        {E::MAIN_INFO_MGR, E::SUB_OWN, CDevice::ERROR_NOT_LOGGED_IN},
        {E::MAIN_INFO_MGR, E::SUB_OWN, CDevice::ERROR_DNS_FAILED},
        {E::MAIN_INFO_MGR, E::SUB_OWN, CDevice::ERROR_NOT_ENCODER},
        {E::MAIN_INFO_MGR, E::SUB_OWN, CDevice::ERROR_DEVICE_EXISTS},
        {E::MAIN_INFO_MGR, E::SUB_OWN, CDeviceMgr::ERROR_LOGIN_FAILED},
        {E::MAIN_INFO_MGR, E::SUB_OWN, CDeviceMgr::ERROR_INVALID_INPUT},
        {E::MAIN_INFO_MGR, E::SUB_OWN, CDeviceMgr::ERROR_NAME_OR_ADDRESS_EXISTS},
        {E::MAIN_INFO_MGR, E::SUB_OWN, CDeviceMgr::ERROR_NAME_OR_ID_EXISTS},
        {E::MAIN_INFO_MGR, E::SUB_OWN, CDeviceMgr::ERROR_INDEX_OUT_OF_RANGE},
        {E::MAIN_INFO_MGR, E::SUB_OWN, CNVR::ERROR_DNS_FAILED},
        {E::MAIN_INFO_MGR, E::SUB_OWN, CNVR::ERROR_NOT_NVR},
        {E::MAIN_INFO_MGR, E::SUB_OWN, CNVR::ERROR_NVR_EXISTS},
        {E::MAIN_INFO_MGR, E::SUB_OWN, CSMS::ERROR_INVALID_INPUT},
        {E::MAIN_INFO_MGR, E::SUB_OWN, CSMS::ERROR_ALREADY_EXISTS},
        {E::MAIN_INFO_MGR, E::SUB_STREAM_CLIENT, CSMS::ERROR_NO_CONNECTION},
        {E::MAIN_INFO_MGR, E::SUB_OWN, CFileMgr::ERROR_DELETE_SNAPSHOT_FILE},
        {E::MAIN_INFO_MGR, E::SUB_OWN, CFileMgr::ERROR_DELETE_CLIP_FILE},
        // Every last error of the local storage library, also the codes of
        // the stand-in's own.
        {E::MAIN_PREVIEW, E::SUB_LOCAL_STORAGE, uint32_t(STORIX_ERR_NOT_INIT)},
        {E::MAIN_PREVIEW, E::SUB_LOCAL_STORAGE, uint32_t(STORIX_ERR_PARAMETER)},
        {E::MAIN_PREVIEW, E::SUB_LOCAL_STORAGE, uint32_t(STORIX_ERR_BAD_NAME)},
        {E::MAIN_PREVIEW, E::SUB_LOCAL_STORAGE, uint32_t(STORIX_ERR_IN_USE)},
        {E::MAIN_PREVIEW, E::SUB_LOCAL_STORAGE, uint32_t(STORIX_ERR_TOO_MANY)},
        {E::MAIN_PREVIEW, E::SUB_LOCAL_STORAGE, uint32_t(STORIX_ERR_DISK_FULL)},
        {E::MAIN_PREVIEW, E::SUB_LOCAL_STORAGE, uint32_t(STORIX_ERR_CREATE)},
        {E::MAIN_PREVIEW, E::SUB_LOCAL_STORAGE, uint32_t(STORIX_ERR_NOT_OPEN)},
        {E::MAIN_PREVIEW, E::SUB_LOCAL_STORAGE, uint32_t(STORIX_ERR_INDEX_TAKEN)},
    };
    for (const Case& c : cases) {
        // This is what a code without a text gives. For code 12 it is "Error code is 12.", 17
        // characters, so a result of the same length means that the pair is missing from the
        // tables. The test asks only for something longer and not for its wording; the prefix
        // check makes sure that the extra length comes after the right number.
        const QString bare = QStringLiteral("Error code is %1.").arg(c.code);
        const QString text = Errors().GetErrorInfo(E::CreateModuleCode(c.main, c.sub), c.code);
        EXPECT_GT(text.size(), bare.size()) << c.main << "/" << c.sub << " code " << c.code;
        EXPECT_TRUE(text.startsWith(bare)) << text.toStdString();
    }
}
