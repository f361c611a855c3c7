// The e-map page's zoom, panning, navigation view and picture loading.
#include "CElectronicMap.h"

#include "ui_CElectronicMap.h"

#include "EMap/CEMapNode.h"
#include "EMap/CEMapRect.h"
#include "Public/GuiHelper.h"
#include "Public/RegularFile.h"
#include "Public/Table/EmapModel.h"

#include <QGraphicsScene>
#include <QPixmap>
#include <QPixmapCache>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// The limits of the zoom ratio. The slider's range is spread evenly over the span between them, so
// a change here also shifts the slider position that belongs to a given ratio.
constexpr double kMinRatio = 0.2;
constexpr double kMaxRatio = 2.0;
constexpr double kRatioSpan = kMaxRatio - kMinRatio;

double RatioOfSlider(int value)
{
    // The integer division is intended to act in steps: 50 to 59 all give 5 * 0.2 = 1.0, and 60
    // gives 1.2.
    return (value / 10) * 0.2;
}

}  // namespace

// Moves to the next multiple of ten in the given direction. From 57, zooming in gives 67 and then
// 60, and zooming out gives 50, because the last line drops the remainder. From 60, zooming out
// takes a full ten off and gives 50.
int CElectronicMap::ZoomStep(int value, bool zoomIn)
{
    int v = value;
    if (zoomIn) {
        v = std::min(v + 10, kSliderMax);
    } else {
        if (v % 10 == 0)
            v -= 10;
        v = std::max(v, kSliderMin);
        if (v > kSliderMax - 1)
            v = kSliderMax;
    }
    return v - v % 10;
}

void CElectronicMap::MapSizeChanged(int value)
{
    m_dZoomRatio = RatioOfSlider(value);
    ResizeMap();
}

void CElectronicMap::ZoomEMap(bool zoomIn)
{
    // The ratio is not set here: the slider's valueChanged signal leads to MapSizeChanged. At the
    // end of the range the value does not change, no signal comes and nothing is redrawn.
    m_ui->m_pSliderMapSize->setValue(ZoomStep(m_ui->m_pSliderMapSize->value(), zoomIn));
}

void CElectronicMap::ClickResizeMapBtn()
{
    // sender() is only valid inside a slot run by a signal; a direct call would do nothing here.
    if (sender() == m_ui->m_pBtnMapEnlarge)
        ZoomEMap(true);
    else if (sender() == m_ui->m_pBtnMapReduce)
        ZoomEMap(false);
}

void CElectronicMap::ApplyWheel(QEvent* event)
{
    // The cast is unchecked, so the caller must pass wheel events only.
    const QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
    if (delta.y() == 0)
        return;
    ZoomEMap(delta.y() >= 120);
}

void CElectronicMap::ClickMiddleBtn()
{
    // An unreadable picture has no size to fit: the ratio stays.
    if (m_nMapWidth <= 0 || m_nMapHeight <= 0 || m_ui->m_pViewMap->width() <= 0
        || m_ui->m_pViewMap->height() <= 0)
        return;
    // The smaller of the two ratios lets the entire picture fit. A 1600x900 map in an 800x600 view
    // gives min(0.5, 0.667) = 0.5.
    const float r = std::min(float(m_ui->m_pViewMap->width()) / float(m_nMapWidth),
                             float(m_ui->m_pViewMap->height()) / float(m_nMapHeight));
    QSlider* slider = m_ui->m_pSliderMapSize;
    if (r > kMaxRatio) {
        slider->setValue(slider->maximum());
        m_dZoomRatio = r;
        ResizeMap();
        m_dZoomRatio = kMaxRatio;
    } else if (r < kMinRatio) {
        slider->setValue(slider->minimum());
        m_dZoomRatio = r;
        ResizeMap();
        m_dZoomRatio = kMinRatio;
    } else {
        // Moving the slider can run MapSizeChanged, which sets a ratio rounded to steps. The exact
        // fit is therefore assigned afterwards and the map resized again; in the other order the
        // rounded value would win.
        slider->setValue(slider->minimum() + int(m_nSliderRange * (r - kMinRatio) / kRatioSpan));
        m_dZoomRatio = r;
        ResizeMap();
    }
    m_ui->m_pViewMap->update();
}

void CElectronicMap::ResizeMap()
{
    const double z = m_dZoomRatio;
    const int vw = m_ui->m_pViewMap->width();
    const int vh = m_ui->m_pViewMap->height();
    m_pMapItem->SetZoomRatio(z);
    QModelIndex group = GetGroupIndex();
    // The ratio goes to the model on each resize, so the group's map keeps the zoom last used.
    if (group.isValid() && m_pEmapModel)
        m_pEmapModel->SetZoomRatio(group, z);
    const double sw = m_nMapWidth * z;
    const double sh = m_nMapHeight * z;
    int minX, maxX, minY, maxY;
    double rectWidth, rectHeight;
    // A map smaller than the view opens in its middle and moves anywhere
    // inside it: the navigation panel and the zoom buttons lie over the view,
    // and what they cover is dragged out from under them.
    if (sw > vw) {
        // With a view 800 wide and a scaled map 1600 wide, x may run from -800 to 0 and the
        // navigation rectangle covers half of the panel. With a scaled map 400 wide, x runs from 0
        // to 400 and the rectangle fills the panel.
        minX = int(vw - sw);
        maxX = 0;
        rectWidth = vw * m_nNavigationWidth / sw;
    } else {
        minX = 0;
        maxX = int(vw - sw);
        rectWidth = m_nNavigationWidth;
    }
    if (sh > vh) {
        minY = int(vh - sh);
        maxY = 0;
        rectHeight = vh * m_nNavigationHeight / sh;
    } else {
        minY = 0;
        maxY = int(vh - sh);
        rectHeight = m_nNavigationHeight;
    }
    m_pMapItem->SetMoveRange(minX, minY, maxX, maxY);
    m_pNavigationRect->SetNewRect(0, 0, rectWidth, rectHeight);
    // Placing by proportion keeps the same point of the picture at the view's top left corner
    // while the scale changes.
    SetMapItemPosByProportion(true, m_dPosProportionX, m_dPosProportionY);
    m_ui->m_pViewMap->viewport()->repaint();
}

// The proportions say what share of the scaled map lies left of and above the view. With 0.25 and
// a scaled width of 1600, x is -400; zoomed to 2400 it is -600, the same point of the picture. On
// an axis where the map fits, it is centred and the proportion is not used.
void CElectronicMap::SetMapItemPosByProportion(bool notify, double px, double py)
{
    m_dPosProportionX = px;
    m_dPosProportionY = py;
    const double vw = m_ui->m_pViewMap->width(), vh = m_ui->m_pViewMap->height();
    const double sw = m_nMapWidth * m_dZoomRatio, sh = m_nMapHeight * m_dZoomRatio;
    const double x = vw >= sw ? (vw - sw) * 0.5 : -sw * px;
    const double y = vh >= sh ? (vh - sh) * 0.5 : -sh * py;
    m_pMapItem->SetNewPos(notify, x, y);
    m_ui->m_pViewNavigationMap->update();
}

// Takes a position in view pixels and leaves the stored proportions alone, so a caller that wants
// them to follow has to run MapPosChanged afterwards.
void CElectronicMap::SetMapItemPos(bool notify, double x, double y)
{
    const double vw = m_ui->m_pViewMap->width(), vh = m_ui->m_pViewMap->height();
    const double sw = m_nMapWidth * m_dZoomRatio, sh = m_nMapHeight * m_dZoomRatio;
    m_pMapItem->SetNewPos(notify, vw >= sw ? (vw - sw) * 0.5 : x, vh >= sh ? (vh - sh) * 0.5 : y);
    m_pMapItem->update();
}

// The way back from a position to the proportions, which also moves the navigation rectangle. At x
// = -400, a scaled width of 1600 and a navigation view 200 wide, the proportion is 0.25 and the
// rectangle goes to 50. The division runs only when the scaled map is larger than the view, so it
// cannot be by zero.
void CElectronicMap::MapPosChanged(double x, double y)
{
    const int sw = int(m_nMapWidth * m_dZoomRatio);
    const int sh = int(m_nMapHeight * m_dZoomRatio);
    double rx = 0, ry = 0;
    if (m_ui->m_pViewMap->width() < sw) {
        m_dPosProportionX = std::fabs(x) / sw;
        rx = m_ui->m_pViewNavigationMap->width() * std::fabs(x) / sw;
    } else {
        m_dPosProportionX = 0;
    }
    if (m_ui->m_pViewMap->height() < sh) {
        m_dPosProportionY = std::fabs(y) / sh;
        ry = m_ui->m_pViewNavigationMap->height() * std::fabs(y) / sh;
    } else {
        m_dPosProportionY = 0;
    }
    m_pNavigationRect->SetNewPos(false, rx, ry);
}

void CElectronicMap::ControlMap()
{
    QPointF p = m_pMapItem->pos();
    // The map moves against the button's direction: the right button shifts it 10 to the left,
    // which brings its right part into view.
    if (sender() == m_ui->m_pBtnMapRight)
        p.rx() -= 10;
    else if (sender() == m_ui->m_pBtnMapLeft)
        p.rx() += 10;
    else if (sender() == m_ui->m_pBtnMapUp)
        p.ry() += 10;
    else if (sender() == m_ui->m_pBtnMapDown)
        p.ry() -= 10;
    else
        return;
    m_pMapItem->setPos(p);
}

void CElectronicMap::ShowOrHideOperate()
{
    QFrame* panel = m_ui->m_pFrameOperate;
    QToolButton* button = m_ui->m_pBtnHideShow;
    // The button stays centred on the panel's height. Hidden, it sits at the frame's right edge;
    // shown, at the panel's left edge. LayoutMapFrame uses the same rule and must stay in step.
    const int y = panel->y() + (panel->height() - button->height()) / 2;
    if (m_bNavigationShown) {
        panel->hide();
        button->move(m_ui->m_pFrameMap->width() - button->width(), y);
        button->setStyleSheet(QStringLiteral("border-image: url(:Emap/images/eMap/ShowNavigation.png); border:none;"));
        m_bNavigationShown = false;
    } else {
        panel->show();
        button->move(panel->x() - button->width(), y);
        button->setStyleSheet(QStringLiteral("border-image: url(:Emap/images/eMap/HideNavigation.png); border:none;"));
        m_bNavigationShown = true;
    }
}

void CElectronicMap::LayoutMapFrame(int fw, int fh)
{
    // Comes first, because the sizes below are read back from the view.
    m_ui->m_pViewMap->setGeometry(0, 0, fw, fh);
    const int vw = m_ui->m_pViewMap->width(), vh = m_ui->m_pViewMap->height();
    m_pMapScene->setSceneRect(0, 0, vw, vh);
    m_pMapItem->SetMoveRange(vw < m_nMapWidth ? vw - m_nMapWidth : 0, vh < m_nMapHeight ? vh - m_nMapHeight : 0, 0,
                             0);
    QFrame* panel = m_ui->m_pFrameOperate;
    panel->move(fw - panel->width(), vh - panel->height());
    QToolButton* button = m_ui->m_pBtnHideShow;
    button->move(m_bNavigationShown ? panel->x() - button->width() : fw - button->width(),
                 panel->y() + (panel->height() - button->height()) / 2);
    // Replaces the move range set above, which uses the unscaled picture size, with the one for
    // the current ratio.
    ResizeMap();
}

bool CElectronicMap::LoadMapPicture(tagEmapInfo* info)
{
    if (!info)
        return false;
    m_strMapFilePath = qZelvio::ConvertToUnicode(info->FilePath);
    QPixmapCache::clear();
    // The path comes from the database: only a regular file is read, so a
    // FIFO or a device there cannot hold the GUI thread.
    QString reason;
    QPixmap picture = QPixmap::fromImage(qZelvio::ReadRegularImage(m_strMapFilePath, &reason));
    if (picture.isNull())
        qWarning("E-map picture '%s' not read: %s", qPrintable(m_strMapFilePath), qPrintable(reason));
    // An unreadable picture gives 0 for both sizes. Loading still runs to the end, and the result
    // is false.
    m_nMapWidth = picture.width();
    m_nMapHeight = picture.height();
    m_pMapItem->SetMapOriginalSize(m_nMapWidth, m_nMapHeight);
    m_pMapItem->setPixmap(picture.isNull() ? picture
                                           : picture.scaled(m_nMapWidth, m_nMapHeight, Qt::IgnoreAspectRatio,
                                                            Qt::SmoothTransformation));
    const QRectF navigation = m_pNavigationScene->sceneRect();
    QPixmap small = picture;
    if (!small.isNull())
        small = small.scaled(int(navigation.width()), int(navigation.height()), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    m_pNavigationItem->setPixmap(small);
    m_pNavigationItem->SetMapOriginalSize(m_ui->m_pViewNavigationMap->width(), m_ui->m_pViewNavigationMap->height());

    // A stored scale of 0 becomes 0.2 here, so the map cannot shrink to nothing.
    const double ratio = std::max(info->Scale, kMinRatio);
    QSlider* slider = m_ui->m_pSliderMapSize;
    // While the slider is set to the stored ratio, MapSizeChanged must not run, as it would
    // replace that ratio with a stepped one. No return may be added before the connect below, or
    // the slider would stop zooming.
    disconnect(slider, &QSlider::valueChanged, this, &CElectronicMap::MapSizeChanged);
    const int o = slider->minimum() + int(m_nSliderRange * (ratio - kMinRatio) / kRatioSpan);
    if (slider->value() == o) {
        m_dZoomRatio = RatioOfSlider(o);
        ResizeMap();
    } else {
        slider->setValue(o);
        m_dZoomRatio = ratio;
    }
    ResizeMap();
    connect(slider, &QSlider::valueChanged, this, &CElectronicMap::MapSizeChanged);
    // Must follow ResizeMap, which places the map by the proportions left from before. The next
    // line then derives new proportions from the position the item really took.
    SetMapItemPos(false, info->ViewXPos, info->ViewYPos);
    MapPosChanged(m_pMapItem->pos().x(), m_pMapItem->pos().y());
    return !picture.isNull();
}
