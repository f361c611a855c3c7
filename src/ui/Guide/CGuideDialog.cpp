#include "CGuideDialog.h"

#include "DeviceManage/CDeviceManage.h"
#include "ImportRelated/CImportGroupWidget.h"
#include "ImportView/CImportStream.h"
#include "Public/CModelManager.h"
#include "Public/Table/CGroupModel.h"
#include "Public/Table/DeviceModel.h"
#include "Widget/CPushButton.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QString FormText(const char* text)
{
    return QCoreApplication::translate("CGuideDialogClass", text);
}

QLabel* Picture(QWidget* parent, const QString& name, const QString& file, bool fixed)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    if (fixed)
        label->setFixedSize(22, 22);
    else
        label->setMinimumSize(22, 22);
    label->setStyleSheet(QStringLiteral("background-image: url(:/images/Guide/%1);").arg(file));
    return label;
}

// One banner: the step row (reached steps light, later ones dimmed) and the
// headline with its picture, title and description.
struct BannerSpec {
    const char* frame;
    const char* grid;
    const char* steps;
    const char* labels[11];
    const char* headline;
    const char* column;  // null: the title stands in the headline row
    const char* picture;
    const char* title;
    const char* description;
    const char* illustration;
    const char* titleText;
    const char* descriptionText;
    int reached;
};

QFrame* Banner(QWidget* parent, const BannerSpec& banner)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(banner.frame));
    frame->setStyleSheet(
        QStringLiteral("QFrame#%1{background-image: url(:/images/Guide/GuideBg.png);}").arg(banner.frame));
    frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    frame->setMinimumHeight(100);
    auto* grid = new QGridLayout(frame);
    grid->setObjectName(QString::fromLatin1(banner.grid));
    if (!banner.column) {
        grid->setVerticalSpacing(4);
        grid->setContentsMargins(grid->contentsMargins().left(), 8, grid->contentsMargins().right(), 4);
    }
    auto* steps = new QHBoxLayout;
    steps->setObjectName(QString::fromLatin1(banner.steps));
    steps->setSpacing(10);
    static const char* const kStepTexts[] = {QT_TRANSLATE_NOOP("CGuideDialogClass", "Add Device"),
                                             QT_TRANSLATE_NOOP("CGuideDialogClass", "Add Group"),
                                             QT_TRANSLATE_NOOP("CGuideDialogClass", "Import"),
                                             QT_TRANSLATE_NOOP("CGuideDialogClass", "Add Success")};
    static const char* const kPlain[] = {"GuideFir.png", "GuideSec.png", "GuideThr.png", "GuideFor.png"};
    static const char* const kDimmed[] = {"GuideFir.png", "GuideSecDis.png", "GuideThrDis.png", "GuideForDis.png"};
    int label = 0;
    for (int step = 0; step < 4; ++step) {
        const bool reached = step < banner.reached;
        if (step > 0)
            steps->addWidget(Picture(frame, QString::fromLatin1(banner.labels[label++]),
                                     QString::fromLatin1(reached ? "GuideArrow.png" : "GuideArrowDis.png"), false));
        steps->addWidget(Picture(frame, QString::fromLatin1(banner.labels[label++]),
                                 QString::fromLatin1(reached ? kPlain[step] : kDimmed[step]), true));
        auto* text = new QLabel(FormText(kStepTexts[step]), frame);
        text->setObjectName(QString::fromLatin1(banner.labels[label++]));
        // Steps still ahead are dimmed, yet readable on the dark banner.
        text->setStyleSheet(reached ? QStringLiteral("color: rgb(188, 188, 188);")
                                    : QStringLiteral("color: rgb(136, 136, 136);"));
        if (step < 3)
            text->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        steps->addWidget(text);
    }
    steps->addStretch();
    grid->addLayout(steps, 0, 0);

    auto* headline = new QHBoxLayout;
    headline->setObjectName(QString::fromLatin1(banner.headline));
    auto* picture = new QLabel(frame);
    picture->setObjectName(QString::fromLatin1(banner.picture));
    picture->setMinimumSize(60, 53);
    picture->setStyleSheet(QStringLiteral("background-image: url(:/images/Guide/%1);").arg(banner.illustration));
    headline->addWidget(picture);
    auto* title = new QLabel(FormText(banner.titleText), frame);
    title->setObjectName(QString::fromLatin1(banner.title));
    QFont bold = title->font();
    bold.setPointSize(11);
    bold.setBold(true);
    title->setFont(bold);
    title->setStyleSheet(QStringLiteral("color: rgb(230, 220, 99);"));
    if (banner.column) {
        auto* column = new QVBoxLayout;
        column->setObjectName(QString::fromLatin1(banner.column));
        column->setSpacing(0);
        column->setContentsMargins(0, 3, 0, 0);
        column->addWidget(title);
        auto* description = new QLabel(FormText(banner.descriptionText), frame);
        description->setObjectName(QString::fromLatin1(banner.description));
        description->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        description->setStyleSheet(QStringLiteral("color: rgb(188, 188, 188);"));
        column->addWidget(description);
        headline->addLayout(column);
    } else {
        headline->addWidget(title);
    }
    headline->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    grid->addLayout(headline, 1, 0);
    return frame;
}

const BannerSpec kDeviceBanner = {
    "frame_2", "gridLayout_6", "horizontalLayout",
    {"label_15", "label_13", "label_14", "label_16", "label_17", "label_19", "label_18", "label_20", "label_21",
     "label_22", "label_4"},
    "horizontalLayout_2", "verticalLayout", "label_2", "label_3", "label_23", "GuideDevice.png",
    QT_TRANSLATE_NOOP("CGuideDialogClass", "Add Device"),
    QT_TRANSLATE_NOOP("CGuideDialogClass", "Device management or import camera all can add device"), 1};
const BannerSpec kGroupBanner = {
    "frame_5", "gridLayout_7", "horizontalLayout_10",
    {"label_38", "label_39", "label_40", "label_41", "label_42", "label_43", "label_44", "label_45", "label_46",
     "label_47", "label_48"},
    "horizontalLayout_3", "verticalLayout_2", "label_49", "label_50", "label_51", "GuideGroup.png",
    QT_TRANSLATE_NOOP("CGuideDialogClass", "Add Group"),
    QT_TRANSLATE_NOOP("CGuideDialogClass", "This software is a packet based on control camera management"), 2};
const BannerSpec kImportBanner = {
    "frame_3", "gridLayout_8", "horizontalLayout_18",
    {"label_77", "label_78", "label_79", "label_80", "label_81", "label_82", "label_83", "label_84", "label_85",
     "label_86", "label_87"},
    "horizontalLayout_4", "verticalLayout_3", "label_88", "label_89", "label_90", "GuideImport.png",
    QT_TRANSLATE_NOOP("CGuideDialogClass", "Import"),
    QT_TRANSLATE_NOOP("CGuideDialogClass",
                      "Please choose to import into group of monitoring camera are introduced"),
    3};
const BannerSpec kFinishedBanner = {
    "frame_6", "gridLayout_14", "horizontalLayout_14",
    {"label_60", "label_61", "label_62", "label_91", "label_92", "label_93", "label_94", "label_95", "label_96",
     "label_97", "label_98"},
    "horizontalLayout_21", nullptr, "label_99", "label_100", nullptr, "GuideSuccess.png",
    QT_TRANSLATE_NOOP("CGuideDialogClass", "Add Success"), nullptr, 4};

QWidget* BannerPage(QStackedWidget* stack, const char* name, const char* grid, const BannerSpec& banner,
                    QWidget** body)
{
    auto* page = new QWidget(stack);
    page->setObjectName(QString::fromLatin1(name));
    auto* layout = new QGridLayout(page);
    layout->setObjectName(QString::fromLatin1(grid));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setVerticalSpacing(0);
    layout->addWidget(Banner(page, banner), 0, 0, 1, 3);
    *body = page;
    stack->addWidget(page);
    return page;
}

}  // namespace

// The guide's form, built in code: five pages in one stack.
struct CGuideDialog::Form {
    QStackedWidget* GuideStackedWidget = nullptr;
    CDeviceManage* m_pDeviceFrame = nullptr;
    CImportGroupWidget* m_pImportGroupWidget = nullptr;
    CImportStream* frame = nullptr;

    void SetupUi(QWidget* content)
    {
        content->setMinimumSize(0, 100);
        content->resize(876, 432);
        auto* grid = new QGridLayout(content);
        grid->setObjectName(QStringLiteral("gridLayout"));
        grid->setSpacing(0);
        grid->setContentsMargins(0, 0, 0, 0);
        GuideStackedWidget = new QStackedWidget(content);
        GuideStackedWidget->setObjectName(QStringLiteral("GuideStackedWidget"));
        grid->addWidget(GuideStackedWidget, 0, 0);

        auto* welcome = new QWidget(GuideStackedWidget);
        welcome->setObjectName(QStringLiteral("page"));
        welcome->setStyleSheet(QStringLiteral("background-color: rgb(226, 226, 226);"));
        auto* title = new QLabel(FormText("Welcome to the Zelvio monitoring camera add Wizard"), welcome);
        title->setObjectName(QStringLiteral("label"));
        title->setGeometry(30, 30, 641, 41);
        auto* text = new QLabel(FormText("This wizard helps you configure Zelvio needed to run the monitoring camera "
                                         "are added,to ensure the normal operation of."),
                                welcome);
        text->setObjectName(QStringLiteral("m_pWelCLabel"));
        text->setGeometry(30, 90, 621, 91);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        text->setWordWrap(true);
        text->setOpenExternalLinks(true);
        GuideStackedWidget->addWidget(welcome);

        QWidget* page = nullptr;
        BannerPage(GuideStackedWidget, "page_4", "gridLayout_3", kDeviceBanner, &page);
        m_pDeviceFrame = new CDeviceManage(page);
        m_pDeviceFrame->setObjectName(QStringLiteral("m_pDeviceFrame"));
        m_pDeviceFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        static_cast<QGridLayout*>(page->layout())->addWidget(m_pDeviceFrame, 1, 0, 1, 3);

        BannerPage(GuideStackedWidget, "page_5", "gridLayout_5", kGroupBanner, &page);
        static_cast<QGridLayout*>(page->layout())->setContentsMargins(0, 0, 0, 9);
        m_pImportGroupWidget = new CImportGroupWidget(page);
        m_pImportGroupWidget->setObjectName(QStringLiteral("m_pImportGroupWidget"));
        m_pImportGroupWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto* groupGrid = static_cast<QGridLayout*>(page->layout());
        groupGrid->addItem(new QSpacerItem(6, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 0);
        groupGrid->addWidget(m_pImportGroupWidget, 1, 1);
        groupGrid->addItem(new QSpacerItem(6, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 2);

        BannerPage(GuideStackedWidget, "page_2", "gridLayout_2", kImportBanner, &page);
        frame = new CImportStream(page);
        frame->setObjectName(QStringLiteral("frame"));
        frame->setStyleSheet(QStringLiteral("QFrame#frame{background-color: rgb(226, 226, 226);}"));
        static_cast<QGridLayout*>(page->layout())->addWidget(frame, 1, 0, 1, 3);

        BannerPage(GuideStackedWidget, "page_3", "gridLayout_4", kFinishedBanner, &page);
        auto* success = new QFrame(page);
        success->setObjectName(QStringLiteral("m_pSuccessFrame"));
        success->setStyleSheet(QStringLiteral("background-color: rgb(226, 226, 226);"));
        success->setFrameShape(QFrame::StyledPanel);
        success->setFrameShadow(QFrame::Raised);
        auto* successGrid = new QGridLayout(success);
        successGrid->setObjectName(QStringLiteral("gridLayout_10"));
        auto* done = new QLabel(FormText("Add camera success!"), success);
        done->setObjectName(QStringLiteral("label_5"));
        done->setStyleSheet(QStringLiteral("color: rgb(73, 73, 73);"));
        done->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        done->setWordWrap(true);
        done->setOpenExternalLinks(true);
        successGrid->addWidget(done, 0, 0);
        static_cast<QGridLayout*>(page->layout())->addWidget(success, 1, 0, 1, 3);

        GuideStackedWidget->setCurrentIndex(0);
    }
};

CGuideDialog::CGuideDialog(QWidget* parent)
    : CBaseDialog(parent, true, true, true, false, true), m_ui(std::make_unique<Form>())
{
    m_ui->SetupUi(GetSetUpUiWidget());
    SetTitle(tr("Guide"));
    SetShowCloseBtn(true);
    setFixedSize(920, 690);
    // Next instead of the base's own confirm handling.
    QPushButton* confirm = Button("m_pConfirmBtn");
    disconnect(confirm, &QPushButton::clicked, nullptr, nullptr);
    connect(confirm, &QPushButton::clicked, this, &CGuideDialog::OnNextGuide);
    connect(Button("m_pLeftBtn"), &QPushButton::clicked, this, &CGuideDialog::OnPreGuide);
    SetConfirmBtnText(tr("Entering Guide"));
    for (int model : {int(CModelManager::Device), int(CModelManager::Group)}) {
        if (QAbstractItemModel* shared = CModelManager::Instance()->GetModel(CModelManager::ModelNumber(model))) {
            connect(shared, &QAbstractItemModel::rowsInserted, this, &CGuideDialog::OnUpdateSate);
            connect(shared, &QAbstractItemModel::rowsRemoved, this, &CGuideDialog::OnUpdateSate);
        }
    }
    m_ui->GuideStackedWidget->setCurrentIndex(Welcome);
    QFont text = QApplication::font();
    text.setPointSize(text.pointSize() + 2);
    text.setBold(true);
    m_ui->GuideStackedWidget->findChild<QLabel*>(QStringLiteral("m_pWelCLabel"))->setFont(text);
    QFont title = QApplication::font();
    title.setPointSize(title.pointSize() + 3);
    title.setBold(true);
    m_ui->GuideStackedWidget->findChild<QLabel*>(QStringLiteral("label"))->setFont(title);
}

CGuideDialog::~CGuideDialog() = default;

QPushButton* CGuideDialog::Button(const char* name) const
{
    // The guide's own bottom row: the embedded pages open dialogs of their
    // own whose buttons carry the same names.
    auto* row = findChild<QFrame*>(QStringLiteral("m_pBottomFrame"), Qt::FindDirectChildrenOnly);
    return row ? row->findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
}

int CGuideDialog::CurrentPage() const
{
    return m_ui->GuideStackedWidget->currentIndex();
}

QStackedWidget* CGuideDialog::Pages() const
{
    return m_ui->GuideStackedWidget;
}

void CGuideDialog::OnNextGuide()
{
    if (CurrentPage() == Finished) {
        accept();
        return;
    }
    m_ui->GuideStackedWidget->setCurrentIndex(CurrentPage() + 1);
    OnUpdateSate();
}

void CGuideDialog::OnPreGuide()
{
    if (CurrentPage() > AddDevice)
        m_ui->GuideStackedWidget->setCurrentIndex(CurrentPage() - 1);
    OnUpdateSate();
}

void CGuideDialog::OnUpdateSate()
{
    CModelManager* models = CModelManager::Instance();
    auto* devices = qobject_cast<DeviceModel*>(models->GetModel(CModelManager::Device));
    auto* groups = qobject_cast<CGroupModel*>(models->GetModel(CModelManager::Group));
    QPushButton* confirm = Button("m_pConfirmBtn");
    switch (CurrentPage()) {
    case AddDevice:
        SetShowLeftBtn(false);
        SetConfirmBtnText(tr("Next"));
        if (devices)
            confirm->setEnabled(devices->rowCount() > 0);
        break;
    case AddGroup:
        SetShowLeftBtn(true);
        SetLeftBtnText(tr("Previous"));
        if (groups)
            confirm->setEnabled(groups->rowCount() > 0);
        break;
    case Import:
        if (groups) {
            bool camera = false;
            for (int row = 0; row < groups->rowCount() && !camera; ++row)
                camera = groups->rowCount(groups->index(row, 0)) > 0;
            confirm->setEnabled(camera);
        }
        break;
    case Finished:
        SetShowLeftBtn(false);
        SetConfirmBtnText(tr("Finished"));
        SetShowCancelBtn(false);
        break;
    default:
        break;
    }
}
