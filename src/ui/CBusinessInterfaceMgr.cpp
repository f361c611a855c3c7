/*
 * Brings messages to the operator as toasts, snapshot windows, warning dialogs and event entries.
 * Display requests go through qZelvio::PostToGuiThread and a signal to a slot, which checks the
 * parent widget before it opens anything. Event entries take another path: they go to one
 * replaceable sink, called directly on the caller's thread. The error functions put a message
 * together from CErrorInfoMgr's text and then use both paths.
 */
#include "CBusinessInterfaceMgr.h"

#include "CErrorInfoMgr.h"
#include "Dialog/CWarningDlg.h"
#include "Event/PostEvent.h"
#include "Toast/CInformationDlg.h"
#include "Toast/CSnapshotInfoWnd.h"

#include "Public/CSingleton.h"

#include <QApplication>

#include <mutex>

namespace {

// Guards the sink and its token together; they must change as a pair.
std::mutex g_sinkMutex;
CBusinessInterfaceMgr::EventSink g_eventSink;
// Number of the latest change of the sink. It tells whether the sink someone installed is still
// the current one.
quint64 g_sinkToken = 0;

}  // namespace

// Each signal is tied to a slot of the same object, so the Show functions need only emit.
CBusinessInterfaceMgr::CBusinessInterfaceMgr(QObject* parent) : QObject(parent)
{
    connect(this, &CBusinessInterfaceMgr::SignalShowInformationAtScreenRightBottom, this,
            &CBusinessInterfaceMgr::OnShowInformationAtScreenRightBottom);
    connect(this, &CBusinessInterfaceMgr::SignalHideInformation, this, &CBusinessInterfaceMgr::OnHideInformation);
    connect(this, &CBusinessInterfaceMgr::SignalShowSnapshotAtScreenRightBottom, this,
            &CBusinessInterfaceMgr::OnShowSnapshotAtScreenRightBottom);
    connect(this, &CBusinessInterfaceMgr::SignalShowMessageInfo, this,
            &CBusinessInterfaceMgr::OnSignalShowMessageInfo);
}

CBusinessInterfaceMgr::~CBusinessInterfaceMgr()
{
    // Another instance may have been registered meanwhile; it must not be cleared by this one's
    // end.
    if (m_sInstance == this)
        m_sInstance = nullptr;
}

quint64 CBusinessInterfaceMgr::SetEventSink(EventSink sink, EventSink* previous)
{
    std::lock_guard<std::mutex> lock(g_sinkMutex);
    // The old sink is moved out before the new one is stored, so the caller can hand it back later
    // to RestoreEventSink.
    if (previous)
        *previous = std::move(g_eventSink);
    g_eventSink = std::move(sink);
    return ++g_sinkToken;
}

void CBusinessInterfaceMgr::RestoreEventSink(quint64 token, EventSink previous)
{
    std::lock_guard<std::mutex> lock(g_sinkMutex);
    // Ignores a restore whose sink has since been replaced. If one caller got token 1 and a second
    // got 2, a restore with 1 does nothing and leaves the second sink in place.
    if (token != g_sinkToken)
        return;
    g_eventSink = std::move(previous);
    // Makes the token just used invalid, so the same restore cannot take effect twice.
    ++g_sinkToken;
}

void CBusinessInterfaceMgr::ShowMessageInfo(const QString& strTitle, const QString& strContent, QWidget* pParent)
{
    qZelvio::PostToGuiThread([&] { emit SignalShowMessageInfo(strTitle, strContent, pParent); });
}

void CBusinessInterfaceMgr::ShowInformationAtScreenRightBottom(const QString& text, QWidget* parent, bool isPath)
{
    if (!text.isEmpty())
        qZelvio::PostToGuiThread([&] { emit SignalShowInformationAtScreenRightBottom(text, parent, isPath); });
}

void CBusinessInterfaceMgr::ShowSnapshotAtScreenRightBottom(const QString& path, QWidget* parent)
{
    if (!path.isEmpty())
        qZelvio::PostToGuiThread([&] { emit SignalShowSnapshotAtScreenRightBottom(path, parent); });
}

void CBusinessInterfaceMgr::HideInformation()
{
    qZelvio::PostToGuiThread([&] { emit SignalHideInformation(); });
}

void CBusinessInterfaceMgr::ShowEventInformation(const QString& text, bool flag)
{
    if (text.isEmpty())
        return;
    EventSink sink;
    {
        std::lock_guard<std::mutex> lock(g_sinkMutex);
        // Copied under the lock and called after it is released. A sink that calls SetEventSink
        // would otherwise lock the same mutex twice.
        sink = g_eventSink;
    }
    if (sink)
        sink(text, QDateTime::currentDateTime(), flag);
}

void CBusinessInterfaceMgr::Toast(const QString& text, QWidget* parent)
{
    if (CBusinessInterfaceMgr* presenter = m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(text, parent, false);
}

void CBusinessInterfaceMgr::ToastAndEvent(const QString& text, QWidget* parent)
{
    if (CBusinessInterfaceMgr* presenter = m_sInstance)
        presenter->ShowInfoAtRightBottomANDAddEvent(text, parent, false);
}

void CBusinessInterfaceMgr::ShowInfoAtRightBottomANDAddEvent(const QString& text, QWidget* parent, bool flag)
{
    if (text.isEmpty())
        return;
    // The flag goes to the event sink alone; the toast is told separately that the text is no
    // path.
    ShowEventInformation(text, flag);
    ShowInformationAtScreenRightBottom(text, parent, false);
}

QString CBusinessInterfaceMgr::GetLastErrorInfo(uint32_t moduleCode, uint32_t errorCode, const QString& title,
                                                const QString& text, const QString& detail) const
{
    // Title and text each bring a trailing space only when present: "Cam1" and "Preview" give
    // "Cam1 Preview " before the error text, and two empty ones leave the error text alone.
    QString message;
    if (!title.isEmpty())
        message += title + ' ';
    if (!text.isEmpty())
        message += text + ' ';
    return message + Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetErrorInfo(moduleCode, errorCode, detail);
}

void CBusinessInterfaceMgr::ShowLastErrorInfo(uint32_t moduleCode, uint32_t errorCode, const QString& title,
                                              const QString& text, QWidget* parent, const QString& detail)
{
    const QString message = GetLastErrorInfo(moduleCode, errorCode, title, text, detail);
    if (message.isEmpty())
        return;
    ShowEventInformation(message, false);
    ShowInformationAtScreenRightBottom(message, parent, false);
}

void CBusinessInterfaceMgr::ShowLastErrorCode(uint64_t code, const QString& detail, const QString& title,
                                              const QString& text, QWidget* parent)
{
    // The module is in the upper 32 bits and the error in the lower: 0x0006000000000007 splits
    // into module 0x60000 and error 7.
    ShowLastErrorInfo(uint32_t(code >> 32), uint32_t(code & 0xFFFFFFFFu), title, text, parent, detail);
}

// Compares the pointer without dereferencing it, so a stale one is harmless to pass. Widget lists
// belong to the GUI thread, which is why the slots call this and not the Show functions.
QWidget* CBusinessInterfaceMgr::LiveWidget(QWidget* widget)
{
    if (!widget)
        return nullptr;
    // A widget destroyed before a queued call is served is no longer listed.
    return QApplication::allWidgets().contains(widget) ? widget : nullptr;
}

void CBusinessInterfaceMgr::OnShowInformationAtScreenRightBottom(QString text, QWidget* parent, bool isPath)
{
    // A parent that has gone becomes null and the message is still shown.
    CInformationDlg::ShowInformationAtScreenRightBottom(text, LiveWidget(parent), isPath);
}

void CBusinessInterfaceMgr::OnHideInformation()
{
    CInformationDlg::HideInformation();
}

void CBusinessInterfaceMgr::OnShowSnapshotAtScreenRightBottom(QString path, QWidget* parent)
{
    CSnapshotInfoWnd::ShowInformationAtScreenRightBottom(path, LiveWidget(parent));
}

void CBusinessInterfaceMgr::OnSignalShowMessageInfo(QString strTitle, QString strContent, QWidget* pParent)
{
    CWarningDlg::ShowMessageInfo(strTitle, strContent, LiveWidget(pParent), false);
}
