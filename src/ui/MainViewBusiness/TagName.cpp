#include "TagName.h"

#include "Public/GuiHelper.h"

namespace qZelvio {

std::string TagNameToDevice(const QString& name, size_t field)
{
    if (field == 0)
        return std::string();
    QString text = name;
    std::string bytes = ConvertFromUnicodeQString(text, false);
    while (bytes.size() > field - 1 && !text.isEmpty()) {
        const bool pair = text.size() >= 2 && text.back().isLowSurrogate() && text.at(text.size() - 2).isHighSurrogate();
        text.chop(pair ? 2 : 1);
        bytes = ConvertFromUnicodeQString(text, false);
    }
    return bytes;
}

}  // namespace qZelvio
