#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZvPlayer"));
    QApplication::setApplicationVersion(QStringLiteral(ZV_APP_VERSION));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("ZvPlayer"));
    auto* label = new QLabel(&window);
    label->setAlignment(Qt::AlignCenter);
    const QStringList args = QApplication::arguments().mid(1);
    label->setText(args.isEmpty()
                       ? QStringLiteral("ZvPlayer")
                       : QStringLiteral("ZvPlayer\n%1").arg(QFileInfo(args.first()).fileName()));
    window.setCentralWidget(label);
    window.resize(960, 600);
    window.show();
    return app.exec();
}
