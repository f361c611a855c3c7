#include "CSerialKB.h"

#include "Event/CCustomEvent.h"
#include "Event/EventTypes.h"
#include "Event/PostEvent.h"

#include "CBusinessInterfaceMgr.h"
#include "Public/GuiHelper.h"

#include "Log/LogService.h"

#include <corlink/Corlink.h>

#include <QCoreApplication>

CSerialKB::CSerialKB() = default;

// The shell's ordered stop closed it already; a keyboard still open here
// lets go of the SDK, which must not be reached again at static destruction.
CSerialKB::~CSerialKB()
{
    CloseSerialKB();
}

bool CSerialKB::OpenSerialKB(int port)
{
    CORLINK_SetKeyboardMessageCallBack(
        [](uint32_t command, uint32_t action, uint32_t number, uint32_t extra, char* code, char* param,
           void* user) { return g_MsgCallBack_TVX(command, action, number, extra, code, param, user); },
        &m_kbMsgProcThread);
    m_bCallbackSet = true;
    return port == m_iPort;
}

void CSerialKB::CloseSerialKB()
{
    if (!m_bCallbackSet)
        return;
    m_bCallbackSet = false;
    // Returns once no message callback runs; none arrives afterwards.
    CORLINK_SetKeyboardMessageCallBack(nullptr, nullptr);
}

void CSerialKB::ShowKBMsg(const QString& text)
{
    if (text.isEmpty())
        return;
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(text, m_pParent, false);
}

int g_MsgCallBack_TVX(unsigned command, unsigned action, unsigned number, unsigned extra, char* code, char* param,
                      void* user)
{
    if (command != CORLINK_COMMAND_KEYBOARD)
        return 0;
    ZLOG(DBG, "[KB][g_MsgCallBack_TVX] Action:%u Num:%u nExtra:%u pchCode:%s pchParam:%s", action, number, extra,
         code ? code : "", param ? param : "");
    auto* event = new qZelvio::CCustomEvent(qZelvio::EventKeyboard);
    event->SetData(QVariant(action), 33);
    event->SetData(QVariant(number), 34);
    event->SetData(QVariant(extra), 35);
    // Empty texts are values too: the keys are always there.
    event->SetData(QVariant(qZelvio::ConvertToUnicode(code ? code : "")), 36);
    event->SetData(QVariant(qZelvio::ConvertToUnicode(param ? param : "")), 37);
    qZelvio::PostEvent(static_cast<CKBMsgProcThread*>(user), event);
    return 1;
}
