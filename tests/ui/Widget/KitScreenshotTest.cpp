// A picture of the sliders, the speed selector, the pager, the rank row and
// the photo strip in the client's look, kept for a person to look at.
#include "Widget/CIntervalSlider.h"
#include "Widget/CPageInfo.h"
#include "Widget/CPhotoBrowser.h"
#include "Widget/CPushButton.h"
#include "Widget/CRankButton.h"
#include "Widget/CSlider.h"

#include "UiTestSupport.h"

#include <QImage>
#include <QVBoxLayout>

#include <gtest/gtest.h>

TEST(KitScreenshotTest, SlidersPagerRankRowAndPhotoStrip)
{
    QWidget panel;
    panel.setStyleSheet(QStringLiteral("background-color: rgb(236, 238, 240);"));
    auto* layout = new QVBoxLayout(&panel);
    auto* levels = new CSlider(Qt::Horizontal);
    levels->setRange(0, 100);
    levels->SetTickStrings({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    levels->SetShowTicks(true);
    levels->setValue(50);
    levels->setMinimumHeight(34);
    layout->addWidget(levels);
    auto* speeds = new CIntervalSlider;
    speeds->Reset();
    layout->addWidget(speeds);
    auto* pager = new CPageInfo;
    pager->SetPageInfo(25);
    pager->ShowSelectedPage(13);
    layout->addWidget(pager);
    auto* ranks = new CRankButton;
    ranks->SetRank(2);
    ranks->setFixedHeight(24);
    layout->addWidget(ranks);
    auto* photos = new CPhotoBrowser;
    for (int i = 0; i < 8; ++i) {
        QImage photo(112, 80, QImage::Format_RGB32);
        photo.fill(QColor::fromHsv(i * 40, 160, 200));
        photos->AddPhoto(QPixmap::fromImage(photo));
    }
    layout->addWidget(photos);
    panel.resize(420, 240);
    panel.show();
    ASSERT_TRUE(ZelvioTest::WaitForUi([&] { return panel.isVisible() && photos->width() > 100; }));
    QCoreApplication::processEvents();

    const QImage image = ZelvioTest::Grab(panel);
    ZelvioTest::Keep(image, QStringLiteral("kit-widgets.png"));
    // The pager shows the second group with both jumps.
    EXPECT_FALSE(pager->PriorButton()->isHidden());
    EXPECT_FALSE(pager->NextButton()->isHidden());
}
