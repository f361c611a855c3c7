/*
 * Records menu entries as plain data and builds the real menu from them on the first call of
 * Menu(). Add() and AddSeparator() fill two parallel lists, which Menu() walks in order. An
 * entry's setters store the value and, once its action exists, pass it on, so callers can use them
 * before and after the menu is made.
 */
#include "CDeferredMenu.h"

#include "Public/GuiHelper.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

void CDeferredMenu::Entry::setEnabled(bool enabled)
{
    m_bEnabled = enabled;
    if (m_pAction)
        m_pAction->setEnabled(enabled);
}

void CDeferredMenu::Entry::setVisible(bool visible)
{
    m_bVisible = visible;
    if (m_pAction)
        m_pAction->setVisible(visible);
}

void CDeferredMenu::Entry::setText(const QString& text)
{
    m_strText = text;
    // Clearing the source makes Menu() use this text instead of translating the old one.
    m_pSource = nullptr;
    if (m_pAction)
        m_pAction->setText(text);
}

void CDeferredMenu::Entry::setIcon(const QIcon& icon)
{
    m_icon = icon;
    // A path left in place would win over the icon in Menu().
    m_strIconPath.clear();
    if (m_pAction)
        m_pAction->setIcon(icon);
}

CDeferredMenu::Entry* CDeferredMenu::Add(const QString& iconPath, const char* source,
                                         std::function<void()> onTriggered, bool enabled)
{
    Entry& entry = m_entries.emplace_back();
    entry.m_strIconPath = iconPath;
    entry.m_pSource = source;
    entry.m_bEnabled = enabled;
    entry.m_onTriggered = std::move(onTriggered);
    // One flag for each entry: Menu() reads both lists with the same index.
    m_separatorAfter.push_back(false);
    if (m_pMenu)
        qWarning("CDeferredMenu: an entry added after the menu was made is not in it");
    return &entry;
}

void CDeferredMenu::AddSeparator()
{
    // A separator before the first entry is dropped, and two in a row count as one.
    if (!m_separatorAfter.empty())
        m_separatorAfter.back() = true;
}

QMenu* CDeferredMenu::Menu(QWidget* owner)
{
    // Later calls return the same menu, whatever owner they pass.
    if (m_pMenu)
        return m_pMenu;
    m_pMenu = new QMenu(owner);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry& entry = m_entries[i];
        // Translated only now, so the context and source strings must live until the menu is made.
        const QString text =
            entry.m_pSource ? QCoreApplication::translate(m_pContext, entry.m_pSource) : entry.m_strText;
        const QIcon icon = entry.m_strIconPath.isEmpty() ? entry.m_icon : qZelvio::CachedIcon(entry.m_strIconPath);
        auto* action = new QAction(icon, text, owner);
        action->setEnabled(entry.m_bEnabled);
        action->setVisible(entry.m_bVisible);
        // With owner as the context object, the connection ends when owner is destroyed.
        QObject::connect(action, &QAction::triggered, owner, entry.m_onTriggered);
        entry.m_pAction = action;
        m_pMenu->addAction(action);
        if (m_separatorAfter[i])
            m_pMenu->addSeparator();
    }
    return m_pMenu;
}
