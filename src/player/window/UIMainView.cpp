/*
 * Builds the main window's widget tree and leaves its parts in public pointers for the window to
 * use. setupUi makes a vertical splitter, puts a title stack with the title bar in it on top and
 * the player surface below, and hands the splitter to the window as its central widget.
 * CreateTitleBar fills the bar, and several of its parts start hidden until code shows them. Slots
 * are connected by name last, once every widget exists and has its object name.
 */
#include "UIMainView.h"

#include "MainView.h"
#include "VideoWidget.h"
#include "ZvLabels.h"
#include "ZvWindowBar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>

void UIMainView::setupUi(MainView* window)
{
    splitter = new QSplitter(Qt::Vertical, window);
    splitter->setObjectName(QStringLiteral("splitter_main"));
    titleStack = new QStackedWidget(splitter);
    titleStack->setObjectName(QStringLiteral("stack_title"));
    CreateTitleBar(titleStack);
    titleStack->addWidget(titleBar);
    // The same 44 as the bar's own fixed height in CreateTitleBar; change both together.
    titleStack->setFixedHeight(44);
    splitter->addWidget(titleStack);

    videoWidget = new VideoWidget(splitter);
    splitter->addWidget(videoWidget);

    splitter->setOpaqueResize(false);
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(0);
    // Handle 1 lies between the title stack and the surface and exists only once both are in the
    // splitter. With no height it cannot be dragged.
    splitter->handle(1)->setFixedHeight(0);
    // Index 1 is the surface: it takes the extra height when the window grows.
    splitter->setStretchFactor(1, 1);
    window->setCentralWidget(splitter);
    QMetaObject::connectSlotsByName(window);
}

void UIMainView::CreateTitleBar(QWidget* parent)
{
    titleBar = new ZvWidgets::ZvWindowBar(parent);
    titleBar->setObjectName(QStringLiteral("title_bar"));
    titleBar->setFixedHeight(44);
    if (titleBar->layout())
        titleBar->layout()->setContentsMargins(10, 0, 10, 0);

    // The drawn minimise, maximise and close buttons come first: the window's frame agent
    // takes the bar's first "close_button" as its close button, and the miniplayer's own
    // close button below carries the same name.
    titleBar->InitSysButton();

    const QString title = qApp->property("app_title").toString();

    buttonClose = new QPushButton(titleBar);
    buttonClose->setObjectName(QStringLiteral("close_button"));
    buttonClose->setFixedSize(32, 32);
    buttonClose->setFocusPolicy(Qt::NoFocus);
    // The layout then uses the full 32 x 32 rectangle, without margins a style may add.
    buttonClose->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    buttonClose->hide();
    titleBar->AddWidgetToLeft(buttonClose, 0, Qt::AlignVCenter);

    labelLogo = new QLabel(titleBar);
    labelLogo->setObjectName(QStringLiteral("label_logo"));
    labelLogo->setFixedSize(24, 24);
    labelLogo->hide();
    titleBar->AddWidgetToLeft(labelLogo, 0, Qt::AlignVCenter);

    buttonProduct = new QPushButton(title, titleBar);
    buttonProduct->setObjectName(QStringLiteral("button_product"));
    buttonProduct->setCursor(Qt::PointingHandCursor);
    buttonProduct->setFixedHeight(24);
    buttonProduct->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    buttonProduct->hide();
    titleBar->AddWidgetToLeft(buttonProduct, 0, Qt::AlignVCenter);

    labelText = new ZvWidgets::ZvElidedLabel(title, titleBar);
    labelText->setObjectName(QStringLiteral("label_text"));
    labelText->setAlignment(Qt::AlignCenter);
    // A title such as "<b>x</b>" is shown as typed, not read as markup.
    labelText->setTextFormat(Qt::PlainText);
    titleBar->AddWidgetToLeft(labelText, 1, Qt::AlignVCenter);

    buttonPin = new QPushButton(titleBar);
    buttonPin->setObjectName(QStringLiteral("button_pin"));
    buttonPin->setFixedSize(32, 32);
    buttonPin->setCheckable(true);
    buttonPin->setFocusPolicy(Qt::NoFocus);
    buttonPin->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    titleBar->AddToolButton(buttonPin);

    buttonExitFull = new QPushButton(titleBar);
    buttonExitFull->setObjectName(QStringLiteral("button_exit_full"));
    buttonExitFull->setFixedHeight(28);
    buttonExitFull->setMinimumWidth(88);
    buttonExitFull->setFocusPolicy(Qt::NoFocus);
    buttonExitFull->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    // The three trailing spaces belong to the text, so code that sets it again must append them to
    // keep the width.
    buttonExitFull->setText(tr("Exit Full Screen") + QStringLiteral("   "));
    buttonExitFull->hide();
    titleBar->AddToolButton(buttonExitFull);
}
