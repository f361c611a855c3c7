#include "CStreamConfigPage.h"

#include "CStreamConfig.h"

#include <QCoreApplication>

CStreamConfigPage::CStreamConfigPage(const Context& context, int number)
    : m_frame(context.frame), m_ui(context.ui), m_state(context.state), m_number(number)
{
}

CStreamConfigPage::~CStreamConfigPage() = default;

void CStreamConfigPage::Save()
{
    StreamConfigTarget current;
    if (!m_frame.CurrentTarget(current))
        return;
    Capture();
    const SaveRules rules = Rules();
    QString failed;
    if (WriteCurrent(current)) {
        if (rules.logText)
            m_frame.SaveStreamConfigOperLog(current.camera, rules.logType,
                                            QCoreApplication::translate("CStreamConfig", rules.logText));
    } else {
        m_frame.SetFailedStreamInfo(failed, current.camera);
    }
    if (rules.copyKind >= 0)
        m_frame.CopyToChosen(rules.copyKind, *this, failed);
    m_frame.ReportSave(failed, rules.failureText);
}
