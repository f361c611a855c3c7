#pragma once

#include <QString>

#include <memory>

class QDomDocument;

// Holds the one XML document of the process: the client's own small files are
// read whole into it, inspected or built, and written whole. GUI thread only;
// one file at a time.
class CXMLManager {
public:
    CXMLManager();
    ~CXMLManager();
    CXMLManager(const CXMLManager&) = delete;
    CXMLManager& operator=(const CXMLManager&) = delete;

    void CreatDomDocument();
    QDomDocument* GetDomDocument() const;
    // A fresh document parsed from the file, in the encoding its declaration
    // names. False when the file cannot be read or is not well-formed.
    bool LoadXML(const QString& path);
    // Writes the whole document, encoded as its declaration says (GB2312
    // without one). False only when the file cannot be opened.
    bool SaveXML(const QString& path);

    static CXMLManager m_sInstance;

private:
    std::unique_ptr<QDomDocument> m_document;
};
