#pragma once

#include "Frame/CBaseFrame.h"

#include <memory>

class QListWidgetItem;

namespace Ui {
class pControlPanelClass;
}

// The page the client opens first: one large icon for each page the page
// registry knows and a tip strip that describes the page under the mouse.
class CControlPanelFrame : public CBaseFrame {
    Q_OBJECT
public:
    explicit CControlPanelFrame(QWidget* parent = nullptr);
    CControlPanelFrame(QWidget* parent, FormLater);
    ~CControlPanelFrame() override;

    FrameType GetType() override { return qZelvio::struFrameTypeData::ControlPanel; }

    // The tip strip's document for a page type; empty without a description.
    static QString DescriptionHtml(int type);

protected slots:
    void ItemClicked(QListWidgetItem* pItem);
    void OnLeveWidget();
    void OnItemEntered(QListWidgetItem* pItem);

protected:
    void MakeForm() override;

private:
    void CreateItems();

    std::unique_ptr<Ui::pControlPanelClass> m_ui;
    QListWidgetItem* m_pHoverItem = nullptr;
};
