#pragma once

#include <QToolButton>
#include <QVariant>

// A tool button carrying a value of its owner's choosing.
class CUserToolButton : public QToolButton {
    Q_OBJECT
public:
    explicit CUserToolButton(QWidget* parent = nullptr) : QToolButton(parent) {}

    void SetData(const QVariant& data) { m_data = data; }
    QVariant GetData() const { return m_data; }

private:
    QVariant m_data;
};
