#pragma once

#include <QCoreApplication>
#include <QString>

// The main view page's texts, shared by the files its class is split into:
// its own under the form's context, and the program-wide ones.
namespace MainViewText {

inline QString PageText(const char* text)
{
    return QCoreApplication::translate("CMainViewMulitWndClass", text);
}

inline QString Shared(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

}  // namespace MainViewText
