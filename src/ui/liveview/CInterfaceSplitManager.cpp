#include "CInterfaceSplitManager.h"

#include "CElementConfigManager.h"
#include "ElementConfig.h"

#include "Public/CXMLManager.h"
#include "Public/GuiHelper.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QSpacerItem>
#include <QStringList>
#include <QWidget>

#include <pugixml.hpp>

#include <cstring>
#include <limits>
#include <map>
#include <memory>

namespace {

const char* const kSplitNames[] = {
    "",       "1x1-1",  "2x2-4",  "3x3-6",  "3x3-9",  "4x4-8",  "4x4-10", "4x4-13", "4x4-16",
    "5x5-10", "5x5-13", "5x5-14", "5x5-17", "5x5-19", "5x5-22", "5x5-25", "7x7-32", "8x8-64",
};
constexpr int kSplitCount = int(sizeof(kSplitNames) / sizeof(kSplitNames[0]));

const char* const kSpacer = "QSpacerItem";

// The number after the last "-" of a layout name (0 when none).
int WindowsOfName(const std::string& name)
{
    const size_t dash = name.rfind('-');
    if (dash == std::string::npos)
        return 0;
    return QString::fromStdString(name.substr(dash + 1)).toInt();
}

// The element's first text as the document has it; null without one.
const char* FirstText(const pugi::xml_node& node)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            return child.value();
    }
    return nullptr;
}

std::string Text(const pugi::xml_node& node)
{
    const char* text = FirstText(node);
    return text ? std::string(text) : std::string();
}

// The first element below with the name, in document order.
pugi::xml_node Descendant(const pugi::xml_node& node, const char* name)
{
    return node.find_node([name](const pugi::xml_node& found) {
        return found.type() == pugi::node_element && std::strcmp(found.name(), name) == 0;
    });
}

// Numbers as the client has always read them: blanks around allowed,
// anything else makes 0.
int ToInt(const char* text)
{
    return QString::fromUtf8(text).toInt();
}

// 0 when the attribute is absent or empty.
int IntAttribute(const pugi::xml_node& node, const char* name)
{
    const char* value = node.attribute(name).value();
    return *value ? ToInt(value) : 0;
}

// Written as a number that may have a fraction, which is dropped; 0 when
// empty, -1 (no window) when past what an id can be.
int32_t WindowId(const char* text)
{
    if (!*text)
        return 0;
    const double id = QString::fromUtf8(text).toDouble();
    if (!(id > double(std::numeric_limits<int32_t>::min()) - 1 && id < double(std::numeric_limits<int32_t>::max()) + 1))
        return -1;
    return int32_t(id);
}

void ApplyStretch(QGridLayout* grid, const std::string& text, bool rows)
{
    const QStringList parts = QString::fromStdString(text).split(',');
    for (int i = 0; i < parts.size(); ++i) {
        const int factor = parts[i].toInt();
        if (rows)
            grid->setRowStretch(i, factor);
        else
            grid->setColumnStretch(i, factor);
    }
}

bool CoversColumn(const ElementItem& item, int column)
{
    return item.column <= column && column < item.column + item.columnSpan;
}

// The document's layouts; null when it cannot be read.
std::shared_ptr<const CElementConfigManager> ReadLayouts(const QString& path)
{
    auto configs = std::make_shared<CElementConfigManager>();
    return CInterfaceSplitManager::Load(path, *configs) ? configs : nullptr;
}

// The layouts of a document built into the program, read once: every page
// lays its windows out from the same one, and a reading costs as much as
// a page's widgets. GUI thread only.
std::shared_ptr<const CElementConfigManager> BuiltInLayouts(const QString& path)
{
    static std::map<QString, std::shared_ptr<const CElementConfigManager>> read;
    if (const auto found = read.find(path); found != read.end())
        return found->second;
    std::shared_ptr<const CElementConfigManager> configs = ReadLayouts(path);
    if (configs)
        read.emplace(path, configs);
    return configs;
}

}  // namespace

CInterfaceSplitManager::CInterfaceSplitManager() : m_pConfigs(std::make_shared<CElementConfigManager>()) {}

CInterfaceSplitManager::~CInterfaceSplitManager()
{
    m_widgets.clear();
}

void CInterfaceSplitManager::Init(const QString& path, QWidget* parent, const QList<QWidget*>& widgets,
                                  SplitType split)
{
    // A file on disk may change between readings; one built in cannot.
    std::shared_ptr<const CElementConfigManager> configs =
        path.startsWith(u':') ? BuiltInLayouts(path) : ReadLayouts(path);
    if (configs)
        m_pConfigs = std::move(configs);
    Clear();
    m_pParent = parent;
    for (QWidget* widget : widgets)
        AddWidget(widget);
    ReDisplay(split);
}

bool CInterfaceSplitManager::Load(const QString& path, CElementConfigManager& configs)
{
    // As every XML file the client reads: a regular file of bounded size
    // (opening a pipe would wait for a writer). The parser keeps no stack
    // per level, so nesting needs no limit of its own.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > CXMLManager::kMaxFileSize)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    pugi::xml_document document;
    if (!document.load_buffer(bytes.constData(), size_t(bytes.size())))
        return false;
    const pugi::xml_node root = document.document_element();
    if (!root)
        return false;
    configs.Clear();
    for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element || std::strcmp(node.name(), "ElementConfig") != 0)
            continue;
        auto config = std::make_unique<ElementConfig>();
        config->m_name = Text(Descendant(node, "Name"));
        const char* type = FirstText(Descendant(node, "Type"));
        config->m_type = type ? ToInt(type) : -1;
        config->m_rowStretch = Text(Descendant(node, "rowstretch"));
        config->m_columnStretch = Text(Descendant(node, "columnstretch"));
        const pugi::xml_node items = Descendant(node, "ElementItems");
        for (pugi::xml_node itemNode = items.first_child(); itemNode; itemNode = itemNode.next_sibling()) {
            if (itemNode.type() != pugi::node_element)
                continue;
            ElementItem item;
            item.name = itemNode.attribute("name").value();
            item.id = WindowId(itemNode.attribute("id").value());
            item.row = IntAttribute(itemNode, "row");
            item.column = IntAttribute(itemNode, "column");
            item.rowSpan = IntAttribute(itemNode, "rowSpan");
            item.columnSpan = IntAttribute(itemNode, "columnSpan");
            config->AddElementItem(item);
        }
        configs.AddElementConfig(config.release());
    }
    return true;
}

bool CInterfaceSplitManager::ReDisplay(SplitType split)
{
    if (split == m_splitType && !m_bMaximized)
        return true;
    m_splitType = split;
    return ReDisplay(GetTypeNameBySplitType(split));
}

bool CInterfaceSplitManager::ReDisplay(const std::string& name)
{
    const ElementConfig* config = m_pConfigs->GetElementConfig(name);
    // Without a play area there is no grid to build.
    if (!config || !m_pParent)
        return false;
    SetHideByName(config->m_name);
    NewGrid();
    auto* grid = static_cast<QGridLayout*>(m_pParent->layout());
    for (const ElementItem& item : config->GetElementItems()) {
        if (item.name == kSpacer) {
            grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), item.row, item.column,
                          item.rowSpan, item.columnSpan);
            continue;
        }
        QWidget* widget = GetWidget(item.id);
        if (!widget)
            break;
        grid->addWidget(widget, item.row, item.column, item.rowSpan, item.columnSpan, Qt::Alignment());
        qZelvio::SetShown(widget, true);
    }
    ApplyStretch(grid, config->m_rowStretch, true);
    ApplyStretch(grid, config->m_columnStretch, false);
    m_pCurrent = config;
    m_bMaximized = false;
    return true;
}

void CInterfaceSplitManager::NewGrid()
{
    // The widgets stay children of the play area; only the layout goes.
    delete m_pParent->layout();
    auto* grid = new QGridLayout(m_pParent);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
}

void CInterfaceSplitManager::ShowMaximized(QWidget* widget)
{
    if (m_splitType == SPLIT_1X1_1 || !widget || !m_pParent)
        return;
    SetHideExWidget(widget);
    NewGrid();
    static_cast<QGridLayout*>(m_pParent->layout())->addWidget(widget, 0, 0, 1, 1);
    qZelvio::SetShown(widget, true);
    m_bMaximized = true;
}

void CInterfaceSplitManager::ShowMaximized(int id)
{
    if (QWidget* widget = GetWidget(id))
        ShowMaximized(widget);
}

void CInterfaceSplitManager::ShowNormal()
{
    if (m_splitType == SPLIT_1X1_1)
        return;
    m_bMaximized = false;
    ReDisplay(GetTypeNameBySplitType(m_splitType));
}

bool CInterfaceSplitManager::Maximized(QWidget* widget) const
{
    return m_bMaximized && widget && !widget->isHidden();
}

QWidget* CInterfaceSplitManager::GetWidget(int id) const
{
    auto found = m_widgets.find(id);
    return found == m_widgets.end() ? nullptr : found->second;
}

QWidget* CInterfaceSplitManager::GetWidget(QWidget* widget, Direction direction) const
{
    if (!m_pCurrent || !widget)
        return nullptr;
    const std::vector<ElementItem>& items = m_pCurrent->GetElementItems();
    const ElementItem* from = nullptr;
    for (const ElementItem& item : items) {
        if (GetWidget(item.id) == widget) {
            from = &item;
            break;
        }
    }
    if (!from || from->row == -1 || from->column == -1)
        return nullptr;
    const int last = int(items.size()) - 1;
    int id = from->id;
    switch (direction) {
    case DIRECTION_LEFT:
        id = from->id == 0 ? last : from->id - 1;
        break;
    case DIRECTION_RIGHT:
        id = from->id == last ? 0 : from->id + 1;
        break;
    case DIRECTION_UP:
        for (const ElementItem& item : items) {
            if (item.row + item.rowSpan == from->row && CoversColumn(item, from->column)) {
                id = item.id;
                break;
            }
        }
        break;
    case DIRECTION_DOWN:
        for (const ElementItem& item : items) {
            if (item.row == from->row + from->rowSpan && CoversColumn(item, from->column)) {
                id = item.id;
                break;
            }
        }
        break;
    }
    return GetWidget(id);
}

void CInterfaceSplitManager::AddWidget(QWidget* widget)
{
    const int id = int(m_widgets.size());
    m_widgets[id] = widget;
}

void CInterfaceSplitManager::Clear()
{
    m_widgets.clear();
    m_splitType = SPLIT_NONE;
    m_pCurrent = nullptr;
    m_pParent = nullptr;
}

std::string CInterfaceSplitManager::GetTypeNameBySplitType(SplitType split)
{
    const int index = int(split);
    if (index <= 0 || index >= kSplitCount)
        return std::string();
    return kSplitNames[index];
}

CInterfaceSplitManager::SplitType CInterfaceSplitManager::GetSplitTypeByString(const std::string& name)
{
    for (int index = 1; index < kSplitCount; ++index)
        if (name == kSplitNames[index])
            return SplitType(index);
    return SPLIT_1X1_1;
}

int CInterfaceSplitManager::GetWndCountByType(SplitType split)
{
    return WindowsOfName(GetTypeNameBySplitType(split));
}

int CInterfaceSplitManager::GetXPlayWndCountByType(SplitType split)
{
    const std::string name = GetTypeNameBySplitType(split);
    const size_t x = name.find('x');
    if (x == std::string::npos)
        return 0;
    return QString::fromStdString(name.substr(0, x)).toInt();
}

CInterfaceSplitManager::SplitType CInterfaceSplitManager::GetSuitableLayoutType(int min, int max)
{
    if (min > max)
        return SPLIT_NONE;
    SplitType best = SPLIT_NONE;
    long long distance = (long long)max - min + 1;
    for (int index = 1; !GetTypeNameBySplitType(SplitType(index)).empty(); ++index) {
        const int windows = GetWndCountByType(SplitType(index));
        if (windows >= min && windows <= max && windows - min < distance) {
            best = SplitType(index);
            distance = windows - min;
        }
    }
    return best;
}

void CInterfaceSplitManager::SetHideByName(const std::string& name)
{
    const int shown = WindowsOfName(name);
    for (auto& [id, widget] : m_widgets)
        if (widget)
            qZelvio::SetShown(widget, id < shown);
}

void CInterfaceSplitManager::SetHideExWidget(QWidget* widget)
{
    for (auto& [id, registered] : m_widgets)
        if (registered)
            qZelvio::SetShown(registered, registered == widget);
}
