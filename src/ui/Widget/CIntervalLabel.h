#pragma once

#include <QLabel>
#include <QStringList>

// A row of texts spread evenly over the width, drawn under a slider.
class CIntervalLabel : public QLabel {
    Q_OBJECT
public:
    explicit CIntervalLabel(QWidget* parent = nullptr);

    // Keeps the old texts when given fewer than two.
    void SetTickLabel(const QStringList& texts);
    int GetTickCount() const { return m_texts.size(); }
    QStringList TickLabels() const { return m_texts; }
    // Room for every text at its place with a gap between neighbours.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override { return minimumSizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList m_texts;
};
