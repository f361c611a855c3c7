#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class CSpeedLabelUi;
}

// The playback speed ("1/2x", "2x") laid over a play window's picture.
class CSpeedLabel : public QWidget {
    Q_OBJECT
public:
    explicit CSpeedLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CSpeedLabel() override;

    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const;
    void setText(const QString& text);
    QString text() const;

private:
    std::unique_ptr<Ui::CSpeedLabelUi> m_ui;
};
