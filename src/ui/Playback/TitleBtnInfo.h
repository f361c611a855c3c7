#pragma once

#include <QIcon>
#include <QString>

// One extra button that every title bar of a grouped view carries.
struct tagTitleBtnInfo {
    int iRole = 0;
    QString strText;
    QString strTips;
    QIcon icon;
    bool bEnabled = true;
};
