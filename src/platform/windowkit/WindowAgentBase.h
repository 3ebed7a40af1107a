#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

namespace QWK {

// What every window agent offers: the system-button roles and named window attributes.
class WindowAgentBase : public QObject
{
    Q_OBJECT
public:
    enum SystemButton {
        Unknown,
        WindowIcon,
        Help,
        Minimize,
        Maximize,
        Close,
    };
    Q_ENUM(SystemButton)

    explicit WindowAgentBase(QObject* parent = nullptr);
    ~WindowAgentBase() override;

    // The value stored for `key`, or an invalid variant.
    QVariant windowAttribute(const QString& key) const;

    // Stores and applies an attribute. Returns false, storing nothing, for a key this platform
    // does not know. Known keys: "no-system-buttons" (bool).
    bool setWindowAttribute(const QString& key, const QVariant& attribute);

protected:
    // Applies a known attribute; returns false for an unknown key.
    virtual bool applyWindowAttribute(const QString& key, const QVariant& attribute) = 0;

private:
    QHash<QString, QVariant> m_attributes;
};

} // namespace QWK
