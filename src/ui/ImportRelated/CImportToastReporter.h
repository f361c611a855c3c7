#pragma once

#include "CImportReporter.h"

#include <QPointer>
#include <QWidget>

// The pages' reporter: notices at the lower right of the screen through the
// presenter, questions in the message box titled as asked. GUI thread.
class CImportToastReporter : public CImportReporter {
public:
    explicit CImportToastReporter(QWidget* parent) : m_pParent(parent) {}

    void Toast(const QString& text) override;
    void ToastAndEvent(const QString& text) override;
    bool Ask(const QString& title, const QString& text) override;

private:
    QPointer<QWidget> m_pParent;
};
