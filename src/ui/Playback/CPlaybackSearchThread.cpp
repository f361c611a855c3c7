#include "CPlaybackSearchThread.h"

#include "CPlaybackWnd.h"

#include "BusinessRelated/CameraLookup.h"
#include "CBusinessInterfaceMgr.h"
#include "CErrorInfoMgr.h"
#include "Event/CDateTimePair.h"
#include "Event/PostEvent.h"
#include "EventSearch/HandleTarget.h"

#include "Playback/CDVRContinuousFile.h"
#include "Playback/CNASContinuousFile.h"
#include "Playback/CNVRContinuousFile.h"
#include "Playback/CPlaybackRemote.h"
#include "Public/CSingleton.h"

#include <QBrush>
#include <QColor>
#include <QDateTime>
#include <QMutexLocker>

#include <cstring>

using Zelvio::CPlaybackFile;
using Zelvio::CPlaybackFileList;

namespace {

constexpr int kSmartLevel = 100;
constexpr int kTagLevel = 101;

const QColor kBlue(103, 121, 254);
const QColor kRed(255, 0, 0);
const QColor kGreen(141, 239, 41);

void SetBrush(CDateTimePair& period, const QColor& colour)
{
    period.SetData(QBrush(colour, Qt::SolidPattern), CDateTimePair::kBrushRole);
}

QString ErrorText(const Zelvio::CPlaybackRemote& engine)
{
    const uint64_t code = engine.GetLastErrorCode();
    return Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetErrorInfo(uint32_t(code >> 32),
                                                                      uint32_t(code & 0xFFFFFFFFu));
}

}  // namespace

CPlaybackSearchThread::CPlaybackSearchThread(CPlayBackWidgetPrivate* d, SearchFileTypes types)
    : m_pWidgetPrivate(d), m_searchType(types)
{
    m_lBegin = long(d->m_tmSearchBegin);
    m_lEnd = long(d->m_tmSearchEnd);
    m_iRecordType = d->m_iRecordType;
    m_eLocked = d->m_eLockedType;
    m_strCardNo = d->m_strCardNo;
    m_iSensitivity = d->m_iSensitivity;
    m_iFirstWnd = d->m_iFirstSearchWnd;
    for (int index = d->m_iFirstSearchWnd; index < d->m_iFirstSearchWnd + d->m_iSearchCount; ++index) {
        Zelvio::CPlaybackRemote* engine = d->GetPlaybackRemote(index);
        if (!engine)
            continue;
        Window window;
        window.index = unsigned(index);
        window.engine = engine;
        window.camera = engine->GetStream();
        window.name = GetGroupStreamName(window.camera, QStringLiteral(": "));
        window.title = GetGroupStreamName(window.camera, QStringLiteral(" "));
        window.supportsTag = d->IsSupportTag(index);
        window.records = d->m_mapRecordFiles.value(window.index);
        m_windows.push_back(window);
    }
    const int first = d->m_iFirstSearchWnd;
    if (first >= 0 && first < d->m_vecPlaybackWnd.size()) {
        const unsigned char(&mask)[64][96] = d->m_vecPlaybackWnd[first]->SmartMask();
        m_smartMask.assign(&mask[0][0], &mask[0][0] + sizeof(mask));
    }
    qZelvio::MarkRunEnds(*this);
}

CPlaybackSearchThread::~CPlaybackSearchThread()
{
    wait();
    // Pairs with the run's last lock: the end is seen through a lock of
    // ours, not only through Qt's own join.
    QMutexLocker lock(&m_mutex);
}

void CPlaybackSearchThread::StartThread()
{
    if (isRunning())
        return;
    {
        QMutexLocker lock(&m_mutex);
        m_bRunning = true;
    }
    start(QThread::InheritPriority);
}

void CPlaybackSearchThread::OnStopThread()
{
    QMutexLocker lock(&m_mutex);
    m_bRunning = false;
}

bool CPlaybackSearchThread::GoOn()
{
    QMutexLocker lock(&m_mutex);
    return m_bRunning;
}

void CPlaybackSearchThread::run()
{
    if (m_searchType & AllFile)
        FindAllFiles();
    if (m_searchType & RecordFile)
        FindRocordFiles();
    if (m_searchType & SmartFile)
        FindSmartFiles();
    if (m_searchType & TagFile)
        FindTagFiles();
    qZelvio::PostToGuiThread([this] { emit SendWriteOver(); });
    QMutexLocker lock(&m_mutex);
    m_bRunning = false;
}

void CPlaybackSearchThread::TakeOver()
{
    // The run has ended here (its caller waited): this returns at once and
    // shows that end to the thread sanitizer.
    qZelvio::WaitForRun(*this);
    CPlayBackWidgetPrivate* d = m_pWidgetPrivate;
    for (const Window& window : m_windows) {
        // A window reset while the search ran (its camera left the tree)
        // keeps that state.
        if (d->GetPlaybackRemote(int(window.index)) != window.engine || window.engine->GetStream().Empty())
            continue;
        if (m_cleared.contains(window.index))
            d->ClearOne(int(window.index));
        const auto copy = [&](const auto& from, auto& to) {
            const auto found = from.constFind(window.index);
            if (found != from.constEnd())
                to[window.index] = *found;
        };
        copy(m_recordFiles, d->m_mapRecordFiles);
        copy(m_recordPeriods, d->m_mapRecordPeriods);
        copy(m_smartFiles, d->m_mapSmartFiles);
        copy(m_smartPeriods, d->m_mapSmartPeriods);
        copy(m_tagFiles, d->m_mapTagFiles);
        copy(m_tagPeriods, d->m_mapTagPeriods);
    }
}

QList<CDateTimePair> CPlaybackSearchThread::Periods(const CPlaybackFileList& files)
{
    QList<CDateTimePair> periods;
    for (const CPlaybackFile* file : files) {
        CDateTimePair period(file->GetStreamBegTime(), file->GetStreamEndTime());
        ParseFiles(file, period);
        periods.append(period);
    }
    return periods;
}

long CPlaybackSearchThread::LastEnd(const CPlaybackFileList& files, long otherwise)
{
    return files.empty() ? otherwise : files.back()->GetStreamEndTime();
}

QString CPlaybackSearchThread::FailureLine(const Window& window) const
{
    return window.name + QStringLiteral(" ") + ErrorText(*window.engine) + QStringLiteral("\n");
}

void CPlaybackSearchThread::ShowClosingMessage(const QString& failures) const
{
    CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance;
    if (!presenter)
        return;
    if (!failures.isEmpty())
        presenter->ShowInfoAtRightBottomANDAddEvent(tr("Failed to find file camera(s) are:") + QStringLiteral("\n")
                                                        + failures,
                                                    nullptr, false);
    else
        presenter->ShowInformationAtScreenRightBottom(tr("Searching completed."), nullptr, false);
}

bool CPlaybackSearchThread::SearchRecords(const Window& window, CPlaybackFileList& files)
{
    m_cleared.insert(window.index);
    m_recordFiles[window.index] = CPlaybackFileList();
    m_recordPeriods[window.index] = QList<CDateTimePair>();
    if (!window.engine->FindRocordFiles(files, m_lBegin, m_lEnd, m_iRecordType, m_eLocked, m_strCardNo))
        return false;
    m_recordFiles[window.index] = files;
    m_recordPeriods[window.index] = Periods(files);
    return true;
}

bool CPlaybackSearchThread::FindRocordFiles()
{
    return FindFiles(false);
}

bool CPlaybackSearchThread::FindAllFiles()
{
    return FindFiles(true);
}

bool CPlaybackSearchThread::FindFiles(bool withTags)
{
    QString failures;
    for (const Window& window : m_windows) {
        if (!GoOn())
            return false;
        if (window.camera.Empty())
            continue;
        CPlaybackFileList files;
        if (!SearchRecords(window, files)) {
            failures += FailureLine(window);
            continue;
        }
        if (!withTags || files.empty() || !window.supportsTag)
            continue;
        m_tagFiles[window.index] = CPlaybackFileList();
        m_tagPeriods[window.index] = QList<CDateTimePair>();
        // Tags only up to the end of the last recording found.
        CPlaybackFileList tags;
        if (window.engine->FindLabelFiles(tags, m_lBegin, LastEnd(files, m_lEnd), std::string())) {
            m_tagFiles[window.index] = tags;
            m_tagPeriods[window.index] = Periods(tags);
        } else if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance) {
            presenter->ShowLastErrorInfo(window.engine, window.title, tr("Search for label files failed."), nullptr);
        }
    }
    ShowClosingMessage(failures);
    return true;
}

bool CPlaybackSearchThread::FindTagFiles()
{
    for (const Window& window : m_windows) {
        if (!GoOn())
            return false;
        if (window.camera.Empty())
            continue;
        CPlaybackFileList tags;
        const bool found = window.engine->FindLabelFiles(tags, m_lBegin, LastEnd(window.records, m_lEnd),
                                                         std::string());
        if (!found) {
            if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
                presenter->ShowLastErrorInfo(window.engine, window.title, tr("Search for label files failed."),
                                             nullptr);
        }
        m_tagFiles[window.index] = tags;
        m_tagPeriods[window.index] = found ? Periods(tags) : QList<CDateTimePair>();
    }
    return true;
}

bool CPlaybackSearchThread::FindSmartFiles()
{
    if (!GoOn() || m_windows.empty() || int(m_windows.front().index) != m_iFirstWnd
        || m_smartMask.size() != size_t(64 * 96))
        return false;
    const Window& window = m_windows.front();
    if (window.camera.Empty() || window.records.empty())
        return false;
    m_smartFiles[window.index] = CPlaybackFileList();
    m_smartPeriods[window.index] = QList<CDateTimePair>();
    unsigned char mask[64][96];
    std::memcpy(mask, m_smartMask.data(), sizeof(mask));
    CPlaybackFileList hits;
    CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance;
    if (!window.engine->FindSmartFiles(hits, m_lBegin, LastEnd(window.records, m_lEnd), mask, m_iSensitivity)) {
        if (presenter)
            presenter->ShowLastErrorInfo(window.engine, window.title, QString(), nullptr);
        return false;
    }
    m_smartFiles[window.index] = hits;
    m_smartPeriods[window.index] = Periods(hits);
    if (!presenter)
        return true;
    if (!hits.empty())
        presenter->ShowInformationAtScreenRightBottom(tr("Searching completed."), nullptr, false);
    else
        presenter->ShowInfoAtRightBottomANDAddEvent(window.title + QStringLiteral(" ") + tr("no smart file."),
                                                    nullptr, false);
    return true;
}

void CPlaybackSearchThread::ParseFiles(const CPlaybackFile* file, CDateTimePair& period)
{
    if (!file)
        return;
    switch (file->GetFileType()) {
    case CPlaybackFile::DVRContinuous: {
        const auto* found = static_cast<const Zelvio::CDVRContinuousFile*>(file);
        ParseFile(found->HasCardNo, found->RecordType, period);
        break;
    }
    case CPlaybackFile::NASContinuous: {
        const auto* found = static_cast<const Zelvio::CNASContinuousFile*>(file);
        ParseFile(found->HasCardNo, found->RecordType, period);
        break;
    }
    case CPlaybackFile::NVRContinuous: {
        const auto* found = static_cast<const Zelvio::CNVRContinuousFile*>(file);
        ParseFile(found->HasCardNo, found->RecordType, period);
        break;
    }
    case CPlaybackFile::DVRLabel:
        period.SetData(kTagLevel, CDateTimePair::kLevelRole);
        SetBrush(period, QColor(255, 239, 11));
        break;
    case CPlaybackFile::DVRSmart:
        period.SetData(kSmartLevel, CDateTimePair::kLevelRole);
        SetBrush(period, QColor(Qt::red));
        break;
    default:
        break;
    }
}

void CPlaybackSearchThread::ParseFile(bool hasCard, int type, CDateTimePair& period)
{
    period.SetData(type, CDateTimePair::kLevelRole);
    switch (type) {
    case 0:
    case 6:
        SetBrush(period, kBlue);
        break;
    case 1:
    case 2:
    case 3:
    case 4:
        SetBrush(period, kRed);
        break;
    case 5:
        SetBrush(period, kGreen);
        break;
    case 7:
        SetBrush(period, hasCard ? kRed : kGreen);
        break;
    case 8:
        if (hasCard)
            SetBrush(period, kRed);
        break;
    case 9:
        if (hasCard)
            SetBrush(period, kGreen);
        break;
    default:
        break;
    }
}
