/*
 * Loads the debug switches once, at construction, handing the inner markup of each section to that
 * section's own parser. A missing file, root or section is no error: the switches concerned keep
 * their defaults.
 */
#include "CDebugConfig.h"

#include "Log/LogService.h"
#include "Utility.h"

#include <markup/CMarkup.h>
#include <zorp/Zorp.h>

namespace Zelvio {

namespace {

void Report(const char* format, const std::string& path)
{
    ZORP_OutputDebug(format, path.c_str());
    WriteLog(DBG, __FILE__, __LINE__, format, path.c_str());
}

}  // namespace

CDebugConfig::CDebugConfig()
{
    Load(GetCurExeDir() + "Module.xml");
}

void CDebugConfig::Load(const std::string& path)
{
    CMarkup document;
    document.Load(path);
    if (!document.FindElem("Module")) {
        Report("[ov]Failed to load [%s]", path);
        return;
    }
    document.IntoElem();
    if (!document.FindElem("Debug")) {
        Report("[ov] [%s] no Debug configuration", path);
        return;
    }
    Report("[ov]Load [%s] successful", path);
    document.IntoElem();
    // Each search goes on from the previous match, so an Alarm element standing before Preview is
    // not found.
    if (document.FindElem("Preview"))
        m_preview.Parse(document.GetElemContent());
    if (document.FindElem("Alarm"))
        m_alarm.Parse(document.GetElemContent());
    if (document.FindElem("Template"))
        m_template.Parse(document.GetElemContent());
}

}  // namespace Zelvio
