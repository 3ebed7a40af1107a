/*
 * Test classes run under a real ZvApplication that the main macro builds, with product and
 * language set before the test object exists. Tests then change the application through its
 * dynamic properties, state that outlives a single test. While a UrlCatcher lives, opened links
 * land in its list instead of in a browser.
 */
#pragma once

// A ZvApplication for the core tests: the domestic product in English, with the test
// editions of dialogs_test.qrc (":/res/conf/coretest*") for the product information.

#include "TestSupport.h"

#include "ZvApplication.h"

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

// Captures what QDesktopServices would open, per scheme.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    explicit UrlCatcher(QObject* parent = nullptr) : QObject(parent)
    {
        // The slot is looked up by the name "Open", so renaming it breaks the capture without a
        // compile error.
        for (const char* scheme : {"http", "https", "mailto", "file", "ftp", "javascript", "smb"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "Open");
    }
    ~UrlCatcher() override
    {
        // This list must match the constructor's, or a scheme stays bound to a destroyed object.
        for (const char* scheme : {"http", "https", "mailto", "file", "ftp", "javascript", "smb"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> urls;

public slots:
    void Open(const QUrl& url) { urls.append(url); }
};

namespace CoreTest {

inline void SetApp(const char* name, const QVariant& value)
{
    ZvApplication::s_instance->setProperty(name, value);
}

} // namespace CoreTest

// The environment is prepared before the application is constructed. The test object is declared
// after it and so destroyed first, while the application still exists.
#define ZV_CORE_TEST_MAIN(TestClass)                                 \
    int main(int argc, char** argv)                                  \
    {                                                                \
        ZvTest::PrepareEnvironment();                                \
        ZvApplication app(argc, argv);                               \
        app.setAttribute(Qt::AA_Use96Dpi, true);                     \
        app.InitProduct(QStringLiteral("domestic"));                 \
        app.SetCurrentLanguage(QStringLiteral("English"));           \
        TestClass tc;                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                   \
        return QTest::qExec(&tc, argc, argv);                        \
    }
