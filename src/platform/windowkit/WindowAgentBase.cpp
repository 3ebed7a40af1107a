/*
 * Keeps named window attributes in a hash; a value is stored only after applyWindowAttribute() has
 * accepted it, so a refused key leaves the hash unchanged.
 */
#include "WindowAgentBase.h"

namespace QWK {

WindowAgentBase::WindowAgentBase(QObject* parent) : QObject(parent) {}

WindowAgentBase::~WindowAgentBase() = default;

QVariant WindowAgentBase::windowAttribute(const QString& key) const
{
    return m_attributes.value(key);
}

bool WindowAgentBase::setWindowAttribute(const QString& key, const QVariant& attribute)
{
    if (!applyWindowAttribute(key, attribute))
        return false;
    m_attributes.insert(key, attribute);
    return true;
}

} // namespace QWK
