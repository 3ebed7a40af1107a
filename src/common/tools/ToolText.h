#pragma once

#include <QCoreApplication>
#include <QString>

#include <initializer_list>

namespace ZvTool {

// A text of the tools' own translation context, in the current language.
inline QString ToolText(const char* text)
{
    return QCoreApplication::translate("ToolTranslate", text);
}

// True when the suffix is one of the list, without regard to case ("3GP" is "3gp").
inline bool SuffixIn(const QString& suffix, std::initializer_list<const char*> list)
{
    for (const char* s : list) {
        if (suffix.compare(QLatin1String(s), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace ZvTool
