#pragma once

#include <QFrame>
#include <QIcon>
#include <QMap>
#include <QString>

class CPushButton;
class QHBoxLayout;
class QLabel;

// The title bar of one group of a grouped thumbnail view: an information
// button, the group's name, extra buttons by role and the fold button.
// Resting on the information button asks for the group's information; a
// tip sent for this group shows as a tooltip that updates in place.
class CTitleBar : public QFrame {
    Q_OBJECT
public:
    // The height is the view's business.
    CTitleBar(int height, const QString& name, uint id, QWidget* parent = nullptr);

    uint GetLsh() const { return m_uLsh; }
    // A bar is reused for another group from page to page.
    void SetLsh(uint id) { m_uLsh = id; }
    void SetTitleName(const QString& name);
    QString TitleName() const;
    void AddButton(int role, const QString& text, const QString& tips, const QIcon& icon);
    void SetButtonEnabled(int role, bool enabled);
    CPushButton* Button(int role) const { return m_buttons.value(role, nullptr); }
    CPushButton* ExInfoButton() const { return m_pExInfoButton; }
    CPushButton* FoldButton() const { return m_pFoldButton; }
    void UpdateExpandBtn(bool expanded);

signals:
    void SignalBtnClicked(int iRole, uint uLsh);
    void SignalDbClicked(uint uLsh);
    void SignalEnter();
    void SignalLeave();
    void SignalExpandBtnClicked();
    void SignalShowExInfo();
    void SignalHideExInfo();

public slots:
    void OnUpdateExinfoBtnTips(uint uLsh, QString strTips);

private slots:
    void OnBtnClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    uint m_uLsh;
    QLabel* m_pLabel;
    QHBoxLayout* m_pLayout;
    CPushButton* m_pFoldButton;
    CPushButton* m_pExInfoButton;
    QMap<int, CPushButton*> m_buttons;
};
