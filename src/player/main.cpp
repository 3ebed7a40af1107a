#include "ZvApplication.h"
#include "ZvMainWindow.h"
#include "ZvWindowBar.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// For now the program opens one dark window of the domestic edition: its title bar, the
// product title (and the name of a file given on the command line) and a button that closes
// it. The playback window replaces it.
int main(int argc, char* argv[])
{
    ZvApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ZvPlayer"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZV_APP_VERSION));
    app.InitProduct(QStringLiteral("domestic"));

    const QString title = app.property("app_title").toString();
    QApplication::setWindowIcon(QIcon(app.GetInfoDomainPath() + QStringLiteral("/app_logo.ico")));

    ZvWidgets::ZvMainWindow window;
    window.setWindowTitle(title);
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new ZvWidgets::ZvWindowBar(central);
    bar->setFixedHeight(40);
    auto* titleLabel = new QLabel(title, bar);
    bar->AddWidgetToLeft(titleLabel, 1, Qt::AlignVCenter);
    layout->addWidget(bar);
    window.setCentralWidget(central);
    window.registTitleBar(bar);
    bar->InitSysButton();

    auto* label = new QLabel(central);
    label->setAlignment(Qt::AlignCenter);
    const QStringList args = QCoreApplication::arguments().mid(1);
    label->setText(args.isEmpty() ? title : QStringLiteral("%1\n%2").arg(title, QFileInfo(args.first()).fileName()));
    layout->addWidget(label, 1);

    auto* close = new QPushButton(QCoreApplication::translate("WidgetsTranslate", "OK"), central);
    close->setFixedSize(120, 32);
    QObject::connect(close, &QPushButton::clicked, &window, &QWidget::close);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    layout->addSpacing(32);

    window.resize(960, 600);
    window.moveToCenter();
    window.show();
    return app.exec();
}
