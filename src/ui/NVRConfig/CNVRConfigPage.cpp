#include "CNVRConfigPage.h"

#include "Form/Ui_NVRWndConfig.h"

#include <QLabel>
#include <QWidget>

CNVRConfigPage::CNVRConfigPage(const Context& context)
    : m_window(context.window), m_ui(context.ui), m_state(context.state)
{
}

CNVRConfigPage::~CNVRConfigPage() = default;

void CNVRConfigPage::ShowUnread(int row)
{
    QLabel* banner = m_ui.Banner(row);
    QWidget* page = m_ui.Page(row);
    if (!banner || !page)
        return;
    banner->setText(banner->text() + QLatin1Char('\n') + tr("These settings could not be read from the NVR."));
    for (QWidget* child : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child != banner)
            child->setEnabled(false);
    }
}
