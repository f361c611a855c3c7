/*
 * Shows the client's pages as tiles in lists and opens the one that is clicked. CreateItems makes
 * the tiles from the registry's field table and stores each page's type in its tile; the click and
 * hover handlers work from that number alone. A click passes it to the registry, and hovering
 * looks up its description and puts it into the tip label as HTML. The lists and the label exist
 * only once MakeForm has run, which is also where the handlers are connected.
 */
#include "CControlPanelFrame.h"

#include "Public/GuiHelper.h"
#include "ui_CControlPanelFrame.h"

#include "Frame/CViewStoregeManager.h"
#include "Public/CSingleton.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <QVBoxLayout>

using Type = qZelvio::struFrameTypeData;

namespace {

const QColor kItemColour(204, 204, 204);
const QColor kHoverColour(171, 171, 171);

// The tip text of one page type, in one or two pieces that become separate paragraphs; second is
// null when there is only one.
struct Description {
    int type;
    const char* first;
    const char* second;
};

// The texts are only marked here and translated when shown, so a language installed later still
// applies. The marked context must stay the class name that tr() uses, and a changed text loses
// its translations until they are updated too.
const Description kDescriptions[] = {
    {2, QT_TRANSLATE_NOOP("CControlPanelFrame", "Main View: Live view and playback; realize video operations "),
     QT_TRANSLATE_NOOP("CControlPanelFrame", "(e.g., picture capture, recording, PTZ control, etc.).")},
    {3,
     QT_TRANSLATE_NOOP("CControlPanelFrame",
                       "Emap View: Manage and display Emap and hot spots; realize Emap operations "),
     QT_TRANSLATE_NOOP("CControlPanelFrame",
                       "(e.g., operate map zoom in/out, view hot spot, display alarm, etc.).")},
    {4,
     QT_TRANSLATE_NOOP("CControlPanelFrame",
                       "Event Search: Search and play back event record files; realize playback operation."),
     nullptr},
    {5,
     QT_TRANSLATE_NOOP("CControlPanelFrame",
                       "Playback: Search and play back remote record files; realize playback operation."),
     nullptr},
    {6, QT_TRANSLATE_NOOP("CControlPanelFrame", "Camera Import: Add, modify and delete groups; import/export camera."),
     nullptr},
    {7,
     QT_TRANSLATE_NOOP("CControlPanelFrame",
                       "Local Log Search: Search, view and backup of local logs (alarm, operation, system logs)."),
     nullptr},
    {8, QT_TRANSLATE_NOOP("CControlPanelFrame", "User Management: Add, modify and delete the user."),
     QT_TRANSLATE_NOOP("CControlPanelFrame", "Assign operating permission to each user.")},
    {9,
     QT_TRANSLATE_NOOP("CControlPanelFrame",
                       "DVR Management: Add, modify and delete the encoding device; configure parameters "),
     QT_TRANSLATE_NOOP("CControlPanelFrame", "(e.g., network, alarm input/output, HDD, etc.) of the added device.")},
    {10,
     QT_TRANSLATE_NOOP("CControlPanelFrame",
                       "NVR Management: Add, modify and delete the storage server; configure parameters "),
     QT_TRANSLATE_NOOP("CControlPanelFrame",
                       "(e.g., record schedule, network, HDD, etc.) of the added storage server.")},
    {11,
     QT_TRANSLATE_NOOP("CControlPanelFrame",
                       "Stream Media Server: Add, modify and delete the stream media server; configure parameters "),
     QT_TRANSLATE_NOOP("CControlPanelFrame",
                       "(e.g., RTSP port, port upper/lower limit, etc.) of the added stream media server.")},
    {13, QT_TRANSLATE_NOOP("CControlPanelFrame", "Camera Config: Configure camera parameters "),
     QT_TRANSLATE_NOOP("CControlPanelFrame", "(e.g., image quality, record schedule, motion detection, etc.).")},
    {14, QT_TRANSLATE_NOOP("CControlPanelFrame", "Configure the general parameters "),
     QT_TRANSLATE_NOOP("CControlPanelFrame", "(e.g., saving path of files, alarm sound, Email, etc.).")},
};

QString Paragraph(const QString& text)
{
    // Escaping keeps a "<" or "&" in a translation as a visible character instead of markup.
    return QStringLiteral("<p style=\" margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; "
                          "-qt-block-indent:0; text-indent:0px;\"><span style=\" font-size:13pt; "
                          "font-weight:600; color:#467735;\">")
        + text.toHtmlEscaped() + QStringLiteral("</span></p>");
}

CViewStoregeManager* Registry()
{
    return Zelvio::CSingleton<CViewStoregeManager>::Instance();
}

}  // namespace

CControlPanelFrame::CControlPanelFrame(QWidget* parent) : CControlPanelFrame(parent, FormLater())
{
    // The delegated constructor has finished by now, so m_ui, which the form is set up in, already
    // exists.
    EnsureForm();
}

// The start makes the page before the window it shows in: its form waits for
// that first showing, made where it stays instead of polished once more
// when the page moves in.
CControlPanelFrame::CControlPanelFrame(QWidget* parent, FormLater later)
    : CBaseFrame(parent, later), m_ui(std::make_unique<Ui::pControlPanelClass>())
{
}

void CControlPanelFrame::MakeForm()
{
    // The form's list spacing is 7: an icon list paints no item taller than
    // its height less twice the spacing, and a tile of the grid (two lines of
    // the client's font under the icon) needs all 116 of its rows.
    // The form scrolls in the page: above the open alarm list the page may
    // be lower than the tiles and the tip strip need, and a squeezed list
    // would cut its tiles' second line.
    // Built where it stays: moved there after, the form would be polished
    // again.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The form follows the page's size down to its own minimum; below that the area scrolls
    // instead of squeezing it.
    scroll->setWidgetResizable(true);
    auto* form = new QWidget(scroll->viewport());
    m_ui->setupUi(form);
    scroll->setWidget(form);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    // Must come before the loop below, which tells filled lists from empty ones by their count.
    CreateItems();
    // A list of tiles keeps the height of its row of tiles; the empty third
    // list asks for none and gives its height up first.
    for (CListWidget* list : {m_ui->pOperationLWidget, m_ui->pManagementLWidget, m_ui->pConfigLWidget}) {
        // The minimum is raised to the maximum, which fixes the height. This relies on a filled
        // list having a maximum of its own: Qt's default of 16777215 would make the form that
        // tall.
        if (list->count() > 0)
            list->setMinimumHeight(list->maximumHeight());
        else
            list->setSizePolicy(list->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    }
    for (CListWidget* list : {m_ui->pOperationLWidget, m_ui->pManagementLWidget, m_ui->pConfigLWidget}) {
        // The three lists share the handlers, so entering a tile in one list also resets the tile
        // last entered in another. Qt emits itemEntered without a pressed button only while the
        // list has mouse tracking on.
        connect(list, &QListWidget::itemClicked, this, &CControlPanelFrame::ItemClicked);
        connect(list, &CListWidget::LeaveWidget, this, &CControlPanelFrame::OnLeveWidget);
        connect(list, &QListWidget::itemEntered, this, &CControlPanelFrame::OnItemEntered);
    }
}

// Defined here because unique_ptr needs the complete form class to delete it, and the generated
// header included above provides it.
CControlPanelFrame::~CControlPanelFrame() = default;

void CControlPanelFrame::CreateItems()
{
    // The table ends at the entry with type -1, and a null table makes no tiles. Tiles keep the
    // table's order. The two range tests depend on the order of the enum's values; a type outside
    // both gets no tile, and none goes to the third list.
    for (const FieldInfo* field = CViewStoregeManager::GetFieldInfos(0); field && field->iType != -1; ++field) {
        const int type = field->iType;
        CListWidget* list = nullptr;
        if (type >= Type::MainView && type <= Type::LocalLogSearch)
            list = m_ui->pOperationLWidget;
        else if (type >= Type::UserManagement && type <= Type::SystemOption)
            list = m_ui->pManagementLWidget;
        if (!list)
            continue;
        // The table's label is the source text for the lookup, so it must match the translation
        // files exactly. The temporary UTF-8 bytes live until the call returns.
        const QString label = QCoreApplication::translate("Zelvio", field->qstrLabel.toUtf8().constData());
        auto* item = new QListWidgetItem(list);
        item->setText(label);
        item->setIcon(qZelvio::CachedIcon(QStringLiteral(":/images/ControlPanel/") + field->qstrIcon));
        item->setTextAlignment(Qt::AlignHCenter);
        // Leaves out the drag flag that items have by default, so a tile cannot be dragged out of
        // its place.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        item->setData(Qt::UserRole, type);
        item->setToolTip(label);
    }
}

QString CControlPanelFrame::DescriptionHtml(int type)
{
    QString body;
    for (const Description& description : kDescriptions) {
        if (description.type != type)
            continue;
        // An absent or empty piece adds no paragraph, whose margins would show as a gap: type 2
        // gives two paragraphs, type 4 one. A type without an entry, such as 12, gives an empty
        // body, which blanks the tip.
        for (const char* line : {description.first, description.second}) {
            const QString text = line ? tr(line) : QString();
            if (!text.isEmpty())
                body += Paragraph(text);
        }
    }
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
                          "\"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
                          "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
                          "p, li { white-space: pre-wrap; }\n"
                          "</style></head><body style=\" font-family:'Arial'; font-size:9pt; "
                          "font-weight:400; font-style:normal;\">\n")
        + body + QStringLiteral("</body></html>");
}

void CControlPanelFrame::ItemClicked(QListWidgetItem* pItem)
{
    if (!pItem)
        return;
    // The static meta-object names this class even when the object is of a derived one, which
    // metaObject() would not.
    Registry()->ShowPickedView(pItem->data(Qt::UserRole).toInt(), this, staticMetaObject.className());
}

void CControlPanelFrame::OnItemEntered(QListWidgetItem* pItem)
{
    // The former tile is reset before the new one is coloured, so entering the same tile twice
    // still ends in the hover colour. The pointer is a plain one: code that removes tiles must
    // clear it first, or this line would touch a deleted item.
    if (m_pHoverItem)
        m_pHoverItem->setBackground(kItemColour);
    m_pHoverItem = pItem;
    if (!pItem)
        return;
    pItem->setBackground(kHoverColour);
    // Set explicitly so that the label reads the text as HTML without guessing its format.
    m_ui->pTipLabel->setTextFormat(Qt::RichText);
    m_ui->pTipLabel->setText(DescriptionHtml(pItem->data(Qt::UserRole).toInt()));
}

void CControlPanelFrame::OnLeveWidget()
{
    if (m_pHoverItem)
        m_pHoverItem->setBackground(kHoverColour);
}
