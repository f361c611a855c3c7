#pragma once

#include <QFrame>

class CPushButton;
class QGridLayout;

// Three buttons "Low", "Middle" and "High" choosing a rank from 1 to 3; the
// buttons up to the chosen one are lit like a level bar.
class CRankButton : public QFrame {
    Q_OBJECT
public:
    explicit CRankButton(QWidget* parent = nullptr);

    unsigned int GetRank() const { return m_uiRank; }
    // False for a rank outside 1 to 3, which changes nothing.
    bool SetRank(unsigned int rank);
    void SetRankText(const QString& low, const QString& middle, const QString& high);
    CPushButton* RankButton(unsigned int rank) const { return m_buttons[rank - 1]; }

signals:
    void ClickRank(uint uiRank);
    void RankChanged(uint uiRank);

protected slots:
    void ClickRank1Btn();
    void ClickRank2Btn();
    void ClickRank3Btn();

private:
    void Click(unsigned int rank);

    unsigned int m_uiRank = 1;
    CPushButton* m_buttons[3];
    QGridLayout* m_pLayout;
};
