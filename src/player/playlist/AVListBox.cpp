#include "AVListBox.h"

#include "AVListManager.h"
#include "SettingManager.h"

#include <QPushButton>
#include <QVBoxLayout>

AVListBox::AVListBox(QWidget* parent)
    : QFrame(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setAttribute(Qt::WA_NoMousePropagation);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 8);
    m_listManager = new AVListManager(this);
}

AVListBox::~AVListBox() = default;

bool AVListBox::ActiveIndex(int index)
{
    if (index < 0 || index >= m_listManager->GetListCount())
        return false;
    AVInfo info = m_listManager->GetAVInfoByIndex(index);
    emit SignalOpenFile(info, true);
    return true;
}

bool AVListBox::PlayListMediaPre()
{
    if (m_listManager->GetListCount() < 1)
        return false;
    return ActiveIndex(m_listManager->GetListPreIndex());
}

bool AVListBox::PlayListMediaNext()
{
    if (m_listManager->GetListCount() < 1)
        return false;
    return ActiveIndex(m_listManager->GetListNextIndex());
}

bool AVListBox::PlayListMediaOrder()
{
    if (m_listManager->GetListCount() < 1 || SettingManager::GetRecordValue(QStringLiteral("av_private")).toBool())
        return false;
    const QVariant stored = SettingManager::GetRecordValue(QStringLiteral("play_order"));
    const int order = stored.isValid() ? stored.toInt() : int(AVListManager::PlayList);
    return ActiveIndex(m_listManager->GetOrderNextIndex(AVListManager::OrderType(order)));
}

void AVListBox::ClearAVList()
{
    emit SignalStopCurrentFile();
    m_listManager->RemoveAllItem();
}

void updateButtonStyle(QPushButton* button, const QString& selector, const QString& image)
{
    if (button)
        button->setStyleSheet(QStringLiteral("QPushButton%1{image: url(%2);}").arg(selector, image));
}
