#pragma once

#include <QDomElement>
#include <QString>

#include <string>
#include <vector>

// A handle to one element of the process's shared XML document (CXMLManager);
// copies share the node. Names and values cross as 8-bit strings (UTF-8).
class CGenericDS {
public:
    CGenericDS() = default;
    explicit CGenericDS(const QDomElement& element) : m_element(element) {}

    bool IsNull() const { return m_element.isNull(); }
    QDomElement Element() const { return m_element; }

    // Replaces the shared document by a new one with the declaration and this root.
    bool CreateASRoot(const std::string& name);
    // On success the handle is the new document's root, whatever its name.
    bool LoadXML(const QString& path);
    // Saves the whole shared document, not only this element.
    void SaveXML(const QString& path);

    std::string GetName() const;
    int GetNumberOfChildren() const;
    // Walks index siblings: loops over all children take GetChildren.
    CGenericDS GetChild(int index) const;
    // Every element child in document order, in one walk.
    std::vector<CGenericDS> GetChildren() const;
    // The first descendant with the name, in document order.
    CGenericDS GetChildByName(const std::string& name) const;
    CGenericDS CreateChild(const std::string& name);

    // The element's first text child, converted; without one `out` gets the
    // type's "none" value (-1, false, -1.0, empty) and the result is false.
    bool GetValue(int& out) const;
    bool GetValue(unsigned long& out) const;
    bool GetValue(bool& out) const;
    bool GetValue(double& out) const;
    bool GetValue(std::string& out) const;
    bool SetValue(const std::string& value);

    // Int and double leave `out` as it is when the attribute is absent or empty.
    bool GetAttribute(const std::string& name, int& out) const;
    bool GetAttribute(const std::string& name, double& out) const;
    bool GetAttribute(const std::string& name, std::string& out) const;
    bool SetAttribute(const QString& name, const QString& value);

private:
    bool FirstText(QString& text) const;

    QDomElement m_element;
};
