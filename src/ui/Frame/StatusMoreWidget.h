#pragma once

#include <QFrame>

class QFormLayout;
class QLabel;

// The popup below the status panel: who is logged in, at which level, and
// since when.
class StatusMoreWidget : public QFrame {
    Q_OBJECT
public:
    explicit StatusMoreWidget(QWidget* parent = nullptr);

    // Fills the labels from the current user; without one they keep their
    // texts.
    void InitUser();

    QString UserName() const;
    QString UserLevel() const;
    QString LoginTime() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    static QString LevelText(int level);

    QFormLayout* m_pLayout = nullptr;
    QLabel* m_pUserCaption = nullptr;
    QLabel* m_pUserName = nullptr;
    QLabel* m_pLevelCaption = nullptr;
    QLabel* m_pLevel = nullptr;
    QLabel* m_pTimeCaption = nullptr;
    QLabel* m_pLoginTime = nullptr;
};
