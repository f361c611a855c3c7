/*
 * Carries out keyboard messages that arrive as posted events. customEvent drops those that come
 * while the client is locked or no window was selected, then acts by mode: arrows move the window
 * selection, or actions become PTZ commands for the selected window. The last PTZ command is
 * remembered, because a stop does not name the movement it ends.
 */
#include "CKBMsgProcThread.h"

#include "CKBCmdReceverMgr.h"
#include "CSerialKB.h"

#include "MainView/CMainViewContainer.h"

#include "Event/CCustomEvent.h"
#include "Event/EventTypes.h"

#include "CBusinessInterfaceMgr.h"

namespace {

enum Action {
    ActionStop = 3041,
    ActionSwitchMode = 3044,
    ActionUp = 3021,
    ActionDown = 3022,
    ActionLeft = 3023,
    ActionRight = 3024,
    ActionCallPreset = 5000,
};
constexpr int kCallPreset = 39;
constexpr int kAutoPan = 29;

// The PTZ panel's command for a keyboard action; -1 for none.
int PtzCommand(int action)
{
    // The panel's number is the action less 3000: 3023 (left) gives 23.
    if (action == 3002 || action == 3003 || (action >= 3011 && action <= 3016) ||
        (action >= 3021 && action <= 3024))
        return action - 3000;
    if (action == 3029 || action == 3052)
        return kAutoPan;
    // These share commands 21 to 24 with the arrows: 4023 gives 23 too.
    if (action >= 4021 && action <= 4024)
        return action - 4000;
    if (action == ActionCallPreset)
        return kCallPreset;
    return -1;
}

}  // namespace

CKBMsgProcThread::CKBMsgProcThread(QObject* parent) : QThread(parent) {}

CKBMsgProcThread::~CKBMsgProcThread()
{
    stop();
    wait();
}

void CKBMsgProcThread::StartNow()
{
    m_condition.wakeOne();
}

void CKBMsgProcThread::stop()
{
    m_bStop = true;
    m_condition.wakeOne();
}

// The notice names the mode just entered; without a presenter the mode changes silently.
void CKBMsgProcThread::SwitchMode()
{
    m_bMode = !m_bMode;
    const QString text = m_bMode ? tr("The keyboard is currently switch window mode.")
                                 : tr("The keyboard is currently PTZ control mode.");
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(text, CSerialKB::Instance()->GetParentWnd(), false);
}

void CKBMsgProcThread::customEvent(QEvent* event)
{
    if (int(event->type()) != qZelvio::EventKeyboard || CKBCmdReceverMgr::Instance()->IsLock())
        return;
    const int window = CKBCmdReceverMgr::Instance()->GetCurPreviewWndIndex();
    if (window < 0)
        return;
    auto* message = static_cast<qZelvio::CCustomEvent*>(event);
    const int action = message->GetData(33).toInt();
    const int number = message->GetData(34).toInt();

    int command = PtzCommand(action);
    // Handled before the container is looked up, so the mode changes even without a main view.
    if (action == ActionSwitchMode) {
        SwitchMode();
        command = -1;
    }
    CMainViewContainer* container = CMainViewContainer::Get();
    if (!container)
        return;
    if (m_bMode) {
        // The arrows must stay consecutive, as their distance from ActionUp is the direction: up
        // 0, down 1, left 2, right 3.
        if (action >= ActionUp && action <= ActionRight)
            container->MoveSelectPlayWndToNext(window, action - ActionUp);
        return;
    }
    // After 3023 stored command 23, a stop sends 23 again with 1 in place of 0. A preset call
    // leaves the stored command alone.
    if (action == ActionStop) {
        container->SetPtzControl(window, m_iLastPtzCommand, 1, number);
    } else if (action == ActionCallPreset) {
        container->SetPtzControl(window, kCallPreset, number, number);
    } else {
        container->SetPtzControl(window, command, 0, number);
        m_iLastPtzCommand = command;
    }
}
