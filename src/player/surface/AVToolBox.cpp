/*
 * Fills a pop-up with one card per entry of a constant table and reports the clicked card by its
 * number. That number is the table index, the button's id in the group and the ToolID value at
 * once, so the table and the enum must stay in the same order. Texts are kept untranslated in the
 * table and looked up at use, which lets a language change refresh the existing cards.
 */
#include "AVToolBox.h"

#include "AVPopupPlacement.h"
#include "CToolButton.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVBoxLayout>

namespace {

struct ToolEntry
{
    const char* iconName;
    const char* title;
    const char* description;
};

// By tool id.
constexpr ToolEntry kTools[] = {
    {"tool_edit", QT_TRANSLATE_NOOP("MainTranslate", "Media Trimmer"),
     QT_TRANSLATE_NOOP("MainTranslate", "Easily trim media")},
    {"tool_decode", QT_TRANSLATE_NOOP("MainTranslate", "Media Converter"),
     QT_TRANSLATE_NOOP("MainTranslate", "Convert media formats")},
    {"tool_crop", QT_TRANSLATE_NOOP("MainTranslate", "Video Cropper"),
     QT_TRANSLATE_NOOP("MainTranslate", "Crop videos freely")},
    {"tool_gif", QT_TRANSLATE_NOOP("MainTranslate", "GIF Maker"),
     QT_TRANSLATE_NOOP("MainTranslate", "Create GIFs quickly")},
    {"tool_compress", QT_TRANSLATE_NOOP("MainTranslate", "Media Compressor"),
     QT_TRANSLATE_NOOP("MainTranslate", "Reduce media size")},
    {"tool_denoise", QT_TRANSLATE_NOOP("MainTranslate", "Noise Remover"),
     QT_TRANSLATE_NOOP("MainTranslate", "Remove background noise")},
};
constexpr int kToolCount = int(sizeof(kTools) / sizeof(kTools[0]));

// The context must match the one in the table's QT_TRANSLATE_NOOP marks, or the lookup returns the
// source text.
QString Tr(const char* text)
{
    return QCoreApplication::translate("MainTranslate", text);
}

} // namespace

AVToolBox::AVToolBox(QWidget* parent)
    : QWidget(parent)
{
    InitView(AVPopupPlacement::MakePopupFrame(this));
}

void AVToolBox::InitView(QWidget* box)
{
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(8);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSizeConstraint(QLayout::SetMaximumSize);
    // The margins come on top of the card width: 200 + 8 + 8 = 216.
    box->setMinimumWidth(200 + layout->contentsMargins().left() + layout->contentsMargins().right());
    for (int id = 0; id < kToolCount; ++id) {
        auto* button = new CToolButton(QLatin1String(kTools[id].iconName), box);
        button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
        // The same height at every opening; at least 200 wide, wider when its texts need it.
        button->setFixedHeight(64);
        m_group.addButton(button, id);
        m_buttons.append(button);
        layout->addWidget(button);
    }
    UpdateText();
    connect(&m_group, SIGNAL(buttonClicked(QAbstractButton*)), this, SLOT(SlotToolClicked(QAbstractButton*)));
}

// The range check covers a number cast to ToolID: 6 or -1 gives an empty string instead of a read
// outside the table.
QString AVToolBox::GetToolTitle(AVToolBox::ToolID id)
{
    const int index = int(id);
    return index >= 0 && index < kToolCount ? Tr(kTools[index].title) : QString();
}

void AVToolBox::UpdateText()
{
    // Cards were appended in table order, so a card's position also selects its texts.
    for (int id = 0; id < m_buttons.size(); ++id)
        m_buttons.at(id)->SetButtonText(Tr(kTools[id].title), Tr(kTools[id].description));
}

void AVToolBox::SlotToolClicked(QAbstractButton* button)
{
    // Closing comes first, so a directly connected receiver runs after the pop-up was told to
    // close.
    close();
    if (button)
        emit SignalToolClicked(m_group.id(button));
}

void AVToolBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        UpdateText();
    QWidget::changeEvent(event);
}
