#pragma once

#include "ThemeListener.h"
#include "zvcore_global.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QString>
#include <QStringList>

#include <string>
#include <unordered_map>

// The variables of a style.qss text: every "@define <name> <value>;" (a later definition of a
// name wins).
ZVCORE_EXPORT std::unordered_map<std::string, std::string> parseDefines(const std::string& text);
// Replaces every "@<name>" whose whole name (the run of word characters after "@") is defined
// by its value; other references stay as written. One pass, so values are not searched again.
ZVCORE_EXPORT void replaceVariables(QString& sheet, const std::unordered_map<std::string, std::string>& defines);

// The theme manager: chooses, stores ("theme" in the per-user folder) and applies the theme's
// style sheets with their variables and images, application-wide.
class ZVCORE_EXPORT ZvMultiSkin : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit ZvMultiSkin(QObject* parent = nullptr);
    ~ZvMultiSkin() override;

    // Applies the start theme: the stored one, else defaultTheme, else "dark"; a name
    // without a theme tree counts as absent.
    void InitData(const QString& defaultTheme);
    // Stores and applies the theme; nothing for an empty name, the current one, or a name
    // without a theme tree.
    void SetCurrentTheme(const QString& theme);
    void LoadQssFile(const QString& theme);
    QString GetCurrentTheme() const { return m_current; }

    // The combined sheet of a theme: its qss.json sheets and then the platform sheet
    // ("linux"), each with its images pointed into the theme and its variables replaced.
    static QString BuildStyleSheet(const QString& theme);
    static QStringList SheetNames(const QString& theme);
    // True when the theme has a tree (its qss.json exists).
    static bool HasTheme(const QString& theme);

    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

public slots:
    void SlotThemeChanged();

private:
    QString m_current;
    ThemeListener m_listener;
};
