#pragma once

#include "ZvTipWidget.h"

#include <QFrame>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

#include <functional>

class QLabel;

namespace ZvWidgets {
class ZvShortcutEdit;
} // namespace ZvWidgets

// Registers one system-wide hot key: (key name, key sequence in portable text) -> whether the
// hot key is now registered.
using RegisterGlobalShortcutFunc = std::function<bool(const QString&, const QString&)>;

// The Shortcuts page: ten window shortcuts and the two system-wide hot keys. A combination
// that another row shows is refused at once; a hot key is registered while the dialog is
// open, and one that cannot be registered is undone.
class ShortcutOption : public QFrame
{
    Q_OBJECT
public:
    explicit ShortcutOption(QWidget* parent = nullptr);
    ~ShortcutOption() override;

    // The keys in row order.
    static QStringList GetListItem();
    static bool IsGlobalShortcutKey(const QString& key);

    void SetRegisterGlobalShortcut(const RegisterGlobalShortcutFunc& func);

    void SetOption(const QVariantMap& option);
    QVariantMap GetOption();

    // Another row whose edit shows exactly `text`, or -1. An empty text conflicts with nothing.
    int IsConflict(int row, const QString& text);
    bool ApplyGlobalShortcut(int row, bool showError);
    // The message in a bubble at the field it is about.
    void ShowErrWidget(const QString& text, bool animate, QWidget* field);

    ZvWidgets::ZvShortcutEdit* edit(int row) const { return m_edits.value(row); }
    ZvWidgets::ZvErrorWidget* errorWidget() const { return m_errorWidget; }

public slots:
    void SlotEditChanged(const QString& text);
    void SlotEditFinished();

protected:
    void changeEvent(QEvent* event) override;

private:
    void InitView();
    void UpdateText();
    int RowOf(QObject* sender) const;

    QStringList m_keys;
    QVector<ZvWidgets::ZvShortcutEdit*> m_edits;
    QVector<QLabel*> m_labels;
    QVector<QString> m_accepted;
    QLabel* m_title = nullptr;
    QLabel* m_playbackTitle = nullptr;
    QLabel* m_subtitleTitle = nullptr;
    QPointer<ZvWidgets::ZvErrorWidget> m_errorWidget;
    RegisterGlobalShortcutFunc m_register;
};
